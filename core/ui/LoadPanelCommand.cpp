#include "core/ui/LoadPanelCommand.h"

#include "core/addressables/AssetsProvider.h"
#include "engine/scene/ObjectTemplate.h"

namespace varno {

void LoadPanelCommand::Start() {
    auto load = m_assetsProvider.LoadByGuid<engine::ObjectTemplate>(PanelId());
    // The handler leaves the operation's event once it has run: the template stays loaded
    // long after, and must not keep this command alive with it.
    auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
    *token = load.Completed().Subscribe(
        [this, self = KeepAlive(), token](engine::AsyncOperationHandle<engine::ObjectTemplate> done) {
            auto keep = self;
            done.Completed().Unsubscribe(*token);
            Complete(done.Status() == engine::AsyncOperationStatus::Succeeded && !Canceled());
        });
}

}  // namespace varno
