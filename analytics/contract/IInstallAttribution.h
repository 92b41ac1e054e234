#pragma once
// Where the store's install-attribution details come from (the install-referrer bridge). The
// user-acquisition events ask once, on the first session, and send what arrives; a build
// without a source binds none, and then nothing is asked.
#include <functional>
#include <string>

namespace varno {

class IInstallAttribution {
public:
    virtual ~IInstallAttribution() = default;
    // Asks for the details: `onDetails` runs once with the text when it arrives (on the main
    // thread, possibly at once), or `onError` with a reason when it cannot be had. Neither
    // may run when the source never answers.
    virtual void GetAttributionDetails(std::function<void(const std::string& details)> onDetails,
                                       std::function<void(const std::string& error)> onError) = 0;
};

}  // namespace varno
