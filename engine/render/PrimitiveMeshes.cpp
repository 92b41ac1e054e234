/*
 * Builds the meshes of the basic shapes in code and hands them out from a cache. Each Make
 * function fills a Builder with vertices and faces and turns it into a Mesh: the round shapes
 * revolve a profile through Lathe, while the cube, plane and quad place their corners directly.
 * PrimitiveMesh builds a shape on its first request and returns that same mesh afterwards. The
 * enum's values index both the name table and the cache, so the order of the enum and of kNames
 * must agree.
 */
#include "engine/render/PrimitiveMeshes.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace varno::engine {
namespace {

constexpr int kSegments = 24;  // around the Y axis
// Should stay even, since each cap of the capsule takes half of it.
constexpr int kRings = 16;     // pole to pole of a sphere

// Collects vertices and triangles; every triangle is wound so that its face normal agrees
// with its vertices' normals, which keeps the winding rule in one place.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    // The three arrays grow together, so the returned index is valid in each of them.
    int Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }

    void Triangle(int a, int b, int c) {
        const auto at = [this](int i) { return positions[static_cast<std::size_t>(i)]; };
        // The cross product's direction is the face normal and its length is twice the area, so
        // one value serves both the collapse test and the winding test.
        Vector3 face = glm::cross(at(b) - at(a), at(c) - at(a));
        if (glm::length(face) < 1e-9f) return;  // collapsed at a pole
        // Only the sign of the dot product matters, so the sum needs no averaging or normalising.
        Vector3 wanted = normals[static_cast<std::size_t>(a)] + normals[static_cast<std::size_t>(b)] +
                         normals[static_cast<std::size_t>(c)];
        // In MakeQuad the corners a, b, c give a face of (0, 0, 1) while the normals sum to (0, 0,
        // -3). The dot product is -3, so the triangle is stored as a, c, b.
        if (glm::dot(face, wanted) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // Corners may run either way round, as Triangle fixes the winding, but they must follow the
    // outline: a-c is the shared diagonal.
    void Quad(int a, int b, int c, int d) {  // a-b-c-d around the quad
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the arrays out, so a builder is good for one mesh.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(0, uvs);
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

struct ProfilePoint {
    float radius;   // distance from the Y axis
    float y;
    // Given apart from the position, so that a point can be shaded as part of a curve or of a
    // straight wall.
    Vector2 normal;  // (outward, up) in the profile's plane
    float v;
};

// Turns a profile (bottom to top) around the Y axis. The seam column is doubled so the
// texture wraps without a jump.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile) {
    // Vertex indices of the ring below and of the ring being made.
    std::vector<int> previous, current;
    for (const ProfilePoint& p : profile) {
        current.clear();
        // Runs to kSegments inclusive, giving 25 vertices: the first and last share a place but
        // have u 0 and u 1.
        for (int s = 0; s <= kSegments; ++s) {
            float u = static_cast<float>(s) / kSegments;
            float angle = u * glm::two_pi<float>();
            Vector3 radial(std::cos(angle), 0.0f, std::sin(angle));
            Vector3 normal = glm::normalize(radial * p.normal.x + Vector3(0, p.normal.y, 0));
            current.push_back(b.Vertex(radial * p.radius + Vector3(0, p.y, 0), normal, {u, p.v}));
        }
        // The first ring has nothing below it to join. At a bottom pole of radius 0 the whole
        // lower ring is one point, so one triangle of each quad collapses and Triangle leaves it
        // out.
        if (!previous.empty())
            for (int s = 0; s < kSegments; ++s)
                b.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
        std::swap(previous, current);
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(Builder& b, float radius, float y, float facing) {
    Vector3 normal(0, facing, 0);
    int centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<int> rim;
    for (int s = 0; s <= kSegments; ++s) {
        float angle = static_cast<float>(s) / kSegments * glm::two_pi<float>();
        float c = std::cos(angle), sn = std::sin(angle);
        // Maps the rim onto the circle of radius 0.5 around the middle of the texture.
        rim.push_back(b.Vertex({c * radius, y, sn * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * sn}));
    }
    for (int s = 0; s < kSegments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
}

// Rings of a half sphere from `fromAngle` to `toAngle` (radians from the bottom pole),
// centred at height `centreY`; v runs from v0 to v1.
void AppendSphereRings(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings, float fromAngle,
                       float toAngle, float v0, float v1) {
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / rings;
        float polar = fromAngle + (toAngle - fromAngle) * t;  // 0 at the bottom pole
        // The pair is a unit vector, so it serves as both the offset from the centre and the
        // normal: angle 0 gives (0, -1), the bottom, and a quarter turn gives (1, 0), the equator.
        float outward = std::sin(polar), up = -std::cos(polar);
        profile.push_back({radius * outward, centreY + radius * up, {outward, up}, v0 + (v1 - v0) * t});
    }
}

std::shared_ptr<Mesh> MakeSphere() {
    Builder b;
    std::vector<ProfilePoint> profile;
    AppendSphereRings(profile, 0.5f, 0.0f, kRings, 0.0f, glm::pi<float>(), 0.0f, 1.0f);
    Lathe(b, profile);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
    Builder b;
    std::vector<ProfilePoint> profile;
    const float half = glm::half_pi<float>();
    // The lower cap comes first because Lathe wants the profile bottom to top. It ends at y -0.5
    // and the upper one starts at y 0.5, both with radius 0.5 and level normals, so the quads
    // Lathe puts between these two rings form the straight side, with v from 0.25 to 0.75.
    AppendSphereRings(profile, 0.5f, -0.5f, kRings / 2, 0.0f, half, 0.0f, 0.25f);
    AppendSphereRings(profile, 0.5f, 0.5f, kRings / 2, half, glm::pi<float>(), 0.75f, 1.0f);
    Lathe(b, profile);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    // Two points with level normals are enough for a straight wall; the discs close its ends.
    Lathe(b, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}});
    Disc(b, 0.5f, 1.0f, 1.0f);
    Disc(b, 0.5f, -1.0f, -1.0f);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    struct Face {
        // right and up are as seen from outside the cube, with +X right, +Y up and +Z forward, so
        // a texture isn't mirrored on any face.
        Vector3 normal, right, up;
    };
    const std::array<Face, 6> faces{{{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                                     {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                     {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                     {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}}};
    // Every face gets four vertices of its own, 24 in all, because a shared corner could hold only
    // one normal. The first face starts at (-0.5, -0.5, -0.5).
    for (const Face& f : faces) {
        Vector3 c = f.normal * 0.5f;
        int a = b.Vertex(c - f.right * 0.5f - f.up * 0.5f, f.normal, {0, 0});
        int bb = b.Vertex(c + f.right * 0.5f - f.up * 0.5f, f.normal, {1, 0});
        int cc = b.Vertex(c + f.right * 0.5f + f.up * 0.5f, f.normal, {1, 1});
        int d = b.Vertex(c - f.right * 0.5f + f.up * 0.5f, f.normal, {0, 1});
        b.Quad(a, bb, cc, d);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    constexpr int cells = 10;
    // 11 × 11 grid points bound 10 × 10 cells, stored row by row along x.
    std::vector<int> index((cells + 1) * (cells + 1));
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            index[z * (cells + 1) + x] = b.Vertex({10.0f * u - 5.0f, 0.0f, 10.0f * v - 5.0f}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int i = z * (cells + 1) + x;
            // For cell 0 the corners are 0, 1, 12 and 11: the near edge, then the far edge
            // backwards, which keeps them in outline order.
            b.Quad(index[i], index[i + 1], index[i + cells + 2], index[i + cells + 1]);
        }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    Vector3 n(0, 0, -1);
    int a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    int bb = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    int c = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    int d = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(a, bb, c, d);
    return b.Build("Quad");
}

// In the order of PrimitiveType: ToString indexes it by the enum's value and TryParsePrimitiveType
// casts the position back.
constexpr std::array<std::string_view, 6> kNames{"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};

}  // namespace

std::string_view ToString(PrimitiveType type) { return kNames[static_cast<std::size_t>(type)]; }

// The match is exact and case-sensitive, so "sphere" gives nullopt.
std::optional<PrimitiveType> TryParsePrimitiveType(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<PrimitiveType>(i);
    return std::nullopt;
}

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
    // Holds a reference to each mesh, so a shape once built outlives the objects that show it.
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    // A reference into the cache, so the assignments below store the new mesh there.
    std::shared_ptr<Mesh>& mesh = cache[static_cast<std::size_t>(type)];
    if (!mesh) {
        switch (type) {
            case PrimitiveType::Sphere: mesh = MakeSphere(); break;
            case PrimitiveType::Capsule: mesh = MakeCapsule(); break;
            case PrimitiveType::Cylinder: mesh = MakeCylinder(); break;
            case PrimitiveType::Cube: mesh = MakeCube(); break;
            case PrimitiveType::Plane: mesh = MakePlane(); break;
            case PrimitiveType::Quad: mesh = MakeQuad(); break;
        }
    }
    return mesh;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(name.empty() ? std::string(ToString(type)) : std::move(name), parent);
    go->AddComponent<MeshFilter>().SetPrimitive(type);
    go->AddComponent<MeshRenderer>();
    return go;
}

}  // namespace varno::engine
