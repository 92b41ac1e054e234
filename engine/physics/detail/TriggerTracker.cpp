/*
 * Overlaps gather in m_next, EndStep merges them with the contacts kept from earlier steps, and
 * Dispatch sends the resulting reports. Callbacks may re-enter this class, so an enter looks its
 * contact up again by key and serial instead of trusting a pointer across a call. The reported
 * bits link the two kinds of report: an enter sets a side's bit on the stored contact, and an exit
 * goes only to sides whose bit is set.
 */
#include "engine/physics/detail/TriggerTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <utility>

namespace varno::engine::detail {

// The lifetime token is stored with the pointer, so Notify can skip a behaviour that an earlier
// callback destroyed without touching it.
void TriggerTracker::CollectBehaviours(const GameObject& object, std::vector<Listener>& into) {
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* b = object.GetComponentAt(i).AsBehaviour()) into.emplace_back(b, b->LifetimeToken());
}

// Disabled behaviours hear it too, so that a behaviour can switch itself on in response;
// Behaviour skips those being destroyed. An enter stops once its contact has ended.
void TriggerTracker::Notify(Collider& self, Collider& other, const Report* enter) {
    std::weak_ptr<const void> selfAlive = self.LifetimeToken();
    std::weak_ptr<const void> otherAlive = other.LifetimeToken();
    // Each nesting level has its own list, so a nested call does not clear the one its caller is
    // still walking.
    if (m_listenerPool.size() <= m_notifyDepth) m_listenerPool.resize(m_notifyDepth + 1);
    std::vector<Listener>& listeners = m_listenerPool[m_notifyDepth];
    listeners.clear();
    CollectBehaviours(self.gameObject(), listeners);
    // A body on the collider's own object is skipped, or its behaviours would be told twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        CollectBehaviours(body->gameObject(), listeners);
    ++m_notifyDepth;
    // The destructor restores the depth on the early returns below as well.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{m_notifyDepth};
    // Indexing, not iterating: a deeper Notify may grow the pool and move this list.
    std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto [behaviour, alive] = m_listenerPool[m_notifyDepth - 1][i];
        if (selfAlive.expired() || otherAlive.expired()) return;
        // Exits pass null and skip this check, since their contact has already left m_contacts.
        if (enter && !Find(enter->key, enter->serial)) return;
        if (alive.expired()) continue;
        if (enter)
            behaviour->InvokeTriggerEnter(other);
        else
            behaviour->InvokeTriggerExit(other);
    }
}

void TriggerTracker::AddOverlap(Collider& a, std::uint32_t idA, int slotA, Collider& b, std::uint32_t idB,
                                int slotB) {
    // The lower id goes first, so a pair has the same key whichever way round it arrives: ids 7
    // and 3 give 3 in the high half and 7 in the low half.
    if (idB < idA) {
        AddOverlap(b, idB, slotB, a, idA, slotA);
        return;
    }
    Contact c;
    c.key = (static_cast<std::uint64_t>(idA) << 32) | idB;
    c.first = &a;
    c.second = &b;
    c.firstSlot = slotA;
    c.secondSlot = slotB;
    m_next.push_back(c);
}

// Takes the lifetime tokens from the colliders themselves, so both must still be alive here.
TriggerTracker::Report TriggerTracker::MakeReport(bool enter, const Contact& contact) {
    Report r;
    r.enter = enter;
    r.key = contact.key;
    r.serial = contact.serial;
    r.first = contact.first;
    r.second = contact.second;
    r.firstAlive = contact.first->LifetimeToken();
    r.secondAlive = contact.second->LifetimeToken();
    r.reported = contact.reported;
    return r;
}

