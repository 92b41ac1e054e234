#pragma once
// The questions the game states ask of the level order: which level resource to play now
// (the profile's level and sublevel index resolved through the game core's levels
// configuration) and how many sublevels a level has.
#include <string>

namespace varno {

class User;

class ILevelOrder {
public:
    virtual ~ILevelOrder() = default;
    virtual std::string GetTargetLevelId(const User& user) = 0;
    // The number of sublevels of the level entry for a 0-based level index.
    virtual int SubLevelsCount(int levelIndex) = 0;
};

}  // namespace varno
