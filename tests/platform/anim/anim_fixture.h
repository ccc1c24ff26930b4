#pragma once
// Engines for the animation tests: tests/fixtures/anim is an asset root in front of
// the shared ones, so its controllers are "Controllers/…" as the game's are.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "support/engine_fixture.h"

namespace vm::test {

/// Writes "label.Enter", "label.Update", "label.Exit" into the running test's trace.
class TraceBehaviour : public StateMachineBehaviour {
  public:
    std::string label = "?";
    static std::vector<std::string>* trace;
    void OnStateEnter(Animator&, const StateInfo&) override { Note("Enter"); }
    void OnStateUpdate(Animator&, const StateInfo&) override { Note("Update"); }
    void OnStateExit(Animator&, const StateInfo&) override { Note("Exit"); }
    static void Reflect(FieldList<TraceBehaviour>& f) { f.Add("label", &TraceBehaviour::label); }

  private:
    void Note(const char* hook) {
        if (trace) trace->push_back(label + "." + hook);
    }
};

/// Adds its configured step on every entry; counts its updates.
class CountingBehaviour : public StateMachineBehaviour {
  public:
    int step = 1;
    int total = 0;
    int updates = 0;
    void OnStateEnter(Animator&, const StateInfo&) override { total += step; }
    void OnStateUpdate(Animator&, const StateInfo&) override { ++updates; }
    static void Reflect(FieldList<CountingBehaviour>& f) {
        f.Add("step", &CountingBehaviour::step);
    }
};

inline EngineOptions AnimOptions(float frameTime = 1.0f / 64.0f) {
    EngineOptions options = TestOptions();
    options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "anim");
    // A frame time that is a power of two keeps clip times exact in the assertions.
    options.fixedFrameTime = frameTime;
    return options;
}

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(AnimOptions());
        TraceBehaviour::trace = &trace;
    }
    void TearDown() override {
        TraceBehaviour::trace = nullptr;
        engine.reset();
    }

    /// An animator running a controller given as JSON text; null (test failed) on a parse error.
    Animator* MakeAnimator(const std::string& json, const std::string& name = "Figure") {
        std::string error;
        auto parsed = AnimatorController::Parse(nlohmann::json::parse(json), "Controllers/Inline",
                                                "inline.json", error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return nullptr;
        auto* animator = engine->CreateGameObject(name)->AddComponent<Animator>();
        animator->SetController(ControllerAsset{"Controllers/Inline", parsed});
        return animator;
    }

    Animator* MakeAnimatorFromFile(const std::string& path, const std::string& name = "Figure") {
        auto* animator = engine->CreateGameObject(name)->AddComponent<Animator>();
        EXPECT_TRUE(animator->SetController(path));
        return animator;
    }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> trace;
};

}  // namespace vm::test
