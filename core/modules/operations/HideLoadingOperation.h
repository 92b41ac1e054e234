#pragma once
// HideLoadingOperation: takes the loading panel down once it may go (after its visual, if
// it came up, has stayed up long enough not to flicker).
#include "core/modules/operations/Operation.h"

namespace varno {

class UILoadingAwaiter;
class UIManager;

class HideLoadingOperation : public Operation {
public:
    HideLoadingOperation(UILoadingAwaiter& uiLoadingAwaiter, UIManager& uiManager)
        : m_uiLoadingAwaiter(uiLoadingAwaiter), m_uiManager(uiManager) {}

protected:
    void Start() override;

private:
    UILoadingAwaiter& m_uiLoadingAwaiter;
    UIManager& m_uiManager;
};

}  // namespace varno
