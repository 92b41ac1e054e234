#pragma once
// HideLoadingOperation: takes the loading panel down once it may go (after its visual, if
// it came up, has stayed up long enough not to flicker).
#include "core/modules/operations/Operation.h"
#include "engine/di/DiContainer.h"

#include <memory>

namespace varno {

class UILoadingAwaiter;
class UIManager;

class HideLoadingOperation : public Operation {
public:
    // Makes the operation with the awaiter and panel manager of a container.
    class Factory {
    public:
        explicit Factory(engine::DiContainer& container) : m_container(container) {}
        std::shared_ptr<HideLoadingOperation> Create();

    private:
        engine::DiContainer& m_container;
    };

    HideLoadingOperation(UILoadingAwaiter& uiLoadingAwaiter, UIManager& uiManager)
        : m_uiLoadingAwaiter(uiLoadingAwaiter), m_uiManager(uiManager) {}

protected:
    void Start() override;

private:
    UILoadingAwaiter& m_uiLoadingAwaiter;
    UIManager& m_uiManager;
};

}  // namespace varno
