/*
 * Runs particle systems, a lightning bolt and a trail for set lengths of time and checks what is
 * alive or drawn afterwards. Each test sets up its component, steps the engine, then reads counts,
 * points or the vertices put in a batch. The numbers follow from rate, lifetime and duration, with
 * slack where the result depends on how frames fall.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/effect_batch.h"
#include "platform/render/lightning_bolt.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

class EffectsTest : public EngineTest {};

TEST_F(EffectsTest, ALoopingSystemCyclesItsPlaybackTimeAndKeepsEmitting) {
    auto* ps = engine->CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->emissionRate = 60;
    ps->startLifetime = 0.3f;
    engine->StepSeconds(0.4);
    EXPECT_NEAR(ps->time(), 0.4f, 0.02f);
    // At 60 a second with a life of 0.3 s the population levels off near 18, so more than 10 is a
    // loose lower limit.
    EXPECT_GT(ps->particleCount(), 10);
    // That makes 0.6 s in total, 0.1 s into the second cycle of 0.5 s.
    engine->StepSeconds(0.2);
    EXPECT_LT(ps->time(), 0.2f) << "the cycle starts over after its duration";
    EXPECT_TRUE(ps->isPlaying());
    // Lifetime caps the population: about rate × lifetime are alive at once.
    EXPECT_LE(ps->particleCount(), 60 * 0.3f + 2);
}

TEST_F(EffectsTest, AOneShotSystemStopsAndItsParticlesDie) {
    auto* ps = engine->CreateGameObject("Puff")->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    // With no steady emission the burst is the only source, so the count is exactly 25.
    ps->emissionRate = 0;
    ps->burstCount = 25;
    ps->startLifetime = 0.5f;
    engine->Step();
    EXPECT_EQ(ps->particleCount(), 25);
    // Now past the duration of 0.2 s but short of the 0.5 s lifetime: the system has stopped and
    // its time stays at the end, while particles may still be alive.
    engine->StepSeconds(0.3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.2f);
    engine->StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    engine->Step();
    EXPECT_EQ(ps->particleCount(), 25) << "playing again bursts again";
    // Passing true clears the living particles at once, with no step needed.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, ParticlesBlendSizeAndColourOverTheirLife) {
    auto* ps = engine->CreateGameObject("Glow")->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->startSpeed = 0;
    ps->startLifetime = 1;
    // Without randomness the particle lives exactly one second, so half a second is the middle of
    // both colour ramps: red falls from 1 to 0.5 and blue rises from 0 to 0.5.
    ps->randomness = 0;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->Emit(1);
    engine->StepSeconds(0.5);
    EffectBatch batch;
    ps->BuildEffect(batch);
    // One particle is a quad drawn as two triangles, which makes six vertices.
    ASSERT_EQ(batch.additive.size(), 6u);
    EXPECT_NEAR(batch.additive[0].color.r, 0.5f, 0.05f);
    EXPECT_NEAR(batch.additive[0].color.b, 0.5f, 0.05f);
}

TEST_F(EffectsTest, ABoltJoinsItsEndsAndChangesShape) {
    GameObject* a = engine->CreateGameObject("A");
    GameObject* b = engine->CreateGameObject("B");
    b->transform().SetPosition({6, 0, 0});
    auto* bolt = engine->CreateGameObject("Bolt")->AddComponent<LightningBolt>();
    bolt->source = a;
    bolt->target = b;
    engine->Step();
    ASSERT_GE(bolt->points().size(), 3u);
    // The ends stay fixed on the two objects, so only the points between them may move when the
    // shape changes.
    EXPECT_LT(glm::length(bolt->points().front() - Vec3(0)), 1e-4f);
    EXPECT_LT(glm::length(bolt->points().back() - Vec3(6, 0, 0)), 1e-4f);
    const std::vector<Vec3> first = bolt->points();
    engine->StepSeconds(0.2);
    EXPECT_NE(bolt->points(), first) << "the bolt is re-drawn at random";
    // A bolt needs both ends active: losing one clears its points instead of leaving the last
    // shape hanging.
    b->SetActive(false);
    engine->Step();
    EXPECT_FALSE(bolt->connected());
    EXPECT_TRUE(bolt->points().empty());
}

TEST_F(EffectsTest, ATrailFollowsAndForgetsOldPoints) {
    GameObject* o = engine->CreateGameObject("Comet");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    // Thirty frames are twice the trail's length in time, so old points must already be dropping
    // off while new ones are added.
    for (int i = 0; i < 30; ++i) {
        o->transform().SetPosition({i * 0.5f, 0, 0});
        engine->Step();
    }
    // 0.25 s at 60 frames a second keeps about 15 points.
    EXPECT_GE(trail->positionCount(), 13);
    EXPECT_LE(trail->positionCount(), 17);
    // Longer than the 0.25 s a point lasts, so all the points laid while moving have expired.
    engine->StepSeconds(0.5);
    EXPECT_EQ(trail->positionCount(), 1) << "a resting trail shrinks to its head";
}

}  // namespace
}  // namespace vm::test
