#include "engine/render/TextureLibrary.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno::engine {

void TextureLibrary::Register(std::string name, std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument(fmt::format("Texture '{}': nothing to register", name));
    m_textures.insert_or_assign(std::move(name), std::move(texture));
}

std::shared_ptr<Texture> TextureLibrary::TryGet(std::string_view name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

bool TextureLibrary::Remove(std::string_view name) {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) return false;
    m_textures.erase(it);
    return true;
}

}  // namespace varno::engine
