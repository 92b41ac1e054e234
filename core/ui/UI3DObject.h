#pragma once
// UI3DObject: a frame inside a panel that shows a 3D model. The model is scaled to fit the
// frame's border box (in the frame's local space) and centred in it; the renderer draws it
// with the panel.
//
//   auto* model = frame.Setup(&templates.Get("StickModel"), true);
//   frame.ClearModel();
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace varno::engine {
struct ObjectTemplate;
}

namespace varno {

class IItemView;

class UI3DObject : public engine::Behaviour {
public:
    // Set with the panel: the space the model must fit, in the frame's local space.
    engine::Bounds m_BorderBounds{engine::Vector3(0.0f), engine::Vector3(1.0f)};
    engine::Vector3 m_EulerAngles{0.0f};

    // Shows a new instance of the template (makeCopy) or the template's own object; the
    // model's transform, or none when there is nothing to show.
    engine::Transform* Setup(const engine::ObjectTemplate* objectTemplate, bool makeCopy);
    // Shows an existing object, with the item's own display settings when given.
    engine::Transform* SetupInstance(engine::GameObject* target, const IItemView* itemView);
    void ClearModel();

    engine::Transform* Model() const { return m_model.Get(); }
    const engine::Vector3& LastRotation() const { return m_lastRotation; }
    const engine::Bounds& ModelBounds() const { return m_modelBounds; }

    // The world box around every renderer with a mesh below the object; empty when none.
    static engine::Bounds MeasureModel(engine::GameObject& object);

private:
    // Steps shared by both set-ups once the model sits under the frame; false when it had
    // nothing to draw and was removed.
    bool Fit(engine::GameObject& model, float extraScale, bool logMissingRenderers);

    engine::Ref<engine::Transform> m_model;
    engine::Bounds m_modelBounds;
    engine::Vector3 m_lastRotation{0.0f};
};

}  // namespace varno
