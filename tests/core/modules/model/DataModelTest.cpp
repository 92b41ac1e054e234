#include "ModelTestSupport.h"

#include "core/commands/SequenceCommand.h"
#include "core/modules/model/AutoBindDataModels.h"
#include "core/modules/model/GameDataModel.h"
#include "core/modules/model/User.h"

#include "engine/debug/Log.h"
#include "engine/json/JsonMembers.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varno;
using engine::LogLevel;
using model_test::AppStart;

namespace {

const std::string kUserKey(User::FullName);
const std::string kGameDataKey(GameDataModel::FullName);

// A module's own data model, bound before the profile as module installers do.
struct ModuleRecord final : engine::IJsonSerializable {
    int AlbumIndex = 0;
    void ToJson(engine::Json& out) const override { out["AlbumIndex"] = AlbumIndex; }
    void FromJson(const engine::Json& in) override { engine::ReadMember(in, "AlbumIndex", AlbumIndex); }
};
class ModuleDataModel final : public DataModel<ModuleRecord> {
public:
    static constexpr std::string_view FullName = "Tests.Module.DataModel";
    std::string_view FullClassName() const override { return FullName; }
};

// An auto-bound class that is not a data model.
class AutoBoundService final : public IAutoBindDataModel {
public:
    void Inject(engine::DiContainer&) { ++injections; }
    int injections = 0;
};

std::vector<std::string> Names(const std::vector<DataModel<>*>& models) {
    std::vector<std::string> names;
    for (auto* model : models) names.push_back(model->ToString());
    return names;
}

// The start-up data loading: one load per bound data model, in binding order, in one
// sequence, whose result nobody looks at.
void RunStartUpLoads(engine::DiContainer& container) {
    auto sequence = std::make_shared<SequenceCommand>();
    for (DataModel<>* model : container.ResolveAll<DataModel<>>()) sequence->Add(model->GetLoader());
    sequence->Execute();
    EXPECT_TRUE(sequence->IsCompleted());
}

struct DataModels : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;
    engine::PreferenceStore store;
    AutoBindDataModels registry;
};

}  // namespace

TEST_F(DataModels, BindDataBindsTheSameObjectUnderItsClassAndTheBaseInBindingOrder) {
    registry.Register<GameDataModel>();
    registry.Register<AutoBoundService>();
    registry.Register<GameDataModel>();  // again: once only
    ASSERT_EQ(registry.Types().size(), 2u);
    EXPECT_EQ(registry.Types()[0].name, GameDataModel::FullName);

    AppStart app(store);
    auto& module = app.Bind<ModuleDataModel>();
    auto& user = DataModel<>::BindData<User>(app.container);
    registry.BindAll(app.container);
    app.Install();

    EXPECT_EQ(&app.container.Resolve<User>(), &user);
    EXPECT_EQ(&app.container.Resolve<ModuleDataModel>(), &module);
    EXPECT_EQ(Names(app.container.ResolveAll<DataModel<>>()),
              (std::vector<std::string>{"Tests.Module.DataModel", "Modules.Core.Modules.Scripts.Model.User.User",
                                        "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel"}));
    EXPECT_EQ(app.container.Resolve<AutoBoundService>().injections, 1);

    // Injected: the models make their commands from the container's factories, and Load
    // and Save run them at once.
    EXPECT_TRUE(module.Load()->IsCompleted());
    EXPECT_TRUE(module.JustCreate());
    module.Data().AlbumIndex = 6;
    EXPECT_TRUE(module.Save()->IsCompleted());
    EXPECT_EQ(store.GetString("Tests.Module.DataModel"), "{\n  \"AlbumIndex\": 6\n}");
}

TEST_F(DataModels, AModelUsedBeforeInjectionIsAWiringError) {
    ModuleDataModel loose;
    EXPECT_THROW(loose.Save(), std::logic_error);
    EXPECT_THROW(loose.GetLoader(), std::logic_error);
}

TEST_F(DataModels, ARecordOfAnotherClassIsAnInvalidCastAndChangesNothing) {
    AppStart app(store);
    User& user = app.Bind<User>();
    app.Install();
    ASSERT_EQ(model_test::Run(user.GetLoader()), true);
    user.SetCoinsCount(3);
    const UserModel* before = &user.Data();

    EXPECT_THROW(user.SetPersistence(std::make_unique<ModuleRecord>()), InvalidCastError);
    EXPECT_EQ(&user.Data(), before);
    user.SetCoinsCount(4);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 4.0);  // still following the coins

    ModuleDataModel module;
    EXPECT_THROW(module.SetPersistence(std::make_unique<GameData>()), InvalidCastError);
    EXPECT_THROW(module.SetPersistence(nullptr), InvalidCastError);
}

