// Animator controller files: any text is a controller or an AnimatorControllerError; a
// controller that is taken plays: every trigger fired and bool set, a run of updates (zero,
// short and long steps), and none of it throws or runs away.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        varno::engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    using namespace varno::engine;
    std::shared_ptr<const AnimatorController> controller;
    try {
        controller = ParseAnimatorController(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const AnimatorControllerError&) {
        return 0;
    }
    Engine engine;
    auto* object = GameObject::Create("Animated");
    auto& animator = object->AddComponent<Animator>();
    try {
        animator.SetController(controller);  // state behaviours the file names must exist
    } catch (const AnimatorControllerError&) {
        DestroyImmediate(object);
        return 0;
    }
    const float steps[] = {0.0f, 1.0f / 60.0f, 0.5f, 3.0f, 1.0f / 60.0f};
    for (const float step : steps) {
        for (const auto& parameter : controller->parameters) {
            animator.SetTrigger(parameter.name);
            animator.SetBool(parameter.name, true);
        }
        animator.Update(step);
    }
    DestroyImmediate(object);
    return 0;
}
