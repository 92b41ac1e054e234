/*
 * Tests particle systems by stepping the engine through frames of a tenth of a second and counting
 * live particles. Most tests start from MakeBurst, adjust the settings and call fx.Play(), which
 * emits a burst at time zero at once; the fixture's own Play(seconds) then lets time pass.
 * Expected counts follow from rate, burst times and lifetime, so a changed frame length would
 * shift them. Later tests look at the particles themselves: repeatable randomness, start shapes,
 * and motion in world space.
 */
#include "RenderTestSupport.h"

#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace render_test {
namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    // A system that waits to be played: no rate, one burst of `burst` at the start of its
    // cycle, particles that live 0.95 s (dead in the tenth frame after their birth).
    ParticleSystem& MakeBurst(int burst, const std::string& name = "fx") {
        GameObject* go = GameObject::Create(name);
        ParticleSystem& fx = go->AddComponent<ParticleSystem>();
        fx.main().playOnAwake = false;
        fx.main().looping = false;
        fx.main().duration = 0.5f;
        // 0.95 falls between the frame ends at 0.9 and 1.0, so small rounding errors in the summed
        // frame time cannot move the death to another frame.
        fx.main().startLifetime = 0.95f;
        fx.emission().rateOverTime = 0.0f;
        fx.emission().bursts = {{0.0f, burst}};
        return fx;
    }
};

