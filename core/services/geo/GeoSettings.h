#pragma once
// The "geo" section of the settings file:
//
//   "geo": {
//     "url": "https://privacy.example.com/",   // the privacy-region service; "" = no lookup
//     "requestTimeout": 3,                      // seconds per request (at least 1)
//     "requestTryCount": 3                      // retries after the first request
//   }
#include <string>

namespace varno {

class SettingsReader;

struct GeoSettings {
    static constexpr const char* Section = "geo";

    std::string url;
    int requestTimeout = 3;
    int requestTryCount = 3;

    void Read(SettingsReader& reader);
};

}  // namespace varno
