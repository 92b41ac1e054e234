/*
 * Maps names to textures that are either ready or still to be made. An entry starts with a texture
 * or a maker, and the first TryGet swaps the maker for its result.
 */
#include "engine/render/TextureLibrary.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno::engine {

void TextureLibrary::Register(std::string name, std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument(fmt::format("Texture '{}': nothing to register", name));
    // Replacing the whole entry also drops a maker that has not run yet.
    m_textures.insert_or_assign(std::move(name), Entry{std::move(texture), nullptr});
}

void TextureLibrary::Register(std::string name, Maker maker) {
    if (!maker) throw std::invalid_argument(fmt::format("Texture '{}': nothing to make it with", name));
    m_textures.insert_or_assign(std::move(name), Entry{nullptr, std::move(maker)});
}

std::shared_ptr<Texture> TextureLibrary::TryGet(std::string_view name) const {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) return nullptr;
    const Entry& entry = it->second;
    if (entry.maker) {
        // Made once: a maker that throws or makes nothing leaves the name without a texture.
        Maker maker = std::move(entry.maker);
        // A moved-from function may still hold something, so it is emptied explicitly. Doing so
        // before the call means a maker that looks up its own name gets nullptr instead of running
        // itself again.
        entry.maker = nullptr;
        entry.texture = maker();
    }
    return entry.texture;
}

bool TextureLibrary::Remove(std::string_view name) {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) return false;
    m_textures.erase(it);
    return true;
}

}  // namespace varno::engine
