#pragma once
// The loading state as the game-core module sees it: the start-up loading screen stays up
// until the first level is loaded and the loading state is left.
namespace varno {

class ILoadingState {
public:
    virtual ~ILoadingState() = default;
    // False until the loading state has been left.
    virtual bool IsComplete() const = 0;
};

}  // namespace varno
