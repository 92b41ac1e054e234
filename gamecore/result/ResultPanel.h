#pragma once
// ResultPanel: the result screen's main panel. It shows animated widgets fed by the
// session's widget records, queue by queue: in each queue the widgets come one after
// another, the next once the one before it has been shown and hidden again. A widget that
// needs a record the session does not hold is left out, and the next one takes its place.
// Hiding the panel (its next button, or the coins widget once the coins have landed) moves
// the result sequence on.
#include "core/ui/UIManager.h"  // complete for the next button widget's handle
#include "core/ui/UiAnimatedWidget.h"
#include "core/ui/UiPanel.h"
#include "core/utils/SubscribersContainer.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultPanelData.h"

#include <vector>

namespace varno::engine {
class RectTransform;
}

namespace varno {

class ResultPanel : public UiPanel<ResultPanelData> {
public:
    static constexpr const char* kFullName = kResultPanelFullName;
    const char* FullName() const override { return kFullName; }

    struct ResultWidgetQueue {
        std::vector<UiAnimatedWidget*> m_resultWidgetItems;
        const std::vector<UiAnimatedWidget*>& ResultWidgetItems() const { return m_resultWidgetItems; }
    };

    // Template settings.
    engine::RectTransform* m_raysRectTransform = nullptr;  // optional decoration
    std::vector<ResultWidgetQueue> m_resultWidgetQueues;

    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;

    // The buttons of every widget the panel carries (see ButtonFieldsOf).
    std::map<std::string, engine::Button*> ButtonFields() const override;

    // The session's record of a widget's type; none for a widget that takes none.
    std::shared_ptr<UIPanelData> RecordFor(const UiAnimatedWidget& widget) const;

protected:
    // The buttons of one widget: the next button, and those of widgets that name theirs (IWidgetButtons).
    virtual void AddWidgetButtons(UiAnimatedWidget& widget, std::map<std::string, engine::Button*>& buttons) const;

private:
    void ShowChain(std::vector<UiAnimatedWidget*> widgets, std::size_t index);

    SubscribersContainer Subscribers;
};

}  // namespace varno
