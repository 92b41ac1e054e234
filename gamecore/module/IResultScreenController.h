#pragma once
// What the game-core module asks of the result screen: open it for a finished level
// attempt, with the module's own container.
namespace varno::engine {
class DiContainer;
}

namespace varno {

class SessionArgs;

class IResultScreenController {
public:
    virtual ~IResultScreenController() = default;
    virtual void Show(engine::DiContainer& container, SessionArgs& args) = 0;
};

}  // namespace varno
