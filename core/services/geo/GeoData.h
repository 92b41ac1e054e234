#pragma once
// The privacy regime of the device's region, as the privacy-region service answers it for
// the caller's address: the country, the kind of consent dialog and the minimum age. The
// defaults stand until an answer has been applied (IsInited).
#include <string>
#include <string_view>

namespace varno {

class GeoData {
public:
    bool IsInited = false;
    std::string DialogType = "gdpr";
    int MinAge = 16;
    std::string Country = "none";

    // Exact, case-sensitive comparisons: "de" is not in the European list.
    bool InEu() const;
    bool InCn() const { return Country == "CN"; }
    bool InCalifornia() const { return DialogType == "ccpa"; }

    // A service answer: a JSON object whose members fill the fields of the same name in any
    // letter case; members left out keep the defaults. Throws std::invalid_argument for a
    // text that is not such an object or a member of the wrong type.
    static GeoData FromJson(std::string_view body);

    std::string ToString() const;
};

}  // namespace varno
