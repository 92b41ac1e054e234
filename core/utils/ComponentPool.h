#pragma once
// A reusable pool of components: new members are copies of the prototype's object,
// placed under the prototype's parent. Rented members are active, returned ones inactive.
#include "engine/debug/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace varno {

template <typename T>
class ComponentPool {
public:
    explicit ComponentPool(T& proto) : m_proto(&proto) {}

    // An idle member, or a new copy of the prototype; none when the prototype is gone.
    T* Rent() {
        while (!m_idle.empty()) {
            engine::Ref<T> ref = m_idle.back();
            m_idle.pop_back();
            if (T* member = ref.Get()) {
                member->gameObject().SetActive(true);
                return member;
            }
        }
        T* proto = m_proto.Get();
        if (!proto) return nullptr;
        engine::GameObject* copy = engine::Instantiate(proto->gameObject(), proto->transform().parent());
        T* member = copy ? copy->template GetComponent<T>() : nullptr;
        if (!member) {
            engine::Log::Error("ComponentPool: the copy of '{}' has no pooled component", proto->gameObject().name());
            return nullptr;
        }
        copy->SetActive(true);
        ++m_created;
        return member;
    }

    void Return(T& member) {
        member.gameObject().SetActive(false);
        m_idle.push_back(engine::Ref<T>(&member));
    }

    std::size_t IdleCount() const { return m_idle.size(); }
    std::size_t CreatedCount() const { return m_created; }

private:
    engine::Ref<T> m_proto;
    std::vector<engine::Ref<T>> m_idle;
    std::size_t m_created = 0;
};

}  // namespace varno
