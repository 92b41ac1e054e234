#pragma once
// PauseOverlay: what a paused game shows over everything else - the frame dimmed, a card
// saying the game is paused and how to go on. It is ordinary UI (a canvas sorted above
// every panel) that survives scene changes, made on first use and switched on and off.
#include "engine/scene/Ref.h"

namespace varno::engine {

class GameObject;

class PauseOverlay {
public:
    static constexpr int kSortingOrder = 1000;

    PauseOverlay() = default;
    ~PauseOverlay();
    PauseOverlay(const PauseOverlay&) = delete;
    PauseOverlay& operator=(const PauseOverlay&) = delete;

    void Show(bool shown);
    bool Shown() const;
    GameObject* Root() const { return m_root.Get(); }

private:
    void Build();

    Ref<GameObject> m_root;
};

}  // namespace varno::engine
