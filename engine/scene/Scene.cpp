/*
 * Answers questions about a scene from the SceneData it shares with the manager, with a neutral
 * value when the handle holds no data.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/detail/SceneData.h"

namespace varno::engine {

bool Scene::IsValid() const { return m_data && m_data->state != detail::SceneData::State::Unloaded; }

bool Scene::isLoaded() const { return m_data && m_data->state == detail::SceneData::State::Loaded; }

const std::string& Scene::name() const {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string none;
    return m_data ? m_data->name : none;
}

int Scene::buildIndex() const { return m_data ? m_data->buildIndex : -1; }

int Scene::handle() const { return m_data ? m_data->handle : 0; }

int Scene::rootCount() const { return m_data ? static_cast<int>(m_data->roots.size()) : 0; }

// A snapshot of non-owning pointers: the scene keeps ownership, and later changes to its roots do
// not show in the list.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (!m_data) return roots;
    roots.reserve(m_data->roots.size());
    for (const auto& root : m_data->roots) roots.push_back(root.get());
    return roots;
}

}  // namespace varno::engine
