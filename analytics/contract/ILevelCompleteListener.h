#pragma once
// Told by the level-complete state about each completed level (the user-acquisition
// milestones listen); optional - nothing is told when none is bound.
namespace varno {

class ILevelCompleteListener {
public:
    virtual ~ILevelCompleteListener() = default;
    // `levelNumber` is the player's current level number (1-based).
    virtual void OnLevelComplete(int levelNumber) = 0;
};

}  // namespace varno
