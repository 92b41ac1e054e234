/*
 * Builds the label list from scratch on each call, taking the text from the channel chosen by Info
 * and the color from IsHighlighted().
 */
#include "techart/debug/VertexIndexes.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace varno::techart {

bool VertexIndexes::IsHighlighted(int index) const {
    if (HighlightMode == SelectMode::Exact)
        return std::find(HighlightIndexes.begin(), HighlightIndexes.end(), index) != HighlightIndexes.end();
    if (HighlightIndexes.size() < 2) return false;
    // The two bounds may be listed in either order: {7, 3} highlights 3 to 7. Entries after the
    // second play no part in this mode.
    const auto [lo, hi] = std::minmax(HighlightIndexes[0], HighlightIndexes[1]);
    return index >= lo && index <= hi;
}

std::vector<VertexLabel> VertexIndexes::Labels() const {
    std::vector<VertexLabel> labels;
    const auto* filter = GetComponent<engine::MeshFilter>();
    const auto mesh = filter ? filter->sharedMesh() : nullptr;
    if (!Show || !mesh) return labels;
    // The enum's values double as channel numbers: UV3 reads channel 2, while Index is -1 and
    // leaves `uvs` null.
    const int channel = static_cast<int>(Info);
    const auto* uvs = channel >= 0 ? &mesh->GetUVs(channel) : nullptr;
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        std::string text;
        // A channel with fewer entries than the mesh has vertices gives "-" for the rest.
        if (!uvs) text = std::to_string(i);
        else if (i < static_cast<int>(uvs->size()))
            text = fmt::format("({:.2f}, {:.2f})", (*uvs)[static_cast<std::size_t>(i)].x, (*uvs)[static_cast<std::size_t>(i)].y);
        else text = "-";
        labels.push_back({transform().TransformPoint(mesh->vertices()[static_cast<std::size_t>(i)]), std::move(text),
                          IsHighlighted(i) ? HighlightColor : LabelColor});
    }
    return labels;
}

}  // namespace varno::techart
