/*
 * Gives physics tests a fixed-step engine, helpers that build objects with colliders, and a
 * recorder for trigger events. A test makes objects with Make, Box or Sphere, attaches recorders
 * with Record, advances with Steps and then reads the journal. The fixture owns the journal that
 * all its recorders share, and errors logged during a test make it fail at the end.
 */
#pragma once
// A fixture with an engine of its own whose frames are exactly one physics step long, and a
// behaviour that writes the trigger contacts it hears to a shared journal.
#include "engine/debug/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace physics_test {

using namespace varno::engine;

using Lines = std::vector<std::string>;

struct Journal {
    Lines lines;
    // Matches whole lines, so the text must equal the recorded form exactly.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
};

// Notes "<own object> enter <other object>" and "... exit ...".
class TriggerRecorder : public Behaviour {
public:
    explicit TriggerRecorder(Journal* journal) : m_journal(journal) {}

    // Optional hooks, run after the line is written, so the journal already holds the event when a
    // test reacts to it.
    std::function<void(Collider&)> onEnter, onExit;

protected:
    void OnTriggerEnter(Collider& other) override {
        m_journal->lines.push_back(name() + " enter " + other.name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        m_journal->lines.push_back(name() + " exit " + other.name());
        if (onExit) onExit(other);
    }

private:
    // Borrowed, not owned; it must be valid whenever a contact is reported.
    Journal* m_journal;
};

inline constexpr float kStep = PhysicsSettings::kDefaultFixedDeltaTime;
// The frame length in the clock's own precision, so that RunSeconds(1) is exactly 50 frames.
inline constexpr double kFrame = 0.02;

class PhysicsFixture : public ::testing::Test {
protected:
    // Declared first because the references below are taken from it, and members are initialised
    // in declaration order.
    Engine engine{std::make_unique<SimulatedClock>(kFrame)};
    SceneManager& scenes = engine.Get<SceneManager>();
    PhysicsWorld& world = engine.Get<PhysicsWorld>();
    Journal journal;
    LogCapture log;

    // The first error is only read when the check fails, as the streamed message is not evaluated
    // otherwise; on an empty list the index would be invalid.
    void TearDown() override { EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << log.Lines(LogLevel::Error)[0]; }

    GameObject* Make(const std::string& name, const Vector3& position = Vector3(0.0f)) {
        GameObject* go = GameObject::Create(name);
        // The object is in place before Box or Sphere adds its collider.
        go->transform().SetPosition(position);
        return go;
    }
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false) {
        GameObject* go = Make(name, position);
        go->AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
        return go;
    }
    GameObject* Sphere(const std::string& name, const Vector3& position, float radius, bool trigger = false) {
        GameObject* go = Make(name, position);
        go->AddComponent<SphereCollider>(radius).SetIsTrigger(trigger);
        return go;
    }
    TriggerRecorder& Record(GameObject* go) { return go->AddComponent<TriggerRecorder>(&journal); }
    void Steps(int n) { engine.RunFrames(n); }
};

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace physics_test
