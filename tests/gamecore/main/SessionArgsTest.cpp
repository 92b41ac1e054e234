/*
 * Covers the arguments kept for one play session and the data model that holds them. SessionArgs
 * stores widget records and finds them by type, so the tests add records, look them up by their
 * own or a base type, and clear them. The model test then saves and loads through real storage to
 * show that the session stays outside the stored record.
 */
#include "core/modules/model/BindData.h"
#include "core/storage/Storage.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/main/SessionArgs.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

struct CoinsWidgetArgs : UIPanelData {
    int coins = 0;
};
// Adds no fields; it exists so that a lookup by CoinsWidgetArgs has a derived type to find.
struct MultiplierWidgetArgs : CoinsWidgetArgs {};
struct OtherWidgetArgs : UIPanelData {};

TEST(SessionArgs, GetOrCreateReturnsTheSameRecordUntilCleared) {
    SessionArgs session;
    auto first = session.GetOrCreateWidgetArgs<CoinsWidgetArgs>();
    first->coins = 100;
    EXPECT_EQ(session.GetOrCreateWidgetArgs<CoinsWidgetArgs>(), first);
    EXPECT_EQ(session.WidgetArgs().size(), 1u);

    session.IsWin = true;
    session.RestartsCount = 2;
    session.Clear();
    EXPECT_FALSE(session.IsWin);
    EXPECT_EQ(session.RestartsCount, 0);
    EXPECT_TRUE(session.WidgetArgs().empty());
    EXPECT_EQ(session.GetWidgetArgs<CoinsWidgetArgs>(), nullptr);
    // After Clear a fresh record is made, so the 100 coins written through the first one do not
    // carry over.
    auto second = session.GetOrCreateWidgetArgs<CoinsWidgetArgs>();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->coins, 0);
}

TEST(SessionArgs, ALookUpByABaseTypeFindsTheFirstDerivedRecord) {
    SessionArgs session;
    auto other = session.GetOrCreateWidgetArgs<OtherWidgetArgs>();
    auto multiplier = session.GetOrCreateWidgetArgs<MultiplierWidgetArgs>();
    EXPECT_EQ(session.GetWidgetArgs<CoinsWidgetArgs>(), multiplier);
    // Both records derive from UIPanelData, so the one added first wins; creating them in the
    // other order would change this result.
    EXPECT_EQ(session.GetWidgetArgs<UIPanelData>(), other);
    // A record of the base type is found as the derived record, so none is added.
    EXPECT_EQ(session.GetOrCreateWidgetArgs<CoinsWidgetArgs>(), multiplier);
    EXPECT_EQ(session.WidgetArgs().size(), 2u);
}

TEST(GameCoreDataModel, IsStoredAsAnEmptyObjectAndKeepsOneSession) {
    engine::Engine engine;
    engine::PreferenceStore store;
    Storage storage(store);
    engine::DiContainer container;
    container.Bind<IStorage>().FromInstance(storage);
    container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
    container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    auto& model = BindData<GameCoreDataModel>(container);
    // Bindings are made before installing is finished, and the model is loaded after that.
    container.FinishInstalling();
    model.Load();
    // The address is kept so that the later check can tell the same session object from an equal
    // copy.
    SessionArgs* session = &model.LastSessionData();
    session->IsWin = true;
    model.Save();
    EXPECT_EQ(store.GetString("Varno.GameCore.Main.DataModel", ""), "{}");
    model.Load();
    EXPECT_EQ(&model.LastSessionData(), session);
    EXPECT_TRUE(session->IsWin);  // the session is run-time state, not part of the record
}

}  // namespace
}  // namespace varno
