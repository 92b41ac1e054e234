#pragma once
// Scene: a handle to one loaded (or loading) scene. Handles are cheap to copy and stay
// safe after the scene is unloaded: IsValid() then reads false, name and build index stay.
#include <memory>
#include <string>
#include <vector>

namespace varno::engine {

class GameObject;
namespace detail {
struct SceneData;
}

class Scene {
public:
    Scene() = default;
    explicit Scene(std::shared_ptr<detail::SceneData> data) : m_data(std::move(data)) {}

    // True from the load request until the scene is unloaded.
    bool IsValid() const;
    // True once its objects are built, until it is unloaded.
    bool isLoaded() const;
    const std::string& name() const;
    // -1 for a scene registered by name only (and for an invalid handle).
    int buildIndex() const;
    // Unique per load; 0 for an invalid handle.
    int handle() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.m_data == b.m_data; }

private:
    friend class SceneManager;
    std::shared_ptr<detail::SceneData> m_data;
};

}  // namespace varno::engine