TEST_F(ParticleSystemTest, ABurstIsLiveAtOnceAndGoneAfterItsLifetime) {
    ParticleSystem& fx = MakeBurst(20);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 20);
    Play(0.7);  // emission has ended, the particles are still alive: it is still playing
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 20);
    // One second has now passed in total, beyond the 0.95 s lifetime.
    Play(0.3);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsLiveParticlesRunOutAndClearRemovesThem) {
    ParticleSystem& fx = MakeBurst(0);
    fx.main().looping = true;
    fx.emission().rateOverTime = 10.0f;  // one per frame
    // Long enough that the first five particles outlive the whole test.
    fx.main().startLifetime = 100.0f;
    fx.Play();
    Play(0.5);
    EXPECT_EQ(fx.ParticleCount(), 5);
    // Lifetime is fixed when a particle is born, so the five already alive keep their 100 seconds.
    fx.main().startLifetime = 0.95f;  // the next ones are short-lived
    Play(0.5);
    EXPECT_EQ(fx.ParticleCount(), 10);

    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 10);
    Play(1.0);
    // The short-lived five were born between about 0.6 and 1.0 s and are dead by 1.95 s; the clock
    // now stands at 2.0 s.
    EXPECT_EQ(fx.ParticleCount(), 5);  // no new ones; the short-lived ones died
    EXPECT_TRUE(fx.IsAlive());

    fx.Clear();
    EXPECT_EQ(fx.ParticleCount(), 0);
    fx.Play();
    // Clearing as part of the stop leaves nothing alive, and the following half second must not
    // emit either.
    fx.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    Play(0.5);
    EXPECT_EQ(fx.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ClearWhilePlayingKeepsEmitting) {
    ParticleSystem& fx = MakeBurst(0);
    fx.main().looping = true;
    fx.emission().rateOverTime = 10.0f;
    fx.Play();
    Play(0.3);
    fx.Clear();
    EXPECT_EQ(fx.ParticleCount(), 0);
    Play(0.2);
    // 0.2 s at 10 per second gives the two new particles; the three from before the clear do not
    // return.
    EXPECT_EQ(fx.ParticleCount(), 2);
    EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(ParticleSystemTest, ALoopingSystemFiresItsBurstsInEveryCycle) {
    ParticleSystem& fx = MakeBurst(0);
    fx.main().looping = true;
    fx.main().duration = 1.0f;
    fx.main().startLifetime = 100.0f;
    fx.emission().bursts = {{0.0f, 2}, {0.45f, 3}};
    fx.Play();
    EXPECT_EQ(fx.ParticleCount(), 2);
    Play(0.7);
    EXPECT_EQ(fx.ParticleCount(), 5);
    Play(1.0);
    // At 1.7 s the second cycle has fired its bursts at 1.0 and 1.45 s, adding 2 + 3 to the first
    // five.
    EXPECT_EQ(fx.ParticleCount(), 10);
    // One long step crosses two cycle ends and misses nothing.
    fx.Simulate(2.0f);
    // The step runs from 1.7 to 3.7 s and passes bursts at 2.0, 2.45, 3.0 and 3.45 s: 2 + 3 + 2 +
    // 3 = 10 more.
    EXPECT_EQ(fx.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, EmissionBeyondTheMaximumIsDropped) {
    ParticleSystem& fx = MakeBurst(40);
    fx.main().maxParticles = 15;
    fx.Play();
    // The burst asks for 40; 15 fit and the other 25 are lost, not postponed.
    EXPECT_EQ(fx.ParticleCount(), 15);
    fx.main().maxParticles = 10;  // shrinking drops the excess
    // The lower limit is checked after a frame has passed.
    Play(0.1);
    EXPECT_EQ(fx.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, PlayingTwiceDoesNotRestartAndPlayAfterStopStartsANewCycle) {
    ParticleSystem& fx = MakeBurst(4);
    fx.main().startLifetime = 100.0f;
    fx.Play();
    fx.Play();
    EXPECT_EQ(fx.ParticleCount(), 4);
    fx.Stop();
    fx.Play();
    // Stop left the first four alive, and the new cycle fires its burst of four again.
    EXPECT_EQ(fx.ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsInTheFirstFrameWithTheSettingsMadeAfterAdding) {
    GameObject* go = GameObject::Create("splash");
    ParticleSystem& fx = go->AddComponent<ParticleSystem>();
    fx.emission().rateOverTime = 0.0f;
    fx.emission().bursts = {{0.0f, 7}};
    // Adding the component does not start it, which leaves room to change the settings before the
    // first tick.
    EXPECT_FALSE(fx.IsPlaying());
    engine.Tick();
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 7);

    go->SetActive(false);  // disabling stops and clears
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 0);
    go->SetActive(true);   // and enabling again plays again
    // The burst is out again without another tick in between.
    EXPECT_EQ(fx.ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheSystemsBelow) {
    ParticleSystem& parent = MakeBurst(3, "confetti");
    GameObject* child = GameObject::Create("streamers", &parent.transform());
    ParticleSystem& below = child->AddComponent<ParticleSystem>();
    below.main().playOnAwake = false;
    below.emission().rateOverTime = 0.0f;
    below.emission().bursts = {{0.0f, 5}};

    parent.Play();
    EXPECT_EQ(below.ParticleCount(), 5);
    // With false, the call stays on the parent and the child keeps playing.
    parent.Stop(false);
    EXPECT_TRUE(below.IsPlaying());
    // The parent has already stopped, yet the call must still pass on to the child.
    parent.Stop();
    EXPECT_FALSE(below.IsPlaying());
    parent.Clear();
    EXPECT_EQ(below.ParticleCount(), 0);
    parent.Play(false);
    // The child was emptied by the Clear above, so a count of zero shows that Play(false) did not
    // reach it.
    EXPECT_EQ(below.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticlesAndAnotherSeedDoesNot) {
    // Builds a system with random speed, size, colour and direction, so that the seed has an
    // effect on each compared value. The seed is set before Play, because the burst draws its
    // random values at that moment.
    auto run = [this](const std::string& name, std::int32_t seed) {
        ParticleSystem& fx = MakeBurst(10, name);
        fx.SetRandomSeed(seed);
        fx.main().startSpeed = ParticleRange(1.0f, 4.0f);
        fx.main().startSize = ParticleRange(0.1f, 0.3f);
        fx.main().startColor = ParticleColorRange(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
        fx.main().gravityModifier = 0.5f;
        fx.shape().type = ParticleShapeType::Sphere;
        fx.Play();
        return &fx;
    };
    ParticleSystem* a = run("a", 42);
    ParticleSystem* b = run("b", 42);
    ParticleSystem* c = run("c", 43);
    Play(0.5);
    // Half a second is less than the lifetime, so all ten are still there; without this check, two
    // empty lists would count as equal.
    ASSERT_EQ(a->ParticleCount(), 10);
    // Compares exactly, without a tolerance: equal seeds and equal steps must repeat the same
    // arithmetic. The four-iterator form of std::equal also returns false when the lengths differ.
    auto same = [](const ParticleSystem& x, const ParticleSystem& y) {
        return std::equal(x.Particles().begin(), x.Particles().end(), y.Particles().begin(), y.Particles().end(),
                          [](const Particle& p, const Particle& q) {
                              return p.position == q.position && p.velocity == q.velocity && p.size == q.size &&
                                     p.color == q.color;
                          });
    };
    EXPECT_TRUE(same(*a, *b));
    EXPECT_FALSE(same(*a, *c));
}

struct ShapeCase {
    std::string name;
    ParticleShapeType type;
    float angle;
    float radius;
};

// Uses WithParamInterface because ParticleSystemTest already brings in the test base class;
// TestWithParam would add a second one.
class ParticleShapeTest : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

// No frame passes between Play and the checks, so the particles are seen exactly as they were
// emitted, before gravity or movement. Two hundred of them sample the shape widely enough to show
// values outside its limits.
TEST_P(ParticleShapeTest, ParticlesStartInsideTheShapeAndMoveOutOfIt) {
    const ShapeCase& c = GetParam();
    ParticleSystem& fx = MakeBurst(200);
    fx.main().startSpeed = 2.0f;
    fx.shape().type = c.type;
    fx.shape().angle = c.angle;
    fx.shape().radius = c.radius;
    fx.shape().boxSize = {2, 4, 6};
    fx.Play();
    for (const Particle& p : fx.Particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        Vector3 dir = glm::normalize(p.velocity);
        switch (c.type) {
            case ParticleShapeType::Cone:
                EXPECT_EQ(p.position.z, 0.0f);
                EXPECT_LE(glm::length(Vector2(p.position)), c.radius + 1e-5f);
                // The angle is measured from the +Z axis: at 25 degrees the Z part of the unit
                // direction may not fall below cos 25, about 0.906. At 0 degrees it must be 1
                // within the tolerance.
                EXPECT_GE(dir.z, std::cos(glm::radians(c.angle)) - 1e-5f);
                break;
            case ParticleShapeType::Sphere:
                EXPECT_LE(glm::length(p.position), c.radius + 1e-5f);
                // A dot product that is not negative means the particle moves away from the
                // centre, not back through it.
                EXPECT_GE(glm::dot(p.position, dir), -1e-5f);
                break;
            case ParticleShapeType::Box:
                // The limits are half of boxSize {2, 4, 6}, as the box is centred on the emitter.
                EXPECT_LE(std::abs(p.position.x), 1.0f);
                EXPECT_LE(std::abs(p.position.y), 2.0f);
                EXPECT_LE(std::abs(p.position.z), 3.0f);
                EXPECT_EQ(dir, Vector3(0, 0, 1));
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParticleShapeTest,
                         ::testing::Values(ShapeCase{"Cone", ParticleShapeType::Cone, 25.0f, 1.0f},
                                           ShapeCase{"PointCone", ParticleShapeType::Cone, 40.0f, 0.0f},
                                           ShapeCase{"StraightCone", ParticleShapeType::Cone, 0.0f, 2.0f},
                                           ShapeCase{"Sphere", ParticleShapeType::Sphere, 0.0f, 1.5f},
                                           ShapeCase{"Box", ParticleShapeType::Box, 0.0f, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndGravityPullsThemDown) {
    ParticleSystem& fx = MakeBurst(1);
    fx.main().startLifetime = 10.0f;
    fx.main().startSpeed = 0.0f;
    fx.main().gravityModifier = 1.0f;
    fx.main().simulationSpace = ParticleSimulationSpace::World;
    // Without a shape the particle starts exactly at the emitter's position.
    fx.shape().enabled = false;
    fx.transform().SetPosition({5, 0, 0});
    fx.Play();
    EXPECT_EQ(fx.Particles()[0].position, Vector3(5, 0, 0));
    fx.transform().SetPosition({10, 0, 0});
    Play(1.0);
    const Particle& p = fx.Particles()[0];
    // X stays where the particle was born although the emitter has moved to 10.
    EXPECT_NEAR(p.position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-3f);
    // A loose bound, because the distance fallen depends on how the second is cut into frames,
    // while the velocity adds up to the same value either way.
    EXPECT_LT(p.position.y, -4.0f);
}

}  // namespace
}  // namespace render_test
