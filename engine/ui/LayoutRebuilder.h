#pragma once
// LayoutRebuilder: the engine facility that runs the layout controllers. It lays out every
// canvas late in each frame (after behaviours, tweens and animators moved things, before
// rendering); code that needs positions at once calls RebuildAll or
// ForceRebuildLayoutImmediate.
//
// Most frames change nothing the layout reads, so a pass runs in full only when the
// ChangeStamp moved since the last one began (a pass that itself moved things is followed
// by one more, which finds them settled); otherwise only the controllers that do not track
// their inputs run.
#include "engine/scene/Ref.h"
#include "engine/runtime/FrameLoop.h"

#include <cstdint>
#include <vector>

namespace varno::engine {

class Canvas;
class Component;
class Engine;
class LayoutController;
class RectTransform;

class LayoutRebuilder {
public:
    // The phase order of the late layout pass: after the behaviours' LateUpdate.
    static constexpr int kHookOrder = 1000;

    explicit LayoutRebuilder(Engine& engine);
    ~LayoutRebuilder();
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

    static LayoutRebuilder& Of(const Component& component);

    void Add(LayoutController& controller);
    void Remove(LayoutController& controller);

    // Refreshes root canvases and runs every enabled controller, parents first.
    void RebuildAll();
    // Runs the controllers at and below `root` only.
    static void ForceRebuildLayoutImmediate(RectTransform& root);

private:
    struct Entry {
        LayoutController* controller;
        int depth;
        int pass;
        std::size_t order;  // place in the registration list, for ties
    };
    // The enabled controllers (at and below `under`, when given), parents first.
    void Live(const RectTransform* under, std::vector<LayoutController*>& ordered) const;
    // Runs `ordered` from `first` on, all of them, as a full pass does.
    static void RunAll(const std::vector<LayoutController*>& ordered, std::size_t first);

    Engine& m_engine;
    HookId m_hook = 0;
    mutable std::vector<Ref<LayoutController>> m_controllers;
    // Kept between frames: the order of the last full pass and its working set.
    std::vector<LayoutController*> m_order;
    std::vector<Canvas*> m_roots;
    mutable std::vector<Entry> m_entries;
    std::uint64_t m_passStamp = 0;  // the ChangeStamp when the last full pass began
    bool m_membershipChanged = true;
};

}  // namespace varno::engine
