/*
 * Pairs a data struct with a panel class for each of the three popups. A caller fills the struct,
 * and the panel receives it as a shared UIPanelData in Initialize or UpdatePanel and reads it
 * back, typed, through Data(). The pointers to texts and buttons are public because the template
 * builders assign them after the panel component is created. The panels read the buttons' actions
 * from the data at the moment of a click, so whatever an action captures has to live at least that
 * long.
 */
#pragma once
// The framework's popups: a notification that closes itself after its life time, a
// confirmation with one button and a dialogue with two.
#include "core/ui/UIMessageBoard.h"

#include <string>

namespace varno::engine {
class Button;
class Text;
}  // namespace varno::engine

namespace varno {

struct NotificationPopupPanelData : UIPanelData {
    // The life time comes from the application's CoreUIConfig (2 s without one).
    explicit NotificationPopupPanelData(std::string message = {});
    // Sets the life time directly, without asking the config. A value of 0 or less makes the popup
    // ask to be hidden without waiting for a frame.
    NotificationPopupPanelData(std::string message, float lifeTime)
        : Message(std::move(message)), m_lifeTime(lifeTime) {}
    std::string Message;
    float LifeTime() const { return m_lifeTime; }

private:
    // In seconds. It has no initialiser of its own, so a new constructor must set it.
    float m_lifeTime;
};

struct ConfirmPopupPanelData : UIPanelData {
    std::string Message;
    UiMessageBoardButton Button;
};

struct DialoguePopupPanelData : UIPanelData {
    std::string Message;
    UiMessageBoardButton ConfirmButton;
    UiMessageBoardButton DeclineButton;
};

class NotificationPopupPanel : public UIMessageBoard<NotificationPopupPanelData> {
public:
    static constexpr const char* kFullName = "Varno.Modules.Core.UI.MessageBoards.NotificationPopupPanel";
    const char* FullName() const override { return kFullName; }

    // Points to a text inside the panel's own object tree; the panel does not delete it. Null
    // means no message is shown.
    engine::Text* m_message = nullptr;

    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override;
    void DeInitialize() override;
    float CurrentTime() const { return m_currentTime; }

private:
    engine::Routine LifeTime();
    void StopLifeTime();

    engine::RoutineHandle m_lifeTimeRoutine{};
    // True from just before the routine starts until it ends or is stopped. It decides whether
    // m_lifeTimeRoutine is worth stopping, so the two have to change together.
    bool m_lifeTimeRunning = false;
    // Seconds counted since the last Initialize or UpdatePanel.
    float m_currentTime = 0.0f;
};

class ConfirmPopupPanel : public UIMessageBoard<ConfirmPopupPanelData> {
public:
    static constexpr const char* kFullName = "Varno.Modules.Core.UI.MessageBoards.ConfirmPopupPanel";
    const char* FullName() const override { return kFullName; }

    engine::Text* m_message = nullptr;
    engine::Text* m_buttonName = nullptr;
    engine::Button* m_button = nullptr;
    // The label text found in Awake, shown again whenever the data's button has type None.
    std::string m_buttonDefaultName;

    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override;
    void OnClick();
    // The keys are the field part of the paths that PanelButtons looks up, such as
    // "ConfirmPopupPanel.m_button". Renaming a key breaks callers that use the path.
    std::map<std::string, engine::Button*> ButtonFields() const override { return {{"m_button", m_button}}; }

protected:
    void Awake() override;

private:
    void Refresh();
    // The click handler captures this, so its subscription is kept in the panel itself.
    engine::Subscription m_click;
};

class DialoguePopupPanel : public UIMessageBoard<DialoguePopupPanelData> {
public:
    static constexpr const char* kFullName = "Varno.Modules.Core.UI.MessageBoards.DialoguePopupPanel";
    const char* FullName() const override { return kFullName; }

    engine::Text* m_message = nullptr;
    engine::Text* m_confirmButtonName = nullptr;
    engine::Text* m_declineButtonName = nullptr;
    engine::Button* m_confirmButton = nullptr;
    engine::Button* m_declineButton = nullptr;
    std::string m_confirmButtonDefaultName;
    std::string m_declineButtonDefaultName;

    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override;
    void OnConfirmButtonClick();
    void OnDeclineButtonClick();
    std::map<std::string, engine::Button*> ButtonFields() const override {
        return {{"m_confirmButton", m_confirmButton}, {"m_declineButton", m_declineButton}};
    }

protected:
    void Awake() override;

private:
    engine::Subscription m_confirmClick;
    engine::Subscription m_declineClick;
};

// A typed button's label is its type's name; an untyped one keeps the template's text.
std::string MessageBoardButtonLabel(const UiMessageBoardButton& button, const std::string& defaultName);

}  // namespace varno
