#pragma once
// Base of the data handed to a panel when it is shown or updated. Panels that take data
// derive from UiPanel<TData> and convert it on arrival.
namespace varno {

class UIPanelData {
public:
    virtual ~UIPanelData() = default;
};

}  // namespace varno
