#pragma once
// Maps the remote values onto one configuration asset: each marked field takes the remote
// value of its key when that value parses into one the asset accepts, else the last good
// value of the key (reported as an issue), else it keeps what it has. A remote value that
// does not parse therefore never replaces a working one.
namespace varno {

class FirebaseManager;
class RemoteConfig;

class ConfigMapper {
public:
    ConfigMapper() = delete;
    // Nothing while the SDK is not ready.
    static void SetRemappedData(RemoteConfig& origin, FirebaseManager& manager);
};

}  // namespace varno