TEST_F(DataModels, ZaffleLevelInfoIsRunTimeOnly) {
    GameDataModel model;
    auto* level = reinterpret_cast<zaffle::ZaffleLevelInfo*>(&model);  // any address: it is only held
    model.SetZaffleLevelInfo(level);
    EXPECT_EQ(model.ZaffleLevelInfo(), level);
    engine::Json json = engine::Json::object();
    model.Persistence().ToJson(json);
    EXPECT_EQ(json.dump(), R"({"FinishPersonIndexes":[]})");
}

// The mend: a failed load in the start-up sequence skips the models after it; they must
// not save their defaults over the good records they never read.
TEST_F(DataModels, ModelsSkippedByAFailedStartUpLoadDoNotOverwriteTheirRecords) {
    registry.Register<GameDataModel>();
    const std::string damaged = "{\"AlbumIndex\": ";
    store.SetString("Tests.Module.DataModel", damaged);
    {
        // An earlier start left a good profile and game data.
        AppStart earlier(store);
        User& user = earlier.Bind<User>();
        GameDataModel& game = earlier.Bind<GameDataModel>();
        earlier.Install();
        ASSERT_EQ(model_test::Run(user.GetLoader()), true);
        ASSERT_EQ(model_test::Run(game.GetLoader()), true);
        user.SetCoinsCount(150);
        user.Data().CurrentLevelNumber = 12;
        user.Save();
        game.Data().FinishPersonIndexes = {3};
        game.Save();
    }
    const std::string goodUser = store.GetString(kUserKey);
    const std::string goodGame = store.GetString(kGameDataKey);

    AppStart app(store);
    auto& module = app.Bind<ModuleDataModel>();
    auto& user = app.Bind<User>();
    registry.BindAll(app.container);
    auto& game = app.container.Resolve<GameDataModel>();
    app.Install();
    RunStartUpLoads(app.container);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error on load Tests.Module.DataModel by key 'Tests.Module.DataModel'"));
    EXPECT_EQ(user.Data().CurrentLevelNumber, 1);  // skipped: still the default
    log.Clear();

    // The game goes on with the defaults, and its saves are refused with a warning.
    user.SetCoinsCount(1);
    user.IncAttemptsCount();
    game.Save();
    EXPECT_EQ(store.GetString(kUserKey), goodUser);
    EXPECT_EQ(store.GetString(kGameDataKey), goodGame);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Not saving Modules.Core.Modules.Scripts.Model.User.User by key "
                                           "'Modules.Core.Modules.Scripts.Model.User.User'"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Not saving Modules.Core.Modules.Scripts.Model.GameData.GameDataModel"), 1);

    // The model whose record was unreadable may save: its text is kept aside.
    module.Data().AlbumIndex = 2;
    module.Save();
    EXPECT_EQ(store.GetString("Tests.Module.DataModel"), "{\n  \"AlbumIndex\": 2\n}");
    EXPECT_EQ(store.GetString("Tests.Module.DataModel.unreadable"), damaged);

    // The next start reads everything the player had.
    AppStart next(store);
    User& restored = next.Bind<User>();
    next.Install();
    ASSERT_EQ(model_test::Run(restored.GetLoader()), true);
    EXPECT_EQ(restored.CoinsCount(), 150.0);
    EXPECT_EQ(restored.Data().CurrentLevelNumber, 12);
}

TEST_F(DataModels, AProfileWhoseRecordWasUnreadableSavesAgainWithTheTextKeptAside) {
    store.SetString(kUserKey, "{\"Items\": 5}");
    AppStart app(store);
    User& user = app.Bind<User>();
    app.Install();
    EXPECT_EQ(model_test::Run(user.GetLoader()), false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is kept as 'Modules.Core.Modules.Scripts.Model.User.User.unreadable'"));

    user.SetCoinsCount(7);
    user.Save();
    EXPECT_NE(store.GetString(kUserKey).find("\"Value\": 7.0"), std::string::npos);
    EXPECT_EQ(store.GetString(kUserKey + ".unreadable"), "{\"Items\": 5}");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Not saving"));
}
