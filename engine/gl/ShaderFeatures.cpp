#include "engine/gl/ShaderFeatures.h"

#include <fmt/format.h>

namespace varno::engine::gl {

std::string ShaderFeatures::Apply(const std::string& source) const {
    // The #version line must stay first; #line keeps the compiler's line numbers those of
    // the source.
    std::size_t body = 0;
    int bodyLine = 1;
    if (source.rfind("#version", 0) == 0) {
        const std::size_t end = source.find('\n');
        body = end == std::string::npos ? source.size() : end + 1;
        bodyLine = 2;
    }
    std::string out = source.substr(0, body);
    if (body > 0 && out.back() != '\n') out += '\n';
    out += fmt::format("#define VARNO_MAIN_TEXTURE {}\n#define VARNO_SHADOWS {}\n#define VARNO_POINT_LIGHTS {}\n#line {}\n",
                       mainTexture ? 1 : 0, shadows ? 1 : 0, pointLights ? 1 : 0, bodyLine);
    out.append(source, body, std::string::npos);
    return out;
}

}  // namespace varno::engine::gl
