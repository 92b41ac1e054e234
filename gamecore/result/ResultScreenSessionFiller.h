#pragma once
// ResultScreenSessionFiller: fills the standard widget records of a level's session when
// the level ends (the session signal): the title and level records when the level has not
// made them, and the money record's multiplier offer and outcome. It is made as soon as the
// game-core container is built, so it hears the signal before the level object, which then
// overwrites the title's outcome with its own and sets the coins of the level.
#include "engine/di/SignalBus.h"
#include "engine/runtime/Disposable.h"

namespace varno {

class LevelMultipliersConfig;
class ResultScreenData;
class SessionArgs;
class User;

class ResultScreenSessionFiller {
public:
    ResultScreenSessionFiller() = default;
    virtual ~ResultScreenSessionFiller();
    ResultScreenSessionFiller(const ResultScreenSessionFiller&) = delete;
    ResultScreenSessionFiller& operator=(const ResultScreenSessionFiller&) = delete;

    // Takes the profile, the bus, the result-screen data and the multiplier table, and
    // subscribes to the session signal.
    void Inject(engine::DiContainer& container);
    void Setup(User& user, engine::SignalBus& signals, ResultScreenData& resultScreenData,
               const LevelMultipliersConfig* levelMultipliersConfig);

    virtual void OnSessionArgsFill(SessionArgs& session);

protected:
    User* UserProfile = nullptr;
    engine::SignalBus* Signals = nullptr;
    ResultScreenData* ResultData = nullptr;
    const LevelMultipliersConfig* LevelMultipliers = nullptr;

private:
    engine::Subscription m_sessionSubscription;
};

}  // namespace varno
