#include "core/modules/loading/LoadSceneCommand.h"

#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace varno {

void LoadSceneCommand::Execute() {
    auto& scenes = engine::Engine::Current().Get<engine::SceneManager>();
    auto keepAlive = KeepAlive();
    m_loaded = scenes.sceneLoaded.SubscribeScoped([this, keepAlive](engine::Scene, engine::LoadSceneMode) {
        // Withdrawing the subscription releases this handler: work from copies from here on.
        auto hold = keepAlive;
        auto* self = this;
        self->m_loaded.Dispose();
        self->OnCompleted(true);
    });
    scenes.LoadSceneAsync(m_settings.m_name, m_settings.m_mode);
}

}  // namespace varno
