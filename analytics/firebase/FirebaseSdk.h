#pragma once
// The Firebase SDK as the start-up and the remote mapping use it: the dependency check, the
// default app, crash reporting, the installation token and remote configuration. The SDK is a
// platform: LocalFirebaseSdk is ours, tests bring their own.
//
// Asynchronous operations call back on the main thread, from a later frame, never from
// inside the call that started them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace varno {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

enum class FirebaseLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// How an asynchronous SDK task ended.
enum class TaskOutcome { Completed, Faulted, Cancelled };

struct FirebaseApp {
    std::string name;
};

class IFirebaseSdk {
public:
    virtual ~IFirebaseSdk() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // The default app; throws when it cannot be obtained.
    virtual std::shared_ptr<FirebaseApp> DefaultInstance() = 0;
    virtual void SetLogLevel(FirebaseLogLevel level) = 0;

    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogNonFatalException(const std::string& message) = 0;

    // `done` gets the token on Completed (empty otherwise).
    virtual void GetTokenAsync(bool forceRefresh, std::function<void(TaskOutcome, const std::string& token)> done) = 0;

    // Fetches the remote values (fetched values are not used before ActivateAsync). `done`
    // gets whether the fetch succeeded.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(bool fetched)> done) = 0;
    // Makes the fetched values the active ones; `done` gets whether anything changed.
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
    // The active value of `key` as text; empty when there is none.
    virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace varno
