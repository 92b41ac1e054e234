/*
 * Converts materials to and from JSON descriptions. Reading checks the kind of each value and
 * throws MaterialError, with Member adding the material and member names to errors raised deeper
 * down. Writing produces the same layout that reading accepts, but textures held only as live
 * objects have no name to write and are left out.
 */
#include "engine/render/MaterialJson.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <string>

namespace varno::engine {
namespace {

// The value 0 to 15, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Color ParseHexColor(const std::string& text) {
    // The length check leaves an even number of digits after the '#', so text[i + 1] below stays
    // in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw MaterialError(fmt::format("\"{}\" is not a colour (#RRGGBB or #RRGGBBAA)", text));
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) throw MaterialError(fmt::format("\"{}\" is not a colour (bad hexadecimal digit)", text));
        // Two digits make 0 to 255, scaled to 0 to 1: "#FF8000" gives 255, 128 and 0, so about (1,
        // 0.502, 0) with alpha 1.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// 1 to `maxCount` numbers; the rest of `out` keeps what it had.
void ReadNumbers(const Json& value, std::size_t minCount, std::size_t maxCount, float* out) {
    // The upper bound also protects `out`, which must have room for maxCount floats.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        throw MaterialError(fmt::format("expected {} to {} numbers, got {}", minCount, maxCount, value.dump()));
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) throw MaterialError(fmt::format("expected numbers, got {}", value.dump()));
        out[i] = value[i].get<float>();
    }
}

Vector4 ParseVector(const Json& value) {
    // Missing components become zero: [1, 2] reads as (1, 2, 0, 0).
    float v[4] = {0, 0, 0, 0};
    ReadNumbers(value, 1, 4, v);
    return {v[0], v[1], v[2], v[3]};
}

// Runs `read` and puts the material and member in front of any error it raises.
template <typename Read>
auto Member(std::string_view material, std::string_view member, Read&& read) {
    // The helpers throw without knowing where their value came from; the context is added here
    // once. JSON library errors are turned into MaterialError too, so callers have one type to
    // catch.
    try {
        return read();
    } catch (const MaterialError& e) {
        throw MaterialError(fmt::format("Material '{}': member \"{}\": {}", material, member, e.what()));
    } catch (const nlohmann::json::exception& e) {
        throw MaterialError(fmt::format("Material '{}': member \"{}\": {}", material, member, e.what()));
    }
}

std::string RequireString(const Json& value) {
    if (!value.is_string()) throw MaterialError(fmt::format("expected a string, got {}", JsonKindName(value)));
    return value.get<std::string>();
}

// Calls put(name, value) for each member of the object `group` (absent or null: none).
template <typename Put>
void ReadGroup(const Json& description, std::string_view material, const char* group, Put&& put) {
    auto it = description.find(group);
    if (it == description.end() || it->is_null()) return;
    if (!it->is_object())
        throw MaterialError(fmt::format("Material '{}': member \"{}\" must be an object, not {}", material, group,
                                        JsonKindName(*it)));
    // The key joins the group name in errors, so a bad entry "gloss" under "floats" is reported as
    // member "floats.gloss".
    for (const auto& item : it->items())
        Member(material, fmt::format("{}.{}", group, item.key()), [&] {
            put(item.key(), item.value());
            return 0;
        });
}

Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

Color ParseColor(const Json& value) {
    if (value.is_string()) return ParseHexColor(value.get<std::string>());
    // Three numbers are enough: [1, 0, 0] is opaque red. Array values are not clamped, so channels
    // above 1 pass through.
    float c[4] = {1, 1, 1, 1};
    if (!value.is_array())
        throw MaterialError(fmt::format("expected a colour (\"#RRGGBB\" or [r, g, b, a]), got {}", JsonKindName(value)));
    ReadNumbers(value, 3, 4, c);
    return {c[0], c[1], c[2], c[3]};
}

std::shared_ptr<Material> MaterialFromJson(const Json& description, std::string_view defaultName) {
    if (!description.is_object())
        throw MaterialError(
            fmt::format("Material '{}': expected a JSON object, got {}", defaultName, JsonKindName(description)));
    std::string name(defaultName);
    // The default name identifies the material in errors until its own name has been read.
    if (auto it = description.find("name"); it != description.end() && !it->is_null())
        name = Member(defaultName, "name", [&] { return RequireString(*it); });
    // Reached when the description has an empty name, or has none and the default is empty too.
    if (name.empty()) throw MaterialError("A material needs a name");

    auto material = std::make_shared<Material>(name);
    // An absent member and an explicit null both give nullptr, so the material keeps its own
    // default, such as the "Standard" shader. The pointer refers into `description`.
    auto optional = [&](const char* key) -> const Json* {
        auto it = description.find(key);
        return it == description.end() || it->is_null() ? nullptr : &*it;
    };
    if (const Json* v = optional("shader")) material->SetShader(Member(name, "shader", [&] { return RequireString(*v); }));
    if (const Json* v = optional("color")) material->SetColor(Member(name, "color", [&] { return ParseColor(*v); }));
    if (const Json* v = optional("texture"))
        material->SetMainTexture(Member(name, "texture", [&] { return RequireString(*v); }));

    // The first bad entry throws out of the function, so a caller never receives a half-filled
    // material. Members with names not looked up here are ignored.
    ReadGroup(description, name, "floats", [&](const std::string& key, const Json& value) {
        if (!value.is_number()) throw MaterialError(fmt::format("expected a number, got {}", JsonKindName(value)));
        material->SetFloat(key, value.get<float>());
    });
    ReadGroup(description, name, "colors",
              [&](const std::string& key, const Json& value) { material->SetColor(key, ParseColor(value)); });
    ReadGroup(description, name, "vectors",
              [&](const std::string& key, const Json& value) { material->SetVector(key, ParseVector(value)); });
    ReadGroup(description, name, "textures",
              [&](const std::string& key, const Json& value) { material->SetTexture(key, RequireString(value)); });
    return material;
}

Json MaterialToJson(const Material& material) {
    Json out = Json::object();
    out["name"] = material.name();
    out["shader"] = material.shader();
    // Written as four numbers rather than hexadecimal, which keeps values outside 0 to 1 and
    // avoids rounding to 255 steps.
    out["color"] = ColorJson(material.color());
    if (!material.mainTexture().name.empty()) out["texture"] = material.mainTexture().name;
    if (!material.floats().empty()) {
        Json& floats = out["floats"] = Json::object();
        for (const auto& [key, value] : material.floats()) floats[key] = value;
    }
    if (!material.colors().empty()) {
        Json& colors = out["colors"] = Json::object();
        for (const auto& [key, value] : material.colors()) colors[key] = ColorJson(value);
    }
    if (!material.vectors().empty()) {
        Json& vectors = out["vectors"] = Json::object();
        for (const auto& [key, v] : material.vectors()) vectors[key] = Json::array({v.x, v.y, v.z, v.w});
    }
    // Collected separately, because the map may hold nothing but live textures; the group is then
    // omitted instead of written empty.
    Json textures = Json::object();
    for (const auto& [key, value] : material.textures())
        if (!value.name.empty()) textures[key] = value.name;
    if (!textures.empty()) out["textures"] = std::move(textures);
    return out;
}

}  // namespace varno::engine
