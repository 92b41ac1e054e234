#pragma once
// SizePlatform: on the root of every platform template. The platform's length is the sum
// of the z scales of the segments (direct children of m_parentModel) that are themselves
// active; inactive segments add nothing.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace zaffle {

namespace engine = varno::engine;

class SizePlatform final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_parentModel;

    float LengthPlatform() const {
        const engine::Transform* model = m_parentModel.Get();
        if (!model) return 0.0f;
        float length = 0.0f;
        for (int i = 0; i < model->childCount(); ++i) {
            const engine::Transform& segment = model->GetChild(i);
            if (segment.gameObject().activeSelf()) length += segment.localScale().z;
        }
        return length;
    }
};

}  // namespace zaffle
