#pragma once
// VertexIndexes: labels for the vertices of the object's mesh - each vertex's index or one
// of its UV values - with some vertices highlighted, for tools that write them over the
// scene view. Highlighting picks the listed indexes (`Exact`) or every index between the
// first two listed (`Range`, both ends included).
#include "engine/math/Math.h"
#include "techart/debug/ExtendedBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace varno::techart {

namespace engine = varno::engine;

enum class VertexInfo { Index = -1, UV = 0, UV2 = 1, UV3 = 2, UV4 = 3, UV5 = 4, UV6 = 5, UV7 = 6, UV8 = 7 };
enum class SelectMode { Exact = 0, Range = 1 };

struct VertexLabel {
    engine::Vector3 position;  // world space
    std::string text;
    engine::Color color;
};

class VertexIndexes final : public ExtendedBehaviour {
public:
    bool Show = true;
    VertexInfo Info = VertexInfo::Index;
    engine::Color LabelColor{0, 0, 0, 1};
    SelectMode HighlightMode = SelectMode::Exact;
    std::vector<int> HighlightIndexes;
    engine::Color HighlightColor{0, 0, 1, 1};

    bool IsHighlighted(int index) const;
    // Nothing while not shown.
    std::vector<VertexLabel> Labels() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<VertexIndexes>(*this); }
};

}  // namespace varno::techart
