#include "core/modules/operations/HideLoadingOperation.h"

#include "core/ui/LoadingPanel.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"

namespace varno {

std::shared_ptr<HideLoadingOperation> HideLoadingOperation::Factory::Create() {
    return std::make_shared<HideLoadingOperation>(m_container.Resolve<UILoadingAwaiter>(),
                                                  m_container.Resolve<UIManager>());
}

void HideLoadingOperation::Start() {
    // The awaiter may call back later: keep this operation alive until it has.
    auto self = KeepAlive();
    m_uiLoadingAwaiter.Wait([this, self] {
        m_uiManager.HidePanel<LoadingPanel>();
        Complete(true);
    });
}

}  // namespace varno
