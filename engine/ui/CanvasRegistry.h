#pragma once
// CanvasRegistry: the engine facility that knows the enabled canvases, in the order they
// were enabled, so hit testing, layout and the renderer need not search the scenes.
#include "engine/scene/Ref.h"

#include <vector>

namespace varno::engine {

class Canvas;
class Component;
class Engine;

class CanvasRegistry {
public:
    explicit CanvasRegistry(Engine& engine);
    CanvasRegistry(const CanvasRegistry&) = delete;
    CanvasRegistry& operator=(const CanvasRegistry&) = delete;

    // The registry of the engine the component lives in.
    static CanvasRegistry& Of(const Component& component);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Enabled canvases on objects active in hierarchy, in enabling order, written over
    // `out`: the renderer and the layout pass keep one list each and allocate nothing.
    void Canvases(std::vector<Canvas*>& out) const;
    // Those of them that are root canvases.
    void RootCanvases(std::vector<Canvas*>& out) const;
    // The same, as new lists.
    std::vector<Canvas*> Canvases() const;
    std::vector<Canvas*> RootCanvases() const;

private:
    mutable std::vector<Ref<Canvas>> m_canvases;
};

}  // namespace varno::engine
