#pragma once
// TextureLibrary: textures known by name, for sprites and materials that name their
// texture when the image is made in code (generated art, render textures shown in the
// UI). A name here wins over a file of the same name. A texture may be given as the way to
// make it: it is made when first asked for, so a run that draws nothing (headless) never
// pays for it. A facility of the engine: `engine.Get<TextureLibrary>()`.
#include "engine/render/Texture.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace varno::engine {

class Engine;

class TextureLibrary {
public:
    TextureLibrary() = default;
    explicit TextureLibrary(Engine&) {}
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    using Maker = std::function<std::shared_ptr<Texture>()>;

    // Adds or replaces; nullptr throws std::invalid_argument.
    void Register(std::string name, std::shared_ptr<Texture> texture);
    // Adds or replaces a texture made on first use (an empty maker throws).
    void Register(std::string name, Maker maker);
    // nullptr for an unknown name (or a maker that made nothing).
    std::shared_ptr<Texture> TryGet(std::string_view name) const;
    bool Contains(std::string_view name) const { return m_textures.contains(name); }
    bool Remove(std::string_view name);
    std::size_t Count() const { return m_textures.size(); }

private:
    struct Entry {
        mutable std::shared_ptr<Texture> texture;
        mutable Maker maker;  // until it has run
    };
    std::map<std::string, Entry, std::less<>> m_textures;
};

}  // namespace varno::engine
