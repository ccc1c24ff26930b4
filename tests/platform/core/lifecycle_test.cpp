#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

std::vector<std::string>* gJournal = nullptr;

class Recorder : public Component {
public:
    std::string label = "r";
    void Note(const char* hook) {
        if (gJournal) gJournal->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    static void Reflect(FieldList<Recorder>& f) { f.Add("label", &Recorder::label); }
};
VM_REGISTER_COMPONENT(Recorder, Component)

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gJournal = &log;
    }
    void TearDown() override {
        EngineTest::TearDown();
        gJournal = nullptr;
    }
    Recorder* Make(const std::string& label) {
        auto* r = engine->CreateGameObject(label)->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedAndUpdate) {
    Make("a");
    log.clear();  // Awake ran before the label was set
    engine->RunFrame(0.02f);
    const std::vector<std::string> want = {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(log, want);
}

}  // namespace
}  // namespace vm::test
