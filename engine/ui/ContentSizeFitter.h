#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content asks (the min or preferred
// size of its layout sources, typically the layout group on the same object), so a scroll
// view's content grows with its list.
#include "engine/scene/ChangeStamp.h"
#include "engine/ui/LayoutController.h"

#include <memory>

namespace varno::engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public LayoutController {
public:
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit() const { return m_horizontal; }
    void SetHorizontalFit(FitMode fit) { ChangeStamp::Assign(m_horizontal, fit); }
    FitMode verticalFit() const { return m_vertical; }
    void SetVerticalFit(FitMode fit) { ChangeStamp::Assign(m_vertical, fit); }

    void SetLayout() override;
    int LayoutPass() const override { return 0; }
    bool TracksLayoutInputs() const override { return true; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ContentSizeFitter>(*this); }

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace varno::engine
