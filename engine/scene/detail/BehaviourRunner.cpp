/*
 * Calls Start, Update and LateUpdate on behaviours in the order they woke. Register gives each a
 * growing wake order, and Enabled and Disabled put it into or take it out of three lists sorted by
 * that order. The frame loop's hooks walk those lists: RunUpdate handles pending starts and then
 * updates, and RunLateUpdate follows the late list. Since callbacks can alter the lists mid-walk,
 * m_listChanges tells Walk when its index is stale.
 */
#include "engine/scene/detail/BehaviourRunner.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/runtime/FrameLoop.h"

#include <algorithm>

namespace varno::engine::detail {

BehaviourRunner::BehaviourRunner(FrameLoop& loop) {
    m_updateHook = loop.AddScopedHook(FramePhase::Update, "behaviour updates", [this] { RunUpdate(); });
    m_lateUpdateHook = loop.AddScopedHook(FramePhase::LateUpdate, "behaviour late updates", [this] { RunLateUpdate(); });
}

void BehaviourRunner::Register(Behaviour& behaviour) {
    if (behaviour.m_wakeOrder != 0) return;
    // Counting starts at 1, leaving 0 to mean not registered.
    behaviour.m_wakeOrder = ++m_lastOrder;
    if (behaviour.m_enableCalled) Enabled(behaviour);
}

void BehaviourRunner::Unregister(Behaviour& behaviour) {
    if (behaviour.m_wakeOrder == 0) return;
    // Erase searches by wake order, so the order may be cleared only after this.
    Disabled(behaviour);
    behaviour.m_wakeOrder = 0;
}

void BehaviourRunner::Enabled(Behaviour& behaviour) {
    if (behaviour.m_wakeOrder == 0) return;
    if (!behaviour.m_started) Insert(m_starts, behaviour);
    if (!behaviour.m_noUpdate) Insert(m_updates, behaviour);
    if (!behaviour.m_noLateUpdate) Insert(m_lates, behaviour);
}

void BehaviourRunner::Disabled(Behaviour& behaviour) {
    if (behaviour.m_wakeOrder == 0) return;
    Erase(m_starts, behaviour);
    Erase(m_updates, behaviour);
    Erase(m_lates, behaviour);
}

bool BehaviourRunner::EarlierWake(const Behaviour* b, std::uint64_t order) { return b->m_wakeOrder < order; }
bool BehaviourRunner::LaterWake(std::uint64_t order, const Behaviour* b) { return order < b->m_wakeOrder; }

void BehaviourRunner::Insert(std::vector<Behaviour*>& list, Behaviour& behaviour) {
    auto it = std::lower_bound(list.begin(), list.end(), behaviour.m_wakeOrder, EarlierWake);
    if (it != list.end() && *it == &behaviour) return;
    // A behaviour enabled again returns to its old place by wake order, not to the end.
    list.insert(it, &behaviour);
    ++m_listChanges;
}

void BehaviourRunner::Erase(std::vector<Behaviour*>& list, Behaviour& behaviour) {
    auto it = std::lower_bound(list.begin(), list.end(), behaviour.m_wakeOrder, EarlierWake);
    if (it == list.end() || *it != &behaviour) return;
    list.erase(it);
    ++m_listChanges;
}

bool BehaviourRunner::Runs(const Behaviour& behaviour) { return behaviour.m_enableCalled && !behaviour.IsDestroying(); }

template <typename Call>
void BehaviourRunner::Walk(std::vector<Behaviour*>& list, Call&& call) {
    // Only those awake when the pass began. A call may enable, disable, wake or destroy
    // anything: after a change of the lists the walk goes on after the wake order it was at.
    const std::uint64_t last = m_lastOrder;
    std::size_t i = 0;
    while (i < list.size()) {
        Behaviour* b = list[i];
        // Copied first, as the call may unregister the behaviour and zero its order.
        const std::uint64_t order = b->m_wakeOrder;
        if (order > last) break;
        const std::uint64_t changes = m_listChanges;
        call(*b);
        // With orders 1, 2, 3, if 2 removes itself, upper_bound finds 3 at index 1, so it is not
        // skipped.
        if (changes == m_listChanges)
            ++i;
        else
            i = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), order, LaterWake) - list.begin());
    }
}

void BehaviourRunner::RunUpdate() {
    Walk(m_starts, [this](Behaviour& b) {
        if (b.m_started || !Runs(b)) return;
        // Set and erased before Start runs, so a Start that disables and re-enables its own
        // behaviour does not queue it again.
        b.m_started = true;
        Erase(m_starts, b);
        Lifecycle::Invoke(b, "Start", [&b] { b.Start(); });
    });
    Walk(m_updates, [this](Behaviour& b) {
        // One woken during the start walk is in range here but not started yet; it waits for the
        // next RunUpdate.
        if (!b.m_started || !Runs(b)) return;
        Lifecycle::Invoke(b, "Update", [&b] { b.Update(); });
        // The empty base one: nothing to call for it again.
        if (b.m_noUpdate && b.m_wakeOrder != 0) Erase(m_updates, b);
    });
}

void BehaviourRunner::RunLateUpdate() {
    Walk(m_lates, [this](Behaviour& b) {
        if (!b.m_started || !Runs(b)) return;
        Lifecycle::Invoke(b, "LateUpdate", [&b] { b.LateUpdate(); });
        if (b.m_noLateUpdate && b.m_wakeOrder != 0) Erase(m_lates, b);
    });
}

}  // namespace varno::engine::detail
