#pragma once
// PanelCommand: base of the commands that carry out the panel manager's requests. A panel
// command starts on the frame after it is executed, and can be canceled: a canceled command
// completes with false at once and never starts.
#include "core/commands/AbstractCommand.h"

#include <memory>
#include <string>

namespace varno {

class UIPanel;

class PanelCommand : public AbstractCommand {
public:
    enum class Kind { Load, Show, Hide, Unload, Update, Change };

    explicit PanelCommand(std::string panelId, UIPanel* panel = nullptr);

    void Execute() override;
    void Cancel();

    UIPanel* Panel() const { return m_panel; }
    const std::string& PanelId() const { return m_panelId; }
    bool Canceled() const { return m_canceled; }
    bool Started() const { return m_started; }
    virtual Kind CommandKind() const = 0;
    std::string ToString() const override;

protected:
    virtual void Start() = 0;
    void Complete(bool result) { OnCompleted(result); }
    void SetPanel(UIPanel* panel) { m_panel = panel; }

private:
    UIPanel* m_panel = nullptr;
    std::string m_panelId;
    bool m_canceled = false;
    bool m_started = false;
};

}  // namespace varno
