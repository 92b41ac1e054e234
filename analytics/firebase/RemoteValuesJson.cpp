/*
 * Converts between JSON text and a flat map of key to text. Parse runs its checks in order of
 * cost: the size, then the nesting by a plain scan, and only then the parser, which therefore
 * never recurses or allocates for text beyond either limit. Write goes the other way and makes
 * each value a JSON string, so a member read as the number 5 is written back as "5".
 */
#include "analytics/firebase/RemoteValuesJson.h"

#include <nlohmann/json.hpp>

namespace varno {
namespace {

// The deepest nesting of arrays and objects, strings skipped; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With a limit of 32, the 33rd open level returns 33 at once and the rest is not
            // scanned.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<RemoteValues> RemoteValuesJson::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "longer than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, tested next.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    RemoteValues values;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it->is_null()) continue;
        // The array [1, 2] is stored as the text [1,2], since an indent of -1 writes compact JSON.
        values[it.key()] =
            it->is_string() ? it->get<std::string>() : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

std::string RemoteValuesJson::Write(const RemoteValues& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace varno
