#pragma once
// An engine with 0.1 s frames, an object carrying an Animator, and a component on the same
// object that records the named messages (animation events) it receives.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace anim_test {

using namespace varno::engine;
using Lines = std::vector<std::string>;

inline constexpr double kStep = 0.1;

// Records "name" or "name(argument)" with the frame it arrived in.
class MessageRecorder final : public Behaviour {
public:
    MessageRecorder(Lines* lines, std::vector<std::string> messages) : m_lines(lines), m_messages(std::move(messages)) {}

protected:
    void Awake() override {
        for (const auto& m : m_messages)
            RegisterMessage(m, [this, m](const std::string& argument) {
                m_lines->push_back(fmt::format("{}{}@{}", m, argument.empty() ? "" : "(" + argument + ")",
                                               Time::FrameCount()));
            });
    }

private:
    Lines* m_lines;
    std::vector<std::string> m_messages;
};

class AnimFixture : public ::testing::Test {
protected:
    Lines journal;  // before the engine: tearing the world down may still write to it
    Engine engine{std::make_unique<SimulatedClock>(kStep)};
    SceneManager& scenes = engine.Get<SceneManager>();
    GameObject* object = GameObject::Create("animated");

    Animator& Make(std::shared_ptr<const AnimatorController> controller,
                   const StateBehaviourRegistry& registry = StateBehaviourRegistry::Global()) {
        return object->AddComponent<Animator>(std::move(controller), registry);
    }
    Animator& Make(std::string_view json, const StateBehaviourRegistry& registry = StateBehaviourRegistry::Global()) {
        return Make(ParseAnimatorController(json), registry);
    }
    void Play(double seconds) { engine.RunFrames(static_cast<std::int64_t>(seconds / kStep + 0.5)); }
};

}  // namespace anim_test
