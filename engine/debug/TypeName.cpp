/*
 * Demangles run-time type names through the C++ ABI library; the short form then also loses its
 * namespaces and enclosing classes.
 */
#include "engine/debug/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace varno::engine {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. On failure the mangled name
    // is returned.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// Drops every qualifier that ends in "::", including "(anonymous namespace)::", wherever
// it stands (also inside template arguments).
std::string StripQualifiers(std::string_view name) {
    std::string out;
    std::size_t segmentStart = 0;  // where the current identifier began in `out`
    for (std::size_t i = 0; i < name.size(); ++i) {
        // What was collected since segmentStart was a qualifier. In "A<b::C>" the start lies after
        // "<", so only "b" is erased and "A<C>" remains.
        if (name.compare(i, 2, "::") == 0) {
            out.erase(segmentStart);
            ++i;
            continue;
        }
        char c = name[i];
        bool partOfName = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        // Taken whole, because its parentheses and space would otherwise start new segments and
        // "(anonymous " would stay behind. The loop's own step adds the last of the 21 characters.
        if (name.compare(i, 21, "(anonymous namespace)") == 0) {
            segmentStart = out.size();
            out.append(name.substr(i, 21));
            i += 20;
            continue;
        }
        if (!partOfName) {
            out.push_back(c);
            segmentStart = out.size();
            continue;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::string TypeNameOf(std::type_index type) { return Demangle(type.name()); }

std::string ShortTypeName(const std::type_info& type) { return StripQualifiers(Demangle(type.name())); }

}  // namespace varno::engine
