/*
 * Makes the asset object for one catalogue entry, reading its files on the calling thread.
 * LoadAsset calls LoadKind, which picks a loader by the entry's kind; the loaders share helpers
 * that resolve a path, read text or JSON and lay the entry's values over a file. Results pass
 * through Made, which hides the object's type behind a void pointer and records it beside that
 * pointer. Standard exceptions from these steps leave LoadAsset as AssetLoadError.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/scene/TemplateRegistry.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace varno::engine {
namespace {

std::filesystem::path ExistingFile(const CatalogEntry& entry, const std::filesystem::path& contentRoot,
                                   const std::string& relative) {
    // Normalising works on the text alone and does not follow links: "ui/./old/../a.png" becomes
    // "ui/a.png".
    std::filesystem::path path = (contentRoot / relative).lexically_normal();
    // With an error_code, a path that cannot be examined counts as missing instead of throwing
    // filesystem_error.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw AssetLoadError(fmt::format("the file {} of '{}' does not exist", path.string(), entry.address));
    return path;
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, without translating line endings on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetLoadError(fmt::format("the file {} cannot be opened", path.string()));
    std::stringstream text;
    // An empty file sets failbit on `text` here; str() still returns an empty string.
    text << in.rdbuf();
    return text.str();
}

Json ReadJsonObject(const std::filesystem::path& path) {
    Json json;
    try {
        json = ParseJson(ReadText(path));
    } catch (const JsonError& e) {
        // Converted here, where the path is known, so the message can name the file that failed to
        // parse.
        throw AssetLoadError(fmt::format("the file {} does not parse: {}", path.string(), e.what()));
    }
    if (!json.is_object())
        throw AssetLoadError(fmt::format("the file {} holds {}, not an object", path.string(), JsonKindName(json)));
    return json;
}

// The entry's values: its file's object, with "values" laid over it.
Json ContentValues(const CatalogEntry& entry, const std::filesystem::path& contentRoot) {
    Json values = Json::object();
    if (!entry.file.empty()) values = ReadJsonObject(ExistingFile(entry, contentRoot, entry.file));
    // In a merge patch nested objects merge key by key, null removes a key, and other values,
    // arrays included, replace the old one. A file {"a":1,"b":2} with values {"b":null,"c":3}
    // gives {"a":1,"c":3}.
    if (entry.values.is_object()) values.merge_patch(entry.values);
    return values;
}

SpriteRect ReadRect(const Json& json, const std::string& what) {
    // Only the shape is checked here. A string among the four numbers makes get<float>() throw,
    // which LoadAsset turns into an AssetLoadError.
    if (!json.is_array() || json.size() != 4)
        throw AssetLoadError(fmt::format("the rect of {} must be [x, y, width, height]", what));
    return SpriteRect{json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json[3].get<float>()};
}

Vector2 ReadPivot(const Json& json, const std::string& what) {
    if (!json.is_array() || json.size() != 2) throw AssetLoadError(fmt::format("the pivot of {} must be [x, y]", what));
    return Vector2(json[0].get<float>(), json[1].get<float>());
}

template <typename T>
LoadedAsset Made(std::shared_ptr<T> object) {
    // The cast shares ownership with the original pointer, so the last void pointer still destroys
    // a T. `type` comes from the static T, and `object` must be cast back to that same type.
    return LoadedAsset{std::static_pointer_cast<void>(object), typeid(T), nullptr};
}

LoadedAsset LoadTemplate(const CatalogEntry& entry, const std::filesystem::path& root, const TemplateRegistry& templates) {
    const ObjectTemplate* registered = templates.Find(entry.templateName);
    if (!registered)
        throw AssetLoadError(fmt::format("no object template is registered as '{}'", entry.templateName));
    // A copy, so that this entry's values do not change the registered template, which other
    // entries may name too.
    auto copy = std::make_shared<ObjectTemplate>(*registered);
    if (!entry.file.empty() || entry.values.is_object()) {
        if (!copy->values.is_object()) copy->values = Json::object();
        // Two patches run in turn: the entry's values over the file, then that result over the
        // template. A null in the file removes the template's key, but a null in the entry's
        // values removes only the file's. Template {"hp":5}, file {"hp":9} and values {"hp":null}
        // give 5.
        copy->values.merge_patch(ContentValues(entry, root));
    }
    return Made(std::move(copy));
}

LoadedAsset LoadSprite(const CatalogEntry& entry, const std::filesystem::path& root) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = entry.address;
    sprite->texture = ExistingFile(entry, root, entry.file);
    // Both keys are optional and leave the Sprite's defaults when absent; one that is present but
    // malformed fails the whole load.
    if (entry.values.is_object()) {
        if (auto rect = entry.values.find("rect"); rect != entry.values.end()) sprite->rect = ReadRect(*rect, entry.address);
        if (auto pivot = entry.values.find("pivot"); pivot != entry.values.end())
            sprite->pivot = ReadPivot(*pivot, entry.address);
    }
    return Made(std::move(sprite));
}

LoadedAsset LoadAtlas(const CatalogEntry& entry, const std::filesystem::path& root) {
    std::filesystem::path sheetPath = ExistingFile(entry, root, entry.file);
    Json sheet = ReadJsonObject(sheetPath);
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = entry.address;
    auto texture = sheet.find("texture");
    if (texture == sheet.end() || !texture->is_string() || !IsSafeContentPath(texture->get<std::string>()))
        throw AssetLoadError(fmt::format("the sheet of '{}' needs a \"texture\" path beside it", entry.address));
    // Relative to the sheet's own folder, not the content root: a sheet ui/icons.json naming
    // "icons.png" uses ui/icons.png.
    atlas->texture = (sheetPath.parent_path() / texture->get<std::string>()).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_regular_file(atlas->texture, error))
        throw AssetLoadError(fmt::format("the texture {} of '{}' does not exist", atlas->texture.string(), entry.address));
    // A sheet without "sprites" gives an atlas with an empty list. Otherwise the sprites keep the
    // sheet's order, and one bad item fails the whole atlas.
    if (auto sprites = sheet.find("sprites"); sprites != sheet.end()) {
        if (!sprites->is_array()) throw AssetLoadError(fmt::format("the sprites of '{}' must be a list", entry.address));
        for (const auto& item : *sprites) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
                throw AssetLoadError(fmt::format("every sprite of '{}' needs a name", entry.address));
            auto sprite = std::make_shared<Sprite>();
            sprite->name = item["name"].get<std::string>();
            sprite->texture = atlas->texture;
            // Used only in error messages, such as "icons/star" for sprite "star" of the entry
            // "icons".
            std::string what = entry.address + "/" + sprite->name;
            if (item.contains("rect")) sprite->rect = ReadRect(item["rect"], what);
            if (item.contains("pivot")) sprite->pivot = ReadPivot(item["pivot"], what);
            atlas->sprites.push_back(std::move(sprite));
        }
    }
    return Made(std::move(atlas));
}

LoadedAsset LoadShader(const CatalogEntry& entry, const std::filesystem::path& root) {
    auto shader = std::make_shared<ShaderSource>();
    shader->name = entry.address;
    shader->fragment = ReadText(ExistingFile(entry, root, entry.file));
    if (entry.values.is_object()) {
        if (auto vertex = entry.values.find("vertex"); vertex != entry.values.end()) {
            if (!vertex->is_string() || !IsSafeContentPath(vertex->get<std::string>()))
                throw AssetLoadError(
                    fmt::format("the vertex stage of '{}' must be a path inside the content folder", entry.address));
            // Resolved from the content root like the entry's own file, not from the fragment's
            // folder as an atlas texture would be from its sheet's.
            shader->vertex = ReadText(ExistingFile(entry, root, vertex->get<std::string>()));
        }
    }
    return Made(std::move(shader));
}

LoadedAsset LoadKind(const CatalogEntry& entry, const std::filesystem::path& root, const TemplateRegistry& templates) {
    // Each case returns, so the throw after the switch is reached only by a value outside the
    // enumerators.
    switch (entry.kind) {
        case AssetKind::ObjectTemplate: return LoadTemplate(entry, root, templates);
        case AssetKind::TextAsset: {
            auto text = std::make_shared<TextAsset>();
            text->name = entry.address;
            text->text = ReadText(ExistingFile(entry, root, entry.file));
            return Made(std::move(text));
        }
        case AssetKind::AudioClip: {
            auto clip = std::make_shared<AudioClip>();
            clip->name = entry.address;
            clip->file = ExistingFile(entry, root, entry.file);
            return Made(std::move(clip));
        }
        case AssetKind::Sprite: return LoadSprite(entry, root);
        case AssetKind::SpriteAtlas: return LoadAtlas(entry, root);
        case AssetKind::Shader: return LoadShader(entry, root);
        case AssetKind::ConfigAsset: {
            std::shared_ptr<ConfigAsset> config =
                ConfigAssetFactory::Global().Create(entry.factory, entry.address, ContentValues(entry, root));
            // Made gets a copy of the pointer, because `config` is still needed below. Its T is
            // the base class, so `type` says ConfigAsset whichever class the factory made;
            // `config` shares the same object for typed look-ups.
            LoadedAsset loaded = Made(config);
            loaded.type = typeid(ConfigAsset);
            loaded.config = std::move(config);
            return loaded;
        }
    }
    throw AssetLoadError("unknown asset type");
}

}  // namespace

LoadedAsset LoadAsset(const CatalogEntry& entry, const std::filesystem::path& contentRoot,
                      const TemplateRegistry& templates) {
    try {
        return LoadKind(entry, contentRoot, templates);
    } catch (const AssetLoadError&) {
        // Caught ahead of the general handler, since AssetLoadError is a std::exception too and
        // would otherwise have its message wrapped a second time.
        throw;
    } catch (const std::exception& e) {
        // Values of the wrong kind, an unknown factory: the same kind of failure for callers.
        throw AssetLoadError(fmt::format("'{}' cannot be loaded: {}", entry.address, e.what()));
    }
}

}  // namespace varno::engine
