#pragma once
// A component base for one persistent object per kind: the first instance renames its
// object after the class, moves it to the scene root, survives scene unloads and becomes
// `Instance`; any later instance destroys its own object.
#include "engine/debug/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"

namespace varno {

template <typename T>
class RootSingletonManager : public engine::Behaviour {
public:
    static T* Instance() { return s_instance; }

protected:
    void Awake() override {
        if (s_instance && s_instance != this) {
            engine::Destroy(&gameObject());
            return;
        }
        gameObject().SetName(engine::ShortTypeName(typeid(T)));
        transform().SetParent(nullptr, true);
        s_instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

// Keeps its object alive across scene unloads from the moment it is first active.
class DontDestroyComponent final : public engine::Behaviour {
protected:
    void Awake() override { engine::DontDestroyOnLoad(&gameObject()); }
};

}  // namespace varno
