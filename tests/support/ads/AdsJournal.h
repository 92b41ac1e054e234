#pragma once
// Records every event of an IAds and every caller callback made through it, in the order
// they happen, as short lines ("requested", "onSuccess", "onError(-1)"), so a test compares
// one list with what it expects.
#include "ads/contract/IAds.h"
#include "engine/runtime/Disposable.h"

#include <string>
#include <vector>

namespace varno::testing {

class AdsJournal {
public:
    // Subscribes to the thirteen events of `ads`, which must outlive the journal.
    explicit AdsJournal(IAds& ads);
    AdsJournal(const AdsJournal&) = delete;
    AdsJournal& operator=(const AdsJournal&) = delete;

    // A callback that writes `name` into the journal.
    AdCallback Callback(std::string name);
    // An error callback that writes "onError(<code>)".
    AdErrorCallback ErrorCallback();
    // A rewarded request on the journal's ads with every callback given: "onClosed",
    // "onFinished", "onSuccess" and "onError(<code>)".
    void Request(const std::string& placement = "result_screen_multi_coins");

    int Count(const std::string& line) const;
    bool Contains(const std::string& line) const { return Count(line) > 0; }

    std::vector<std::string> lines;

private:
    void Record(engine::Event<>& event, std::string name);

    IAds& m_ads;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace varno::testing
