#include "core/ui/LoadPanelCommand.h"

#include "core/addressables/AssetsProvider.h"
#include "engine/scene/ObjectTemplate.h"

namespace varno {

void LoadPanelCommand::Start() {
    auto load = m_assetsProvider.LoadByGuid<engine::ObjectTemplate>(PanelId());
    // A template loaded earlier is there at once. The handler leaves the operation's event
    // once it has run: the template stays loaded long after, and must not keep this command
    // alive with it.
    load.WhenDone([this, self = KeepAlive()](engine::AsyncOperationHandle<engine::ObjectTemplate> done) {
        auto keep = self;
        Complete(done.Status() == engine::AsyncOperationStatus::Succeeded && !Canceled());
    });
}

}  // namespace varno
