/*
 * Turns state changes of the running game into one line of text per finished level. TryAttach
 * subscribes to the state machine, and the handlers then fill the members in turn: a level start
 * clears the sublevel list, sublevel starts append ids, and the level end stores the outcome and
 * the coin count. The next menu state prints the line and raises the counter. The m_ended flag
 * links the last two steps, so a menu reached without a finished level prints nothing.
 */
#include "apps/zaffle/play/LevelReport.h"

#include "apps/zaffle/play/PlayHooks.h"
#include "core/modules/model/User.h"
#include "engine/debug/TypeName.h"
#include "engine/di/Context.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/ILevelOrder.h"
#include "gamecore/states/LevelEndState.h"
#include "gamecore/states/LevelStartState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"

#include <fmt/format.h>

#include <cmath>

namespace zaffle::play {

namespace {

std::string Plain(double value) {
    // Whole amounts print as integers, such as 250 for 250.0, while 2.5 keeps its fraction. The
    // size limit keeps the cast within long long and sends infinities to the general format.
    if (std::floor(value) == value && std::fabs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
    return fmt::format("{}", value);
}

}  // namespace

LevelReport::~LevelReport() {
    // A null proxy means nothing was ever subscribed. Otherwise the handlers capture this object
    // and must go before it does, which also means the proxy has to outlive the report.
    if (!m_proxy) return;
    for (auto token : m_tokens) m_proxy->StateEnterSubscribers.Unsubscribe(token);
}

bool LevelReport::TryAttach() {
    // Makes repeated calls harmless: once a proxy is stored, nothing is subscribed a second time.
    if (m_proxy) return true;
    m_proxy = EngineHooks::States();
    if (!m_proxy) return false;
    auto& enter = m_proxy->StateEnterSubscribers;
    m_tokens.push_back(enter.Subscribe<varno::LevelStartState>([this](varno::BaseGameState&) { OnLevelStart(); }));
    m_tokens.push_back(enter.Subscribe<varno::SubLevelStartState>([this](varno::BaseGameState&) { OnSubLevelStart(); }));
    m_tokens.push_back(enter.Subscribe<varno::LevelEndState>([this](varno::BaseGameState&) {
        // Looked up when the level ends rather than when attaching. If no model is bound, the
        // level counts as failed.
        auto* model = varno::engine::ProjectContext::Instance().Container().TryResolve<varno::GameCoreDataModel>();
        OnLevelEnd(model && model->LastSessionData().IsWin);
    }));
    // Subscribed without a state type and filtered by name instead, so a class whose short name
    // merely contains "MenuState" counts as the menu too.
    m_tokens.push_back(enter.Subscribe([this](varno::BaseGameState& state) {
        if (varno::engine::ShortTypeName(typeid(state)).find("MenuState") != std::string::npos) OnMenu();
    }));
    return true;
}

void LevelReport::OnLevelStart() {
    m_sublevels.clear();
    m_ended = false;
    if (auto* user = EngineHooks::Profile()) m_levelNumber = user->Data().CurrentLevelNumber;
}

void LevelReport::OnSubLevelStart() {
    auto* user = EngineHooks::Profile();
    auto* order = varno::engine::ProjectContext::Instance().Container().TryResolve<varno::ILevelOrder>();
    if (user && order) m_sublevels.push_back(order->GetTargetLevelId(*user));
}

void LevelReport::OnLevelEnd(bool win) {
    m_ended = true;
    m_win = win;
    // The baseline for the "paid" figure: whatever the profile gains between here and the menu is
    // reported as the level's payment.
    if (auto* user = EngineHooks::Profile()) m_coinsAtEnd = user->CoinsCount();
}

void LevelReport::OnMenu() {
    if (!m_ended) return;
    // Cleared at once, so going back to the menu again does not report the same level twice.
    m_ended = false;
    double coins = 0.0;
    if (auto* user = EngineHooks::Profile()) coins = user->CoinsCount();
    std::string ids;
    for (const auto& id : m_sublevels) ids += (ids.empty() ? "" : ",") + id;
    // With 100 coins at the level's end and 150 at the menu, the line reads "paid 50 coins 150".
    m_out << fmt::format("level {} {} paid {} coins {} sublevels {}\n", m_levelNumber, m_win ? "win" : "fail",
                         Plain(coins - m_coinsAtEnd), Plain(coins), ids)
          << std::flush;
    ++m_menusAfterLevels;
}

}  // namespace zaffle::play
