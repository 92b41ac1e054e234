/*
 * Checks how an object template becomes a bound, persistent component. BindPrefab only records the
 * binding; FinishInstalling builds the object, injects the component, lets it wake and makes it
 * available under its own type and the interfaces it lists. The fixture supplies the template and
 * the settings needed during injection. Failures surface at two points: an unknown template name
 * on Install, a template without the component on FinishInstalling.
 */
#include "core/services/installers/PrefabInstaller.h"

#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

using namespace varno;
using namespace varno::engine;
using ::testing::ElementsAre;

namespace {

class IMusic {
public:
    virtual ~IMusic() = default;
    virtual bool Playing() const = 0;
};

class IVolume {
public:
    virtual ~IVolume() = default;
    virtual float Volume() const = 0;
};

struct Settings {
    float volume = 0.5f;
};

// A persistent service that needs the container before it wakes.
class AudioService : public Behaviour, public IMusic, public IVolume {
public:
    using Interfaces = std::tuple<IMusic, IVolume>;
    void Inject(DiContainer& c) override {
        steps.push_back("inject");
        m_settings = &c.Resolve<Settings>();
    }
    bool Playing() const override { return true; }
    // The -1 marks a service that was never injected; it can't be confused with the default 0.5 or
    // the 0.8 bound by the fixture.
    float Volume() const override { return m_settings ? m_settings->volume : -1.0f; }
    std::vector<std::string> steps;

protected:
    void Awake() override { steps.push_back(m_settings ? "awake injected" : "awake bare"); }

private:
    Settings* m_settings = nullptr;
};

class Unrelated : public Behaviour {};

struct PrefabFixture : ::testing::Test {
    // Declared first because the two references below are taken from it; it is also destroyed
    // last, after the container.
    Engine engine;
    SceneManager& scenes = engine.Get<SceneManager>();
    TemplateRegistry& templates = engine.Get<TemplateRegistry>();
    DiContainer container;

    void SetUp() override {
        scenes.RegisterBuildScene("Start", [](Scene&) {});
        scenes.RegisterBuildScene("Game", [](Scene&) {});
        scenes.LoadScene(0);
        container.BindInstance(Settings{0.8f});
        ObjectTemplate audio;
        audio.name = "Audio";
        audio.build = [](const ObjectTemplate&, Transform* parent) {
            GameObject* root = GameObject::Create("Audio", parent);
            // The component sits on a child, so a binding that looked only at the root object
            // would not find it.
            GameObject::Create("Source", &root->transform())->AddComponent<AudioService>();
            return root;
        };
        templates.Register(std::move(audio));
    }
};

}  // namespace

TEST_F(PrefabFixture, BindsTheComponentAndItsInterfacesToOneEagerPersistentInstance) {
    PrefabInstaller::BindPrefab<AudioService>(container, templates.Get("Audio"));
    EXPECT_EQ(GameObject::Find("Audio"), nullptr);  // made when the container finishes
    container.FinishInstalling();
    ASSERT_NE(GameObject::Find("Audio"), nullptr);

    auto& service = container.Resolve<AudioService>();
    EXPECT_EQ(dynamic_cast<AudioService*>(&container.Resolve<IMusic>()), &service);
    EXPECT_EQ(dynamic_cast<AudioService*>(&container.Resolve<IVolume>()), &service);
    EXPECT_THAT(service.steps, ElementsAre("inject", "awake injected"));
    EXPECT_FLOAT_EQ(container.Resolve<IVolume>().Volume(), 0.8f);

    // Changing the scene must neither destroy the service nor create another: the address stays
    // the same and the count stays 1.
    scenes.LoadScene(1);
    EXPECT_EQ(GameObject::Find("Audio/Source")->GetComponent<AudioService>(), &service);
    EXPECT_EQ(scenes.FindObjectsOfType<AudioService>().size(), 1u);
}

TEST_F(PrefabFixture, GenericInstallerBindsItsTemplateWhenInstalled) {
    GameObject* holder = GameObject::Create("Installers");
    auto& installer = holder->AddComponent<PrefabInstallerOf<AudioService>>("Audio");
    container.Install(static_cast<Installer&>(installer));
    container.FinishInstalling();
    EXPECT_TRUE(container.Resolve<IMusic>().Playing());

    // The unknown name is accepted when the component is added; the throw comes from Install,
    // before FinishInstalling is reached.
    auto& unknown = holder->AddComponent<PrefabInstallerOf<AudioService>>("Nowhere");
    DiContainer other;
    EXPECT_THROW(other.Install(static_cast<Installer&>(unknown)), DiException);
}

TEST_F(PrefabFixture, ATemplateWithoutTheComponentIsRejectedAndLeavesNothingBehind) {
    PrefabInstaller::BindPrefab<Unrelated>(container, templates.Get("Audio"));
    EXPECT_THROW(container.FinishInstalling(), DiException);
    // The object must be built before its lack of the component can show, so the failing path also
    // has to remove it.
    EXPECT_EQ(GameObject::Find("Audio"), nullptr);
}
