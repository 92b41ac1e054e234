/*
 * Sorts meshes by position into a grid of box-shaped cells and has each cell combine its own.
 * Batch drives the work: it undoes the last result, has Init rebuild the cells and sort the
 * scene's pieces, adds the placed meshes, combines cell by cell, then collects the mesh filters
 * found under patchesRoot. CellBounds and CellHolding share one numbering of `patches`, so the
 * loop order of the first and the index formula of the second must change together.
 */
#include "techart/batching/AreaBatcher.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace varno::techart {
namespace {

// Half-open along each axis, except at the far border of the whole box.
bool CellContains(const engine::Bounds& cell, const engine::Vector3& p, const glm::bvec3& lastCell) {
    // With two cells over x from -5 to 5, a point at x = 0 fails the first cell (0 >= 0) and
    // passes the second; x = 5 still passes the second, because lastCell makes its upper bound
    // inclusive.
    const engine::Vector3 lo = cell.min(), hi = cell.max();
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] < lo[axis]) return false;
        if (lastCell[axis] ? p[axis] > hi[axis] : p[axis] >= hi[axis]) return false;
    }
    return true;
}

}  // namespace

std::string BatchReport::ToString() const {
    return fmt::format("{} cells ({} with pieces), {} pieces into {} patches, {} vertices", cells, cellsWithPieces,
                       pieces, patches, vertices);
}

engine::Transform& AreaBatcher::BatchingRoot() const { return batchingRoot ? *batchingRoot : transform(); }

bool AreaBatcher::InPatches(const engine::Transform& t) const {
    const engine::Transform* root = patchesRoot.Get();
    return root && t.IsChildOf(*root);
}

void AreaBatcher::OnValidate() {
    for (int axis = 0; axis < 3; ++axis) segmentCounts[axis] = std::max(1, segmentCounts[axis]);
    if (!batchingRoot) batchingRoot = &transform();
    if (!patchesRoot) {
        auto* root = engine::GameObject::Create("PatchesRoot", &transform());
        root->transform().SetLocalPosition(engine::Vector3(0.0f));
        root->transform().SetLocalScale(engine::Vector3(1.0f));
        patchesRoot = &root->transform();
    }
    Init();
}

std::vector<engine::Bounds> AreaBatcher::CellBounds() const {
    const glm::ivec3 counts = glm::max(segmentCounts, glm::ivec3(1));
    const engine::Vector3 cellSize = boundingBox / engine::Vector3(counts);
    // Only the root's position enters here, so turning or scaling the root leaves the box as it
    // is. A width of 10 around x = 0 with 2 cells gives cellSize 5, corner -5 and centres at -2.5
    // and 2.5.
    const engine::Vector3 corner = BatchingRoot().position() + center - boundingBox * 0.5f;
    std::vector<engine::Bounds> cells;
    cells.reserve(static_cast<std::size_t>(counts.x) * counts.y * counts.z);
    for (int z = 0; z < counts.z; ++z)
        for (int y = 0; y < counts.y; ++y)
            for (int x = 0; x < counts.x; ++x)
                cells.emplace_back(corner + cellSize * (engine::Vector3(x, y, z) + 0.5f), cellSize);
    return cells;
}

void AreaBatcher::Init() {
    for (PatchBatcher& cell : patches) cell.Dispose();
    patches.clear();
    if (!patchesRoot) OnValidate();
    const std::vector<engine::Bounds> boxes = CellBounds();
    patches.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) patches.emplace_back(std::to_string(i), boxes[i], patchesRoot.Get());

    for (engine::MeshFilter* filter : BatchingRoot().gameObject().GetComponentsInChildren<engine::MeshFilter>()) {
        // By default patchesRoot is a child of this object, which is also the default batching
        // root, so without this test combined meshes would be taken as pieces again.
        if (InPatches(filter->transform())) continue;
        auto* renderer = filter->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        if (PatchBatcher* cell = CellHolding(filter->transform().position())) cell->Add(*renderer);
    }
}

PatchBatcher* AreaBatcher::CellHolding(const engine::Vector3& p) {
    const glm::ivec3 counts = glm::max(segmentCounts, glm::ivec3(1));
    // A list whose length doesn't match the present counts can't be indexed by them, so the point
    // gets no cell.
    if (patches.size() != static_cast<std::size_t>(counts.x) * counts.y * counts.z) return nullptr;
    // The cells are half-open, so at most one holds the point.
    for (int z = 0; z < counts.z; ++z)
        for (int y = 0; y < counts.y; ++y)
            for (int x = 0; x < counts.x; ++x) {
                // With counts 2, 3 and 2, the cell at x 1, y 2, z 1 is 1 + 4 + 6 = 11, the last of
                // 12.
                const int number = x + counts.x * y + counts.x * counts.y * z;
                PatchBatcher& cell = patches[static_cast<std::size_t>(number)];
                if (CellContains(cell.Bounds(), p, {x == counts.x - 1, y == counts.y - 1, z == counts.z - 1}))
                    return &cell;
            }
    return nullptr;
}

void AreaBatcher::Batch() { Batch({}); }

void AreaBatcher::Batch(std::span<const PlacedMesh> placed) {
    // Must come before Init: it switches the pieces of an earlier batch back on, and Init's
    // search, unlike the one in ManualDispose, doesn't ask for inactive objects.
    Dispose();
    Init();
    for (const PlacedMesh& piece : placed)
        if (PatchBatcher* cell = CellHolding(piece.Position())) cell->Add(piece);
    for (PatchBatcher& cell : patches) {
        cell.Batch(settings);
        // The cells hold pointers into `placed`, which the caller may free once this returns.
        cell.ForgetPlaced();
    }
    patchesFilters.clear();
    // Objects that Dispose has just destroyed may still turn up in this search, hence the
    // IsDestroying test.
    if (engine::Transform* root = patchesRoot.Get())
        for (engine::MeshFilter* filter : root->gameObject().GetComponentsInChildren<engine::MeshFilter>(true))
            if (!filter->IsDestroying()) patchesFilters.emplace_back(filter);
}

void AreaBatcher::Dispose() {
    patchesFilters.clear();
    for (PatchBatcher& cell : patches) cell.Dispose();
    patches.clear();
    // Reaches objects under patchesRoot that no cell in `patches` knows about.
    ManualDispose();
}

void AreaBatcher::ManualDispose() {
    if (engine::Transform* root = patchesRoot.Get())
        for (int i = 0; i < root->childCount(); ++i) engine::Destroy(&root->GetChild(i).gameObject());
    for (engine::MeshFilter* filter : BatchingRoot().gameObject().GetComponentsInChildren<engine::MeshFilter>(true))
        if (!InPatches(filter->transform())) filter->gameObject().SetActive(true);
}

BatchReport AreaBatcher::Report() const {
    BatchReport report;
    report.cells = static_cast<int>(patches.size());
    for (const PatchBatcher& cell : patches) {
        if (cell.PieceCount() > 0) ++report.cellsWithPieces;
        for (const PatchMaterialBatcher& material : cell.MaterialPatches()) report.pieces += material.BatchedPieces();
    }
    // A reference whose object is gone gives null and is skipped, so the count can be lower than
    // patchesFilters.size().
    for (const auto& filter : patchesFilters)
        if (const engine::MeshFilter* f = filter.Get()) {
            ++report.patches;
            if (auto mesh = f->sharedMesh()) report.vertices += mesh->vertexCount();
        }
    return report;
}

}  // namespace varno::techart
