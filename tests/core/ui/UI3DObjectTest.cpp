/*
 * Puts box models into a UI3DObject frame and measures the result with MeasureModel. The frame
 * stands at x 10 with a border of 2 by 2 by 2 centred one unit up, so a model placed without
 * regard to the frame's position or to its own pivot would land in the wrong spot.
 */
#include "core/modules/model/IItemView.h"
#include "core/ui/UI3DObject.h"
#include "engine/debug/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

using engine::Vector3;

// A box model of the given size whose pivot sits off its centre.
engine::ObjectTemplate BoxModel(Vector3 size, Vector3 offset) {
    engine::ObjectTemplate t;
    t.name = "BoxModel";
    // Size and offset are captured by value, because the build function runs after BoxModel has
    // returned.
    t.build = [size, offset](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::Create(self.name, parent);
        auto* body = engine::GameObject::Create("Body", &root->transform());
        body->transform().SetLocalPosition(offset);
        body->transform().SetLocalScale(size);
        body->AddComponent<engine::MeshFilter>().SetPrimitive(engine::PrimitiveType::Cube);
        body->AddComponent<engine::MeshRenderer>();
        return root;
    };
    return t;
}

// An item that asks for half scale and a quarter turn around y.
struct View final : IItemView {
    float MultipleScale() const override { return 0.5f; }
    bool NeedOverrideRotation() const override { return true; }
    engine::Vector3 OverrideRotation() const override { return {0, 90, 0}; }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class UI3DObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* object = engine::GameObject::Create("Frame");
        object->transform().SetPosition({10, 0, 0});
        frame = &object->AddComponent<UI3DObject>();
        frame->m_BorderBounds = engine::Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2));
    }
    engine::Engine engine;
    UI3DObject* frame = nullptr;
};

TEST_F(UI3DObjectTest, ModelIsScaledToTheBorderAndCentredInIt) {
    // The axis ratios are 2/4, 2/1 and 2/1; the smallest, 0.5, applies to the whole model, so the
    // box measures 2 by 0.5 by 0.5. Its pivot offset of 3 is undone: the centre lands at x 10,
    // from the frame, and y 1, from the border.
    auto model = BoxModel({4, 1, 1}, {3, 0, 0});
    engine::Transform* shown = frame->Setup(&model, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->localScale().x, 0.5f);  // 4 wide into 2
    engine::Bounds box = UI3DObject::MeasureModel(shown->gameObject());
    ExpectNear(box.center, {10, 1, 0});
    ExpectNear(box.size(), {2, 0.5f, 0.5f});
}

TEST_F(UI3DObjectTest, AnInstanceTakesTheItemsScaleAndRotation) {
    engine::ObjectTemplate model = BoxModel({1, 1, 2}, {0, 0, 0});
    auto* instance = engine::Instantiate(model);
    View view;
    engine::Transform* shown = frame->SetupInstance(instance, &view);
    ASSERT_NE(shown, nullptr);
    ExpectNear(frame->LastRotation(), {0, 90, 0});
    // Turned a quarter, the 2-long side lies along x; fitted to 2, then halved.
    ExpectNear(UI3DObject::MeasureModel(shown->gameObject()).size(), {1, 0.5f, 0.5f});
}

TEST_F(UI3DObjectTest, AnObjectWithoutRenderersIsRemovedWithAnError) {
    engine::LogCapture log;
    auto* empty = engine::GameObject::Create("Empty");
    // The instance is refused with null and switched off within the call, not just left in the
    // scene.
    EXPECT_EQ(frame->SetupInstance(empty, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Not found any renderer on Empty - so just remove it"));
    EXPECT_FALSE(empty->activeSelf());
    // A null template leaves the frame without a model.
    frame->Setup(nullptr, true);
    EXPECT_EQ(frame->Model(), nullptr);
}

}  // namespace
}  // namespace varno
