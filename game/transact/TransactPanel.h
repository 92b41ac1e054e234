#pragma once
// TransactPanel: the full-screen curtain that hides level changes. It stays shown for the
// whole game scene; its data says whether the curtain should be open, and every update
// plays the curtain's animator towards that ("Open" or "Close") and brings the panel over
// every other panel of its layer.
//
// The curtain's clips report their ends as animation events that call
// OnAnimatorOpenAnimationFinished / OnAnimatorCloseAnimationFinished, so the animator sits
// on the panel's own object. IsShow (the curtain covers the screen) changes only there:
// between a trigger and the end of its clip it keeps its previous value.
//
// Callers open and close it through SetTransactPanelOpen (game/transact/TransactCurtain.h).
#include "core/ui/UiPanel.h"
#include "engine/reactive/Event.h"

#include <string>

namespace varno::engine {
class Animator;
}

namespace zaffle {

class TransactPanel;

struct TransactPanelData : varno::UIPanelData {
    TransactPanelData() = default;
    explicit TransactPanelData(bool isOpen) : IsOpen(isOpen) {}

    bool IsOpen = false;

    // "[TransactData IsOpen=True]"
    std::string ToString() const;
};

class TransactPanel : public varno::UiPanel<TransactPanelData> {
public:
    using TransactData = TransactPanelData;

    static constexpr const char* kFullName = "Content.ZaffleContent.Prefabs.Transact.Transact.TransactPanel";
    const char* FullName() const override { return kFullName; }

    // The curtain animator's triggers and the operations its clips call at their ends.
    static constexpr const char* kOpenTrigger = "Open";
    static constexpr const char* kCloseTrigger = "Close";
    static constexpr const char* kOpenFinishedMessage = "OnAnimatorOpenAnimationFinished";
    static constexpr const char* kCloseFinishedMessage = "OnAnimatorCloseAnimationFinished";

    // Template setting: the curtain's animation state machine.
    varno::engine::Animator* m_animator = nullptr;

    varno::engine::Event<TransactPanel*> EventOpenAnimationFinished;
    varno::engine::Event<TransactPanel*> EventCloseAnimationFinished;

    // True while the curtain covers the screen (after a closing clip ended, until an opening one ends).
    bool IsShow() const { return m_isShow; }
    // What the current data asks for; no data asks for a closed curtain.
    bool IsOpen() const { return Data() && Data()->IsOpen; }

    void Initialize(std::shared_ptr<varno::UIPanelData> data) override;
    void UpdatePanel(std::shared_ptr<varno::UIPanelData> data) override;

    void OnAnimatorOpenAnimationFinished();
    void OnAnimatorCloseAnimationFinished();

protected:
    void Awake() override;

private:
    bool m_isShow = false;
};

}  // namespace zaffle
