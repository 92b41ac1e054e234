/*
 * Feeds hand-placed, generated or computed points to the geometry tools. The two mesh tests return
 * without a change when their filter is missing, and otherwise replace its shared mesh; the
 * distribution test only returns points.
 */
#include "techart/geometry/GeometryTestComponents.h"

#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "techart/geometry/Convexer.h"
#include "techart/geometry/EvenSphereDistribution.h"
#include "techart/geometry/Triangulator.h"

namespace varno::techart {

void TriangulationTest::Triangulate() {
    engine::MeshFilter* target = filter.Get();
    if (!target) return;
    std::vector<engine::Vector3> outline;
    // Points go into the filter's local space, where its mesh is defined. Empty references are
    // skipped, so the outline closes over the gap.
    for (const auto& t : transforms)
        if (const engine::Transform* point = t.Get()) outline.push_back(target->transform().InverseTransformPoint(point->position()));
    auto mesh = std::make_shared<engine::Mesh>("Triangulation");
    mesh->SetVertices(outline);
    mesh->SetTriangles(Triangulator::Execute(outline));
    mesh->RecalculateNormals();
    target->SetSharedMesh(mesh);
}

void ConvexerTest::Build() {
    engine::MeshFilter* target = filter.Get();
    if (!target) return;
    std::vector<engine::Vector3> points;
    if (cube) {
        // Each bit of the corner number picks the sign of one axis: corner 5 (binary 101) is (0.5,
        // -0.5, 0.5).
        for (int corner = 0; corner < 8; ++corner)
            points.emplace_back(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
    } else {
        // Draws from the enclosing cube and rejects what falls outside the ball, which keeps the
        // density uniform; roughly half the draws are kept.
        while (static_cast<int>(points.size()) < count) {
            engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                              engine::Random::Range(-1.0f, 1.0f));
            if (glm::dot(p, p) <= 1.0f) points.push_back(p);
        }
    }
    target->SetSharedMesh(Convexer::Execute(points));
}

std::vector<engine::Vector3> DistributionTest::Points() const {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < count; ++i) points.push_back(transform().TransformPoint(EvenSphereDistribution::Calculate(count, i, radius)));
    return points;
}

}  // namespace varno::techart
