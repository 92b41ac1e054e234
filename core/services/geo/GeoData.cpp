/*
 * Turns the text answered by the privacy-region service into a GeoData and derives the region
 * flags from it. FromJson parses the text, lowers each key and passes the members it knows to
 * Read, which checks the type and writes the field. A failure at either step throws
 * std::invalid_argument, so a caller gets a filled object or none at all.
 */
#include "core/services/geo/GeoData.h"

#include "engine/debug/ValueText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <type_traits>
#include <stdexcept>

namespace varno {
namespace {

constexpr std::array<std::string_view, 28> EUROPEAN_CONTRIES = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A null member counts as left out, so the field keeps its default. T picks the branch at compile
// time: int gets a range check, other types rely on the JSON library's own type check.
template <typename T>
void Read(const nlohmann::json& member, const std::string& name, T& field) {
    if (member.is_null()) return;
    if constexpr (std::is_same_v<T, int>) {
        // A fraction or a number past int would not convert safely.
        if (!member.is_number_integer() || member.get<long long>() < INT32_MIN || member.get<long long>() > INT32_MAX ||
            (member.is_number_unsigned() && member.get<unsigned long long>() > INT32_MAX))
            throw std::invalid_argument("member " + name + " is not a whole number in range");
        field = static_cast<int>(member.get<long long>());
    } else {
        // The library's exception is replaced so that callers see one exception type, with the
        // member's name in it.
        try {
            field = member.get<T>();
        } catch (const nlohmann::json::exception&) {
            throw std::invalid_argument("member " + name + " has the wrong type");
        }
    }
}

}  // namespace

bool GeoData::InEu() const {
    return std::find(EUROPEAN_CONTRIES.begin(), EUROPEAN_CONTRIES.end(), Country) != EUROPEAN_CONTRIES.end();
}

GeoData GeoData::FromJson(std::string_view body) {
    // With exceptions off, malformed text yields a discarded value, which the next line rejects
    // together with arrays and plain values.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) throw std::invalid_argument("the answer is not a JSON object");
    GeoData data;
    // Keys are visited in sorted order, capitals first: given both "Country" and "country", the
    // second one wins.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const std::string name = Lower(it.key());
        if (name == "isinited") Read(*it, it.key(), data.IsInited);
        else if (name == "dialogtype") Read(*it, it.key(), data.DialogType);
        else if (name == "minage") Read(*it, it.key(), data.MinAge);
        else if (name == "country") Read(*it, it.key(), data.Country);
    }
    return data;
}

std::string GeoData::ToString() const {
    return fmt::format("[PrivacyPoliceGeoData IsInited={} InEu={} InCn={} Country={} InCalifornia={} DialogType={} MinAge={}]",
                       BoolToString(IsInited), BoolToString(InEu()), BoolToString(InCn()), Country,
                       BoolToString(InCalifornia()), DialogType, MinAge);
}

}  // namespace varno
