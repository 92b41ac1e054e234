#pragma once
// LayoutRebuilder: the engine facility that runs the layout controllers. It lays out every
// canvas late in each frame (after behaviours, tweens and animators moved things, before
// rendering); code that needs positions at once calls RebuildAll or
// ForceRebuildLayoutImmediate.
#include "engine/scene/Ref.h"
#include "engine/time/FrameLoop.h"

#include <vector>

namespace varno::engine {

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
    std::vector<LayoutController*> Live(const RectTransform* under) const;

    Engine& m_engine;
    HookId m_hook = 0;
    mutable std::vector<Ref<LayoutController>> m_controllers;
};

}  // namespace varno::engine
