/*
 * Puts a popup's data on screen and carries the user's answer back. Initialize and UpdatePanel
 * hand the data to the UIMessageBoard base first and then read it through Data(), so the base call
 * has to stay in front. A click runs the action stored in the data and then asks for the panel to
 * be hidden; the notification has no button and asks for the same when its countdown ends. Data()
 * may be null, and the methods here test for that.
 */
#include "core/ui/MessageBoardPanels.h"

#include "core/ui/CoreUIConfig.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace varno {

const char* ToString(UiMessageBoardButtonType type) {
    // These names are shown to the user as button labels, so changing one changes the popup's
    // text. There is no default case, which lets the compiler warn about a new enumerator; the
    // return after the switch serves values outside the enum.
    switch (type) {
        case UiMessageBoardButtonType::None: return "None";
        case UiMessageBoardButtonType::Ok: return "Ok";
        case UiMessageBoardButtonType::No: return "No";
        case UiMessageBoardButtonType::Confirm: return "Confirm";
        case UiMessageBoardButtonType::Exit: return "Exit";
    }
    return "None";
}

std::string MessageBoardButtonLabel(const UiMessageBoardButton& button, const std::string& defaultName) {
    return button.Type == UiMessageBoardButtonType::None ? defaultName : ToString(button.Type);
}

namespace {
void SetLabel(engine::Text* label, const std::string& text) {
    // A panel whose template has no such label passes null here, which is ignored.
    if (label) label->SetText(text);
}
}  // namespace

// ---- Notification ----------------------------------------------------------------------------

NotificationPopupPanelData::NotificationPopupPanelData(std::string message) : Message(std::move(message)) {
    // The config is read once, at construction, so data that already exists keeps its life time if
    // the config changes.
    const CoreUIConfig* config = CoreUIConfig::TryFromApplication();
    m_lifeTime = config ? config->NotificationLifeTimeSeconds : CoreUIConfig::kDefaultNotificationLifeTimeSeconds;
}

void NotificationPopupPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    SetLabel(m_message, Data() ? Data()->Message : std::string());
    // A countdown left from an earlier Initialize is stopped first, or two routines would advance
    // m_currentTime together.
    StopLifeTime();
    m_currentTime = 0.0f;
    // The flag is set before the start because LifeTime can end without waiting for a frame, for
    // example with no data or a life time of 0. It then clears the flag itself, and the test below
    // keeps the handle of a finished routine from being stored.
    m_lifeTimeRunning = true;
    engine::RoutineHandle handle = StartRoutine(LifeTime());
    if (m_lifeTimeRunning) m_lifeTimeRoutine = handle;
}

void NotificationPopupPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    SetLabel(m_message, Data() ? Data()->Message : std::string());
    // A second notification while one is up restarts the countdown with the new text.
    m_currentTime = 0.0f;
}

void NotificationPopupPanel::DeInitialize() {
    // A panel closed by other means must not get a late InvokeHidePanel from its countdown.
    StopLifeTime();
    UIMessageBoard::DeInitialize();
}

void NotificationPopupPanel::StopLifeTime() {
    if (!m_lifeTimeRunning) return;
    StopRoutine(m_lifeTimeRoutine);
    m_lifeTimeRunning = false;
    m_lifeTimeRoutine = {};
}

engine::Routine NotificationPopupPanel::LifeTime() {
    while (true) {
        // The life time is read again on each round, since UpdatePanel may bring other data. If
        // 1.5 s of 2 s have passed and an update brings a life time of 3 s, the popup stays 3 s
        // from the update.
        const float lifeTime = Data() ? Data()->LifeTime() : 0.0f;
        if (m_currentTime >= lifeTime) break;
        co_await engine::NextFrame{};
        m_currentTime += engine::Time::DeltaTime();
    }
    // The state is cleared before the hide request, so a DeInitialize that follows from it finds
    // nothing running and does not try to stop this routine from within itself.
    m_lifeTimeRunning = false;
    m_lifeTimeRoutine = {};
    InvokeHidePanel();
}

// ---- Confirmation ----------------------------------------------------------------------------

void ConfirmPopupPanel::Awake() {
    // The template's text is saved before Refresh can overwrite it. Awake must run after the
    // template's builder has assigned the label and button fields; with null fields it saves no
    // text and subscribes to no click.
    if (m_buttonName) m_buttonDefaultName = m_buttonName->text();
    if (m_button) m_click = m_button->onClick.SubscribeScoped([this] { OnClick(); });
}

void ConfirmPopupPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    Refresh();
}

void ConfirmPopupPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    Refresh();
}

void ConfirmPopupPanel::Refresh() {
    // Without data the popup keeps the texts it already has.
    if (!Data()) return;
    SetLabel(m_message, Data()->Message);
    SetLabel(m_buttonName, MessageBoardButtonLabel(Data()->Button, m_buttonDefaultName));
}

void ConfirmPopupPanel::OnClick() {
    // The action is taken from the data current at the click and runs before the hide request. A
    // button without an action just closes the popup.
    if (Data() && Data()->Button.Action) Data()->Button.Action();
    InvokeHidePanel();
}

// ---- Dialogue --------------------------------------------------------------------------------

void DialoguePopupPanel::Awake() {
    if (m_confirmButtonName) m_confirmButtonDefaultName = m_confirmButtonName->text();
    if (m_declineButtonName) m_declineButtonDefaultName = m_declineButtonName->text();
    if (m_confirmButton) m_confirmClick = m_confirmButton->onClick.SubscribeScoped([this] { OnConfirmButtonClick(); });
    if (m_declineButton) m_declineClick = m_declineButton->onClick.SubscribeScoped([this] { OnDeclineButtonClick(); });
}

void DialoguePopupPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    // Without data the message and both buttons keep the template's texts.
    if (!Data()) return;
    SetLabel(m_message, Data()->Message);
    SetLabel(m_confirmButtonName, MessageBoardButtonLabel(Data()->ConfirmButton, m_confirmButtonDefaultName));
    SetLabel(m_declineButtonName, MessageBoardButtonLabel(Data()->DeclineButton, m_declineButtonDefaultName));
}

void DialoguePopupPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    // Only the message changes: the buttons keep the labels they were shown with.
    if (Data()) SetLabel(m_message, Data()->Message);
}

void DialoguePopupPanel::OnConfirmButtonClick() {
    if (Data() && Data()->ConfirmButton.Action) Data()->ConfirmButton.Action();
    InvokeHidePanel();
}

void DialoguePopupPanel::OnDeclineButtonClick() {
    if (Data() && Data()->DeclineButton.Action) Data()->DeclineButton.Action();
    InvokeHidePanel();
}

}  // namespace varno
