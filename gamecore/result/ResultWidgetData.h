#pragma once
// The records a level attempt's session carries for the result screen, one per result
// widget type (SessionArgs::GetOrCreateWidgetArgs<T>() makes them on demand). The level
// fills some when it ends, the result-screen filler others, and the result panel shows every
// widget whose record the session holds. Each starts with its default values.
#include "core/ui/UIPanelData.h"

#include <functional>

namespace varno::engine {
struct ObjectTemplate;
}

namespace varno {

class TimerWidget;

// Shown by the title widgets: which of the win and lose headers appears.
struct ResultTitleWidgetData : UIPanelData {
    bool IsWin = false;
};

// Shown by the level widgets.
struct ResultLevelWidgetData : UIPanelData {
    int LevelNumber = 0;
};

// The coins of the level: the base amount and the multiplier offered for it.
struct MoneyProfitData : UIPanelData {
    int Multiplier = 0;
    bool IsWin = false;
    double SoftMoneyProfit = 0.0;  // the base coins

    // Only a multiplier above one is worth offering.
    bool HasMultiplier() const { return Multiplier > 1; }
};

// The lose panel's countdown.
struct TimerWidgetData : UIPanelData {
    float Seconds = 0.0f;
    std::function<void(TimerWidget*)> EventTimerFinished;
};

// A progress bar from one value to another, out of MaxProgress.
struct AccuracyData : UIPanelData {
    float StartProgress = 0.0f;
    float EndProgress = 0.0f;
    float MaxProgress = 0.0f;
    bool IsAnimate = false;
};

// A row of AllStarsCount stars of which the first ActiveStarsCount light up.
struct StarsWidgetData : UIPanelData {
    int AllStarsCount = 0;
    int ActiveStarsCount = 0;
    bool IsAnimate = false;
};

struct TargetParameterWidgetData : UIPanelData {
    float TargetParameterValue = 0.0f;
};

// 1-based place on a leaderboard.
struct LeaderboardPositionData : UIPanelData {
    int Position = 0;
};

// A 3D model to frame on the result screen; the template belongs to the registry that made it.
struct ModelData : UIPanelData {
    const engine::ObjectTemplate* Model3d = nullptr;
};

}  // namespace varno
