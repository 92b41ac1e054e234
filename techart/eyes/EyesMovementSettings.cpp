/*
 * Fills the settings from JSON in which each key is optional, and registers the type with the
 * global asset factory.
 */
#include "techart/eyes/EyesMovementSettings.h"

#include "engine/assets/ConfigAssetFactory.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno::techart {
namespace {

void ReadCurve(const engine::Json& values, const char* key, engine::Ease& curve) {
    // A missing key leaves the curve as it was.
    if (!values.contains(key)) return;
    const std::string name = values[key].get<std::string>();
    const auto ease = engine::TryParseEase(name);
    // Thrown before `curve` is assigned, though fields read earlier in ReadValues keep their new
    // values.
    if (!ease) throw std::invalid_argument(fmt::format("{}: '{}' is no easing curve", key, name));
    curve = *ease;
}

}  // namespace

void EyesMovementSettings::ReadValues(const engine::Json& values) {
    if (values.contains("startDuration")) startDuration = values["startDuration"].get<float>();
    if (values.contains("movementDuration")) movementDuration = values["movementDuration"].get<float>();
    ReadCurve(values, "startCurve", startCurve);
    ReadCurve(values, "movementCurve", movementCurve);
}

void EyesMovementSettings::Register() {
    engine::ConfigAssetFactory::Global().Register<EyesMovementSettings>(TypeName);
}

}  // namespace varno::techart