void TriggerTracker::EndStep(const std::vector<ColliderProxy>& proxies, std::uint64_t step) {
    std::sort(m_next.begin(), m_next.end(), [](const Contact& a, const Contact& b) { return a.key < b.key; });
    m_reports.clear();
    m_enters.clear();
    m_merged.clear();
    auto tested = [&](const Contact& c) {
        return proxies[static_cast<std::size_t>(c.firstSlot)].activeStep == step ||
               proxies[static_cast<std::size_t>(c.secondSlot)].activeStep == step;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    // Both lists are sorted by key and walked together. Old keys 2 and 5 against new keys 5 and 9
    // mean that 2 ends if a side was tested, 5 goes on and 9 begins.
    while (i < m_contacts.size() || j < m_next.size()) {
        if (j == m_next.size() || (i < m_contacts.size() && m_contacts[i].key < m_next[j].key)) {
            if (!tested(m_contacts[i]))
                m_merged.push_back(m_contacts[i]);
            else if (m_contacts[i].reported)
                m_reports.push_back(MakeReport(false, m_contacts[i]));
            ++i;
        } else if (i == m_contacts.size() || m_next[j].key < m_contacts[i].key) {
            m_next[j].serial = ++m_nextSerial;
            m_enters.push_back(MakeReport(true, m_next[j]));
            m_merged.push_back(m_next[j]);
            ++j;
        } else {
            // A contact that goes on keeps its serial and reported bits, so it causes no second
            // enter, but takes the pointers and slots of this step.
            m_next[j].serial = m_contacts[i].serial;
            m_next[j].reported = m_contacts[i].reported;
            m_merged.push_back(m_next[j]);
            ++i;
            ++j;
        }
    }
    std::swap(m_contacts, m_merged);
    m_merged.clear();
    m_next.clear();
    for (auto& enter : m_enters) m_reports.push_back(std::move(enter));
    m_enters.clear();
    Dispatch();
}

void TriggerTracker::Dispatch() {
    m_dispatching = true;
    // The cursor is a member so that Remove, called from a callback, knows which report is being
    // sent.
    for (m_cursor = 0; m_cursor < m_reports.size(); ++m_cursor) {
        Report& report = m_reports[m_cursor];
        if (report.done) continue;
        report.done = true;
        if (report.enter)
            SendEnter(report);
        else
            SendExit(report);
    }
    m_dispatching = false;
    m_reports.clear();
}

TriggerTracker::Contact* TriggerTracker::Find(std::uint64_t key, std::uint64_t serial) {
    auto it = std::lower_bound(m_contacts.begin(), m_contacts.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    // A pair that parted and met again has the same key but a new serial, so an old report does
    // not match the new contact. The returned pointer holds only until m_contacts changes.
    if (it == m_contacts.end() || it->key != key || it->serial != serial) return nullptr;
    return &*it;
}

void TriggerTracker::SendEnter(Report& report) {
    std::uint64_t key = report.key;
    std::uint64_t serial = report.serial;
    // Pointers in a report that is not done belong to colliders still in the world: leaving
    // marks their reports done. The lifetime tokens cover what goes during a callback.
    if (Contact* c = Find(key, serial)) {
        // Set before the callbacks run: if one of them removes a collider, this side is already
        // due its exit.
        c->reported |= kFirst;
        Notify(*report.first, *report.second, &report);
    }
    if (report.secondAlive.expired() || report.firstAlive.expired()) return;
    // Looked up again because the first side's callbacks may have ended the contact or moved the
    // records.
    if (Contact* c = Find(key, serial)) {
        c->reported |= kSecond;
        Notify(*report.second, *report.first, &report);
    }
}

void TriggerTracker::SendExit(Report& report) {
    // Each side's bit is cleared before it is told, so that a collider leaving during the
    // first side's calls can tell the second side itself while it is still alive.
    if (report.reported & kFirst) {
        report.reported &= static_cast<std::uint8_t>(~kFirst);
        if (!report.firstAlive.expired() && !report.secondAlive.expired())
            Notify(*report.first, *report.second, nullptr);
    }
    if (report.reported & kSecond) {
        report.reported &= static_cast<std::uint8_t>(~kSecond);
        if (!report.firstAlive.expired() && !report.secondAlive.expired())
            Notify(*report.second, *report.first, nullptr);
    }
}

void TriggerTracker::Remove(const Collider& collider) {
    // Gathered in a local list, so that a Remove called from one of the exits below works on its
    // own.
    std::vector<Report> endings;
    auto involves = [&](const Collider* a, const Collider* b) { return a == &collider || b == &collider; };
    for (const Contact& c : m_contacts)
        if (involves(c.first, c.second) && c.reported) endings.push_back(MakeReport(false, c));
    // The contacts go before any exit is sent, so nested calls no longer find them.
    std::erase_if(m_contacts, [&](const Contact& c) { return involves(c.first, c.second); });
    if (m_dispatching) {
        // Queued reports of this collider: enters are dropped, exits go out now, and so does
        // what the exit being sent has not yet told.
        for (std::size_t k = m_cursor; k < m_reports.size(); ++k) {
            Report& r = m_reports[k];
            if (!involves(r.first, r.second)) continue;
            if (k > m_cursor) r.done = true;
            if (!r.enter && r.reported) {
                endings.push_back(r);
                // The bits now belong to the copy. If an exit with both bits set is telling its
                // first side, only the second bit is left; the copy takes it, and the interrupted
                // SendExit finds nothing more to send.
                r.reported = 0;
            }
        }
    }
    for (Report& ending : endings) SendExit(ending);
}

void TriggerTracker::Clear() {
    m_contacts.clear();
    m_next.clear();
    m_merged.clear();
    // Reports are marked, not erased, because Dispatch may hold a reference into this list while a
    // callback runs.
    for (auto& r : m_reports) r.done = true;
}

}  // namespace varno::engine::detail
