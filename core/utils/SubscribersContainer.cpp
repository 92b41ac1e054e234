/*
 * Keeps subscriptions in lists by key and disposes a whole list at once, detaching it from the map
 * first so that whatever disposal subscribes anew waits for a later release.
 */
#include "core/utils/SubscribersContainer.h"

namespace varno {

void SubscribersContainer::Add(engine::Subscription subscription, Key key) {
    m_subscribeMap[key].push_back(std::move(subscription));
}

void SubscribersContainer::FreeSubscribers(Key key) {
    auto it = m_subscribeMap.find(key);
    if (it == m_subscribeMap.end()) return;
    // Move the list out first: releasing may run code that subscribes again.
    std::vector<engine::Subscription> released = std::move(it->second);
    it->second.clear();
    for (auto& s : released) s.Dispose();
}

void SubscribersContainer::FreeAllSubscribers() {
    auto all = std::move(m_subscribeMap);
    m_subscribeMap.clear();
    for (auto& [key, list] : all)
        for (auto& s : list) s.Dispose();
}

bool SubscribersContainer::IsEmpty() const {
    // FreeSubscribers leaves its key behind with an empty list, so the lists are tested, not the
    // map's size.
    for (const auto& [key, list] : m_subscribeMap)
        if (!list.empty()) return false;
    return true;
}

SubscribersContainer::Key SubscribersContainer::StageKey(SubscriptionStage stage) {
    // Only the addresses count: Show (2) gives &keys[2], distinct from the other stages.
    static const char keys[3] = {};
    return &keys[static_cast<int>(stage)];
}

}  // namespace varno
