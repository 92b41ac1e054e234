#pragma once
// Data models that are created and bound in the application container at start-up without
// an installer naming them. C++ cannot list the classes of a program, so each such class
// is registered explicitly in AutoBindDataModels by the game before the container installs.
#include <functional>
#include <string>
#include <typeindex>

namespace varno::engine {
class DiContainer;
}

namespace varno {

class IAutoBindDataModel {
public:
    virtual ~IAutoBindDataModel() = default;
};

// A registered auto-bound class: its name for messages and how to create and bind it.
struct AutoBindDataModelType {
    std::type_index type;
    std::string name;
    std::function<void(engine::DiContainer&)> bind;
};

}  // namespace varno
