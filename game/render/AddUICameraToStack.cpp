/*
 * Attaches the UI camera to a level camera's stack through a routine begun in Start() and detaches
 * it when the component is destroyed. UiCamera() finds the camera and caches it; the routine polls
 * it, while TearDown() works from the cached reference. m_stacked holds the result of the stacking
 * and decides whether destruction has anything to undo.
 */
#include "game/render/AddUICameraToStack.h"

#include "engine/debug/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace zaffle {

std::unique_ptr<engine::Component> AddUICameraToStack::Clone() const {
    auto copy = std::make_unique<AddUICameraToStack>();
    // Only the setting is copied, so a clone starts without a cached camera, unstacked, and does
    // its own search.
    copy->m_cameraWithStack = m_cameraWithStack;
    return copy;
}

engine::Camera* AddUICameraToStack::UiCamera() {
    if (engine::Camera* cached = m_uiCamera.Get()) return cached;
    // The render system lists the enabled cameras, so the per-frame wait never walks the scenes.
    for (engine::Camera* camera : engine::RenderSystem::Of(*this).Cameras()) {
        if (camera->CompareTag(kUiCameraTag) && !camera->IsDestroying()) {
            m_uiCamera = camera;
            return camera;
        }
    }
    return nullptr;
}

void AddUICameraToStack::Start() { StartRoutine(WaitAndStack()); }

engine::Routine AddUICameraToStack::WaitAndStack() {
    while (!UiCamera()) co_await engine::NextFrame{};
    engine::Camera* stackOwner = m_cameraWithStack.Get();
    engine::Camera* ui = UiCamera();
    if (!stackOwner) {
        engine::Log::Error("AddUICameraToStack '{}' has no camera to stack the UI camera on", name());
        co_return;
    }
    ui->SetRenderType(engine::CameraRenderType::Overlay);
    m_stacked = stackOwner->AddToStack(*ui);
}

void AddUICameraToStack::TearDown() {
    // Reads the cache instead of calling UiCamera(), so teardown cannot pick up a camera this
    // component never found.
    engine::Camera* ui = m_uiCamera.Get();
    if (!ui) return;
    if (engine::Camera* owner = m_cameraWithStack.Get()) owner->RemoveFromStack(*ui);
    // Another level's camera may have taken the UI camera on its stack meanwhile.
    for (engine::Camera* camera : engine::RenderSystem::Of(*this).Cameras()) {
        const auto stack = camera->cameraStack();
        if (std::find(stack.begin(), stack.end(), ui) != stack.end()) {
            m_stacked = false;
            return;
        }
    }
    // Reached only when no listed camera still has the UI camera on its stack.
    ui->SetRenderType(engine::CameraRenderType::Base);
    m_stacked = false;
}

void AddUICameraToStack::OnDestroy() {
    if (m_stacked) TearDown();
}

}  // namespace zaffle
