/*
 * Puts one model at a time under a frame, scales it to the border box and centres it there. Both
 * set-up methods first clear the old model, then place the new one at the frame's origin with its
 * rotation, and finish in Fit, which measures the result in world space. Rotation must be set
 * before Fit, since turning a model changes its world box. The frame owns what it shows: the
 * object is destroyed on the next set-up or clear.
 */
#include "core/ui/UI3DObject.h"

#include "core/modules/model/IItemView.h"
#include "core/ui/TransformExtension.h"
#include "engine/debug/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/ObjectTemplate.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace varno {

engine::Bounds UI3DObject::MeasureModel(engine::GameObject& object) {
    engine::Bounds box;
    bool started = false;
    for (auto* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        engine::Bounds world = renderer->bounds();
        if (world.IsEmpty()) continue;
        // The first box is taken as it is, because encapsulating into the default box could draw
        // in space that no renderer covers.
        if (!started) {
            box = world;
            started = true;
        } else {
            box.Encapsulate(world);
        }
    }
    box.extents = glm::abs(box.extents);
    return box;
}

// Removes every child of the frame, not just the model, so nothing else should be parented here.
void UI3DObject::ClearModel() {
    TransformTools::RemoveAllChildren(transform());
    m_model = nullptr;
}

engine::Transform* UI3DObject::Setup(const engine::ObjectTemplate* objectTemplate, bool makeCopy) {
    ClearModel();
    if (!objectTemplate) return m_model.Get();
    // A template is a recipe rather than an object, so showing "the template itself" is one
    // instance the frame owns, the same as a copy.
    (void)makeCopy;
    engine::GameObject* model = engine::Instantiate(*objectTemplate, &transform());
    if (!model) return nullptr;
    engine::Transform& t = model->transform();
    t.SetLocalPosition(engine::Vector3(0.0f));
    // m_EulerAngles is in degrees and is converted to radians for the quaternion.
    t.SetLocalRotation(engine::Quaternion(glm::radians(m_EulerAngles)));
    m_lastRotation = m_EulerAngles;
    if (!Fit(*model, 1.0f, false)) return nullptr;
    return m_model.Get();
}

// Takes over `target`, which must not already be a child of this frame, because ClearModel would
// destroy it first. It is also destroyed when it has nothing to draw, and the result is then null.
engine::Transform* UI3DObject::SetupInstance(engine::GameObject* target, const IItemView* itemView) {
    ClearModel();
    if (!target) return m_model.Get();
    engine::Transform& t = target->transform();
    t.SetParent(&transform(), false);
    // Fit multiplies the current scale, so resetting it to 1 keeps an earlier fit from adding up.
    t.SetLocalScale(engine::Vector3(1.0f));
    t.SetLocalPosition(engine::Vector3(0.0f));
    engine::Vector3 rotation = m_EulerAngles;
    if (itemView && itemView->NeedOverrideRotation()) rotation = itemView->OverrideRotation();
    t.SetLocalRotation(engine::Quaternion(glm::radians(rotation)));
    m_lastRotation = rotation;
    // The item's factor applies on top of the fit: 1 just fills the border on the tightest axis,
    // and 2 makes the model twice that size.
    if (!Fit(*target, itemView ? itemView->MultipleScale() : 1.0f, true)) return nullptr;
    return m_model.Get();
}

bool UI3DObject::Fit(engine::GameObject& model, float extraScale, bool logMissingRenderers) {
    m_modelBounds = MeasureModel(model);
    if (m_modelBounds.IsEmpty()) {
        if (logMissingRenderers) engine::Log::Error("Not found any renderer on {} - so just remove it", model.name());
        model.SetActive(false);
        engine::Destroy(&model);
        m_model = nullptr;
        return false;
    }
    const engine::Matrix4 frameToWorld = transform().localToWorldMatrix();
    // The border is stored in frame space but the model is measured in world space, so it is
    // transformed before the two sizes are compared.
    engine::Bounds border = m_BorderBounds.Transformed(frameToWorld);
    const float scale = TransformTools::Calculate3DObjectScale(m_modelBounds.size(), border.size()) * extraScale;
    engine::Transform& t = model.transform();
    t.SetLocalScale(t.localScale() * scale);
    // Scaling about the frame's position moves the box centre with it; shift the model so
    // that the scaled centre lands on the border's centre.
    const engine::Vector3 framePosition = transform().position();
    // With the frame at x 0, a model centre at x 2 and scale 0.5, the scaled centre is at 1; a
    // border centre at 0 then gives an offset of -1. This relies on the model sitting at the
    // frame's origin, as both set-ups place it.
    const engine::Vector3 scaledCentre = framePosition + (m_modelBounds.center - framePosition) * scale;
    const engine::Vector3 worldOffset = border.center - scaledCentre;
    // The w of 0 leaves the frame's translation out, as the offset is a direction and not a point.
    const engine::Vector3 localOffset = engine::Vector3(glm::inverse(frameToWorld) * engine::Vector4(worldOffset, 0.0f));
    t.SetLocalPosition(t.localPosition() + localOffset);
    // Measured again so that ModelBounds() describes the model as scaled and moved.
    m_modelBounds = MeasureModel(model);
    m_model = &t;
    return true;
}

}  // namespace varno
