#pragma once
// JSON of marked field values through nlohmann. ordered_json is preferred, so objects
// keep their member order in listings; types whose to_json/from_json are written only
// for nlohmann::json (as NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE writes them) go through json.
#include <nlohmann/json.hpp>

#include <string>

namespace varno::remote_json {

template <typename T>
concept OrderedWritable = requires(nlohmann::ordered_json& j, const T& value) {
    nlohmann::adl_serializer<T>::to_json(j, value);
};
template <typename T>
concept OrderedReadable = requires(const nlohmann::ordered_json& j, T& value) {
    nlohmann::adl_serializer<T>::from_json(j, value);
};

// Compact JSON text of `value`.
template <typename T>
std::string Dump(const T& value) {
    if constexpr (OrderedWritable<T>)
        return nlohmann::ordered_json(value).dump();
    else
        return nlohmann::json(value).dump();
}

// Parses `text` into a T; throws nlohmann exceptions on malformed or unfitting JSON.
template <typename T>
T Read(const std::string& text) {
    if constexpr (OrderedReadable<T>)
        return nlohmann::ordered_json::parse(text).template get<T>();
    else
        return nlohmann::json::parse(text).template get<T>();
}

}  // namespace varno::remote_json
