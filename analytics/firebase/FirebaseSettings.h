#pragma once
// The "firebase" section of the settings file:
//
//   "firebase": {
//     "remoteConfig": "remote.json",   // the remote values: a file, or an http(s) address; "" = none
//     "fetchTimeout": 30,              // seconds one fetch from an address may take
//     "remoteConfigEnabled": true,     // false: no fetch, no mapping, no outcome event
//     "waitRemotesTimeout": 10         // seconds start-up waits for the fetch
//   }
//
// --remote-config FILE|URL on the command line stands in for "remoteConfig".
#include <string>

namespace varno {

class SettingsReader;

struct FirebaseSettings {
    static constexpr const char* Section = "firebase";

    std::string remoteConfig;
    double fetchTimeout = 30.0;
    bool remoteConfigEnabled = true;
    float waitRemotesTimeout = 10.0f;

    void Read(SettingsReader& reader);
};

}  // namespace varno
