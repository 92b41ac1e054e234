#pragma once
// The Animators facility: updates every active and enabled Animator once per frame in
// FramePhase::Animators, in the order they were enabled. An animator enabled earlier in
// the frame (a screen shown in Update) already runs in this frame's pass, so a trigger set
// together with the activation is taken before the next frame's routines look at the state.
#include "engine/runtime/Disposable.h"

#include <cstddef>
#include <vector>

namespace varno::engine {

class Animator;
class Engine;
class FrameLoop;

class Animators {
public:
    explicit Animators(Engine& engine);
    Animators(const Animators&) = delete;
    Animators& operator=(const Animators&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t Count() const { return m_list.size() - m_vacant; }

private:
    void Update();
    void Compact();

    FrameLoop& m_loop;
    std::vector<Animator*> m_list;  // a removed animator leaves a null slot until the pass ends
    std::size_t m_vacant = 0;
    int m_iterating = 0;
    Subscription m_hook;
};

}  // namespace varno::engine
