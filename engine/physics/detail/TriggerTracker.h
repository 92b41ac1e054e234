#pragma once
// Trigger contacts from one step to the next, one record per pair in contact: the pairs with
// a side tested again this step that overlap now against those that overlapped before (a
// contact neither of whose sides was tested again stands), reported as OnTriggerExit (first) and OnTriggerEnter (then), each in
// the order of the pair's collider ids. Internal to engine/physics.
//
// Callbacks can disable, deactivate or destroy anything, also at once. So the new contact
// set is in place before any callback runs, every report is made from a list and checked
// again just before it goes out, and a collider that leaves (Remove) settles its own
// contacts at once: reported contacts get their exit, unreported ones vanish quietly. Each
// side hears an exit only after it heard the enter.
#include "engine/physics/detail/ColliderProxy.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace varno::engine {
class Behaviour;
class Collider;
class GameObject;
}  // namespace varno::engine

namespace varno::engine::detail {

class TriggerTracker {
public:
    // The overlapping pairs of this step among those tested again, in any order, each once;
    // `slot` is where the world keeps each side.
    void BeginStep() { m_next.clear(); }
    void AddOverlap(Collider& a, std::uint32_t idA, int slotA, Collider& b, std::uint32_t idB, int slotB);
    // A side was tested again when its proxy's activeStep is `step`.
    void EndStep(const std::vector<ColliderProxy>& proxies, std::uint64_t step);

    // A collider leaves the world: its contacts end now.
    void Remove(const Collider& collider);
    // The world goes away: forget everything without reporting.
    void Clear();

    std::size_t contactCount() const { return m_contacts.size(); }

private:
    enum Side : std::uint8_t { kFirst = 1, kSecond = 2 };

    struct Contact {
        std::uint64_t key = 0;  // lower id in the high half
        Collider* first = nullptr;
        Collider* second = nullptr;
        int firstSlot = -1;
        int secondSlot = -1;
        std::uint64_t serial = 0;   // tells a contact from a later one of the same pair
        std::uint8_t reported = 0;  // which sides heard the enter
    };
    struct Report {
        bool enter = false;
        bool done = false;
        std::uint64_t key = 0;
        std::uint64_t serial = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
        std::weak_ptr<const void> firstAlive;
        std::weak_ptr<const void> secondAlive;
        std::uint8_t reported = 0;  // for exits: which sides are still to be told
    };

    using Listener = std::pair<Behaviour*, std::weak_ptr<const void>>;

    void Dispatch();
    // Tells every behaviour of `self`'s object (and of its body's object) that `other` came
    // (`enter` is the report) or went (`enter` is null).
    void Notify(Collider& self, Collider& other, const Report* enter);
    static void CollectBehaviours(const GameObject& object, std::vector<Listener>& into);
    void SendEnter(Report& report);
    void SendExit(Report& report);
    Contact* Find(std::uint64_t key, std::uint64_t serial);
    static Report MakeReport(bool enter, const Contact& contact);

    std::vector<Contact> m_contacts;  // sorted by key
    std::vector<Contact> m_next;
    std::vector<Contact> m_merged;
    std::vector<Report> m_reports;  // this step's, exits first
    std::vector<Report> m_enters;
    // Listener lists by nesting depth (a callback can end contacts, which notifies again),
    // kept so that reports allocate nothing once warm.
    std::vector<std::vector<Listener>> m_listenerPool;
    std::size_t m_notifyDepth = 0;
    std::size_t m_cursor = 0;
    bool m_dispatching = false;
    std::uint64_t m_nextSerial = 0;
};

}  // namespace varno::engine::detail
