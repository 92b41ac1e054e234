/*
 * Describes candy pieces as short lists of scaled primitives with named materials, sized by random
 * draws. Each builder clears the list first, so a caller can reuse one vector. The draws come from
 * the caller's generator, so adding, dropping or reordering one changes everything placed after it
 * for the same seed.
 */
#include "game/scenery/SceneryPieces.h"

#include "game/stick/TemplateValues.h"

#include <string_view>

namespace zaffle::scenery {
namespace {

using engine::PrimitiveType;

float Between(engine::SeededRandom& random, float lo, float hi) { return lo + (hi - lo) * random.Value(); }

const char* OneOf(engine::SeededRandom& random, std::initializer_list<const char*> names) {
    // Range must leave out its upper end, or the index could pass the last name; the list must not
    // be empty.
    const int i = random.Range(0, static_cast<int>(names.size()));
    return *(names.begin() + i);
}

// The returned reference lasts only until the next Add, which may reallocate the vector.
Shape& Add(Shapes& out, PrimitiveType primitive, std::string_view material, const engine::Vector3& position,
           const engine::Vector3& scale) {
    return out.emplace_back(Shape{primitive, NamedMaterial(material), position, scale});
}

}  // namespace

void Lollipop(engine::SeededRandom& random, Shapes& out) {
    out.clear();
    const float h = Between(random, 1.6f, 2.6f);
    // Centre and scale are both half the height, as the cylinder is two units tall: h = 2 spans 0
    // to 2.
    Add(out, PrimitiveType::Cylinder, "CandyCaneWhite", {0, h * 0.5f, 0}, {0.12f, h * 0.5f, 0.12f});
    const float r = Between(random, 0.55f, 0.85f);
    // A flattened ball that swallows the stick's tip: with h = 2 and r = 0.6 its bottom is at
    // 1.82.
    Add(out, PrimitiveType::Sphere, OneOf(random, {"LollipopPink", "LollipopLemon", "LollipopSky"}),
        {0, h + r * 0.7f, 0}, {r * 2.0f, r * 2.0f, r * 0.5f});
}

void Gumdrop(engine::SeededRandom& random, Shapes& out) {
    out.clear();
    const float r = Between(random, 0.4f, 0.8f);
    // Sunk a little for a flat foot: r = 0.8 puts the centre at 0.36 and the bottom at -0.24.
    Add(out, PrimitiveType::Sphere, OneOf(random, {"GumdropMint", "GumdropLilac", "LollipopPink"}),
        {0, r * 0.45f, 0}, {r * 2.0f, r * 1.5f, r * 2.0f});
}

void CandyCane(engine::SeededRandom& random, Shapes& out) {
    out.clear();
    const float h = Between(random, 1.4f, 2.2f);
    Add(out, PrimitiveType::Cylinder, "StickStriped", {0, h * 0.5f, 0}, {0.22f, h * 0.5f, 0.22f});
    // Stored as a transform stores a turn, so the crook lies exactly where it always has.
    Add(out, PrimitiveType::Capsule, "StickStriped", {0.22f, h, 0}, {0.22f, 0.25f, 0.22f}).rotation =
        glm::normalize(engine::EulerDegrees(0, 0, 90));
}

void FlossTree(engine::SeededRandom& random, Shapes& out) {
    out.clear();
    const float h = Between(random, 1.2f, 2.0f);
    Add(out, PrimitiveType::Cylinder, "TreeTrunk", {0, h * 0.5f, 0}, {0.3f, h * 0.5f, 0.3f});
    // Drawn once, so both puffs match.
    const char* colour = OneOf(random, {"CandyStrawberry", "CandyBlueberry", "CandyLemon", "CandyMint"});
    const float r = Between(random, 0.9f, 1.4f);
    Add(out, PrimitiveType::Sphere, colour, {0, h + r * 0.6f, 0}, engine::Vector3(r * 2.0f));
    Add(out, PrimitiveType::Sphere, colour, {r * 0.6f, h + r * 0.2f, 0.1f}, engine::Vector3(r * 1.2f));
}

void Hill(engine::SeededRandom& random, Shapes& out) {
    out.clear();
    const float w = Between(random, 14.0f, 26.0f), h = Between(random, 3.0f, 7.0f);
    // Centred on the ground, so only the upper half shows and the top is at h.
    Add(out, PrimitiveType::Sphere, "HillMint", {0, 0, 0}, {w, h * 2.0f, w * Between(random, 0.6f, 1.0f)});
}

void AnyPiece(engine::SeededRandom& random, Shapes& out) {
    switch (random.Range(0, 4)) {
        case 0: return Lollipop(random, out);
        case 1: return Gumdrop(random, out);
        case 2: return CandyCane(random, out);
        default: return FlossTree(random, out);
    }
}

}  // namespace zaffle::scenery
