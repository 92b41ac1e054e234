#pragma once
// ChangeStamp: a process-wide count of the changes that derived UI state (the layout)
// depends on: rectangle settings and poses, the hierarchy, active and enabled states,
// components coming and going, destruction, and the settings of layout components.
// A consumer remembers the value it last worked from and skips its work while the value
// stays the same. The count is shared by every engine in the process: a change elsewhere
// only costs a consumer a needless pass, never a missed one. Main thread only, like the
// scenes it describes.
//
// Structure() counts only the changes of what is where: the hierarchy, components coming
// and going, active and enabled states, destruction (each of those also counts as a
// change). What depends on the object tree but not on poses (the rigid body carrying a
// collider) reads it, and is not disturbed by animated interfaces.
#include <cstdint>

namespace varno::engine {

class ChangeStamp {
public:
    static std::uint64_t Current() { return s_value; }
    static std::uint64_t Structure() { return s_structure; }
    static void Touch() { ++s_value; }
    static void TouchStructure() {
        ++s_value;
        ++s_structure;
    }
    // Sets a field that derived state reads, counting it as a change only when it is one.
    template <typename T, typename U>
    static void Assign(T& field, const U& value) {
        if (field == value) return;
        field = value;
        Touch();
    }

private:
    static inline std::uint64_t s_value = 1;
    static inline std::uint64_t s_structure = 1;
};

}  // namespace varno::engine
