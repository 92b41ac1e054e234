#pragma once
// AdPanel: the simulated ad network's screen. While an interstitial or a rewarded video
// plays it covers the game with the ad, its countdown and a close button (closing a video
// before its countdown ends forgoes the reward); while a banner is shown, a strip sits at the
// screen's edge. Both follow the service each frame; the presenter shows and hides the panel.
#include "core/ui/UiPanel.h"

namespace varno {
class SimulatedMediationService;
}

namespace varno::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace varno::engine

namespace zaffle {

struct AdPanelData : varno::UIPanelData {};

class AdPanel : public varno::UiPanel<AdPanelData> {
public:
    static constexpr const char* kFullName = "Content.ZaffleContent.Ads.AdPanel";
    const char* FullName() const override { return kFullName; }

    void Inject(varno::engine::DiContainer& container) override;
    void ShowPanel(bool showInstance) override;
    void UpdatePanel(std::shared_ptr<varno::UIPanelData> data) override;
    void Tick() override { Refresh(); }
    std::map<std::string, varno::engine::Button*> ButtonFields() const override {
        return {{"m_closeButton", m_closeButton}, {"m_adButton", m_adButton}};
    }

    // Brings the screen and the strip in line with the service.
    void Refresh();

    // Template settings.
    varno::engine::GameObject* m_screen = nullptr;
    varno::engine::Text* m_title = nullptr;
    varno::engine::Text* m_countdown = nullptr;
    varno::engine::Image* m_progress = nullptr;
    varno::engine::Button* m_closeButton = nullptr;
    varno::engine::Button* m_adButton = nullptr;
    varno::engine::GameObject* m_bannerTop = nullptr;
    varno::engine::GameObject* m_bannerBottom = nullptr;

    varno::SimulatedMediationService* Service() const { return m_service; }
    void SetService(varno::SimulatedMediationService* service) { m_service = service; }

private:
    varno::SimulatedMediationService* m_service = nullptr;
};

}  // namespace zaffle
