/*
 * Shows the crown for place 1 only and prints the place through the ordinal format at index place
 * minus one.
 */
#include "gamecore/result/LeaderboardPositionWidget.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/result/CompositeFormat.h"

namespace varno {

void LeaderboardPositionWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    if (!Data()) return;
    const int position = Data()->Position;
    if (m_crownImage) m_crownImage->gameObject().SetActive(position == 1);
    if (!m_progressValueTextMeshProUGUI) return;
    // With the default list, place 4 uses index 3, "{0}th"; place 5, zero or a negative place
    // clears the text, so no earlier place lingers.
    const bool hasOrdinal = position >= 1 && position <= static_cast<int>(m_ordinalNumbers.size());
    m_progressValueTextMeshProUGUI->SetText(
        hasOrdinal ? CompositeFormat::Format(m_ordinalNumbers[static_cast<std::size_t>(position - 1)], {position})
                   : std::string());
}

}  // namespace varno
