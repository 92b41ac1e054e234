#pragma once
// A reference to an object template whose root carries a UIPanel. The panel table names
// panels by it: PanelId is the reference's key as text. The panel class belongs to the UI
// framework; include its header where the reference is loaded or instantiated.
#include "core/addressables/ComponentReference.h"

#include <optional>
#include <string>

namespace varno {

class UIPanel;

class PanelAssetReference : public ComponentReference<UIPanel> {
public:
    using ComponentReference<UIPanel>::ComponentReference;

    // The key when it is valid, none otherwise.
    std::optional<std::string> PanelId() const {
        if (!RuntimeKeyIsValid()) return std::nullopt;
        return RuntimeKey();
    }
};

}  // namespace varno
