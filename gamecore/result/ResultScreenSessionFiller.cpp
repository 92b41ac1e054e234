/*
 * Listens for the session signal and prepares the title, level and money records that the result
 * widgets read. The multiplier comes from the level table, looked up by the player's current level
 * and the stored try count.
 */
#include "gamecore/result/ResultScreenSessionFiller.h"

#include "core/modules/model/User.h"
#include "engine/di/DiContainer.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/LevelMultipliersConfig.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultWidgetData.h"

namespace varno {

ResultScreenSessionFiller::~ResultScreenSessionFiller() = default;

void ResultScreenSessionFiller::Inject(engine::DiContainer& container) {
    Setup(container.Resolve<User>(), container.Resolve<engine::SignalBus>(), container.Resolve<ResultScreenData>(),
          &container.Resolve<LevelMultipliersConfig>());
}

void ResultScreenSessionFiller::Setup(User& user, engine::SignalBus& signals, ResultScreenData& resultScreenData,
                                      const LevelMultipliersConfig* levelMultipliersConfig) {
    UserProfile = &user;
    Signals = &signals;
    ResultData = &resultScreenData;
    LevelMultipliers = levelMultipliersConfig;
    // The callback captures this, so its subscription is kept in a member and ends with the
    // filler.
    m_sessionSubscription = Signals->SubscribeScoped<SessionArgsSignal>(
        [this](const SessionArgsSignal& signal) { OnSessionArgsFill(signal.Session); });
}

void ResultScreenSessionFiller::OnSessionArgsFill(SessionArgs& session) {
    // The lookup comes before the creating call, so a record the level already made keeps its own
    // values.
    if (!session.GetWidgetArgs<ResultTitleWidgetData>())
        session.GetOrCreateWidgetArgs<ResultTitleWidgetData>()->IsWin = session.IsWin;
    const int levelNumber = UserProfile->Data().CurrentLevelNumber;
    if (!session.GetWidgetArgs<ResultLevelWidgetData>())
        session.GetOrCreateWidgetArgs<ResultLevelWidgetData>()->LevelNumber = levelNumber;
    // The table index is zero-based: level 5 looks up index 4. Without a table the factor is 1,
    // which MoneyProfitData does not count as an offer.
    const int multiplier =
        LevelMultipliers ? LevelMultipliers->GetLevelMultiplier(levelNumber - 1, ResultData->ProfitMultiplierTryIndex()) : 1;
    auto money = session.GetOrCreateWidgetArgs<MoneyProfitData>();
    // Unlike the two records above, an existing money record is updated too; its base coins are
    // left alone.
    money->Multiplier = multiplier;
    money->IsWin = session.IsWin;
}

}  // namespace varno
