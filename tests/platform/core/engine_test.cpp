/*
 * Checks which engine counts as current while several are alive, and how frames turn into game
 * time. A new engine becomes current, and so does one that is told to or that runs a frame. The
 * frame tests read the clock after whole frames and set the time scale in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"

namespace vm::test {
namespace {

TEST(EngineTest, TheCurrentEngineIsNeverOneAlreadyGone) {
    auto first = std::make_unique<Engine>(CoreOptions());
    auto second = std::make_unique<Engine>(CoreOptions());
    EXPECT_EQ(Engine::TryCurrent(), second.get()) << "the newest engine is current";
    first.reset();
    EXPECT_EQ(Engine::TryCurrent(), second.get())
        << "closing another engine leaves the current one";
    second.reset();
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
}

TEST(EngineTest, ClosingTheCurrentEngineHandsOverToTheNewestLeft) {
    auto first = std::make_unique<Engine>(CoreOptions());
    auto second = std::make_unique<Engine>(CoreOptions());
    auto third = std::make_unique<Engine>(CoreOptions());
    // The oldest engine is made current and then closed, so the expected heir is the third by age,
    // not the one that was current before.
    first->MakeCurrent();
    first.reset();
    EXPECT_EQ(Engine::TryCurrent(), third.get());
    third.reset();
    EXPECT_EQ(Engine::TryCurrent(), second.get());
}

TEST(EngineTest, HandlesResolveInTheirOwnEngine) {
    auto first = std::make_unique<Engine>(CoreOptions());
    GameObject* mine = first->CreateGameObject("Mine");
    const Ref<GameObject> ref(mine);
    auto second = std::make_unique<Engine>(CoreOptions());
    first->Step();  // a frame makes its engine current
    EXPECT_EQ(ref.Get(), mine);
}

class FrameTimeTest : public CoreTest {};

TEST_F(FrameTimeTest, FixedStepsFollowScaledTimeAndLongFramesAreCapped) {
    engine->StepFrames(60);
    // A frame lasts 1/60 second, so 60 frames make one second and 50 fixed steps. At half scale
    // the next 60 bring only 25 more.
    EXPECT_EQ(engine->time().fixedStepCount, 50);
    Time::SetTimeScale(0.5f);
    engine->StepFrames(60);
    EXPECT_EQ(engine->time().fixedStepCount, 75);
    // Back to full scale, so that the capped frame adds exactly kMaxFrameTime.
    Time::SetTimeScale(1);
    const double before = engine->time().time;
    engine->RunFrame(5.0f);  // a stall
    EXPECT_NEAR(engine->time().time - before, Time::kMaxFrameTime, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxFrameTime);
}

TEST_F(FrameTimeTest, StepSecondsRunsWholeFramesOfScaledTime) {
    Time::SetTimeScale(2);
    engine->StepSeconds(1.0);
    // At double scale each frame adds 1/30 second, so 30 frames fill the second.
    EXPECT_EQ(engine->time().frameCount, 30);
    EXPECT_NEAR(engine->time().time, 1.0, 1e-4);
}

}  // namespace
}  // namespace vm::test
