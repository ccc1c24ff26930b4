/*
 * Tests a per-class instance slot that is kept separately for each engine. A component claims the
 * slot in Awake and gives it up in OnDestroy, and reads go to whichever engine is current.
 * Building an engine makes it current, so the tests switch back with MakeCurrent before they look
 * at the other one.
 */
#include "platform/core/singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/core_fixture.h"
#include "platform/core/engine.h"

namespace vm::test {
namespace {

/// The smallest singleton: claims in Awake, releases in OnDestroy, as the game's do.
class Keeper : public Component {
  public:
    // Being constexpr, this object cannot hold the changing pointer itself; what a read returns
    // depends on the current engine.
    static constexpr Singleton<Keeper> Instance{};
    void Awake() override { Instance.Claim(*this); }
    void OnDestroy() override { Instance.Release(*this); }
};

Keeper* AddKeeper(Engine& engine, const char* name) {
    return engine.CreateGameObject(name)->AddComponent<Keeper>();
}

TEST(SingletonTest, TwoEnginesNeverSeeEachOthersInstance) {
    auto first = std::make_unique<Engine>(CoreOptions());
    Keeper* firsts = AddKeeper(*first, "Keeper");
    auto second = std::make_unique<Engine>(CoreOptions());
    EXPECT_EQ(Keeper::Instance.Get(), nullptr) << "the engine without a keeper has none";
    EXPECT_FALSE(Keeper::Instance);

    Keeper* seconds = AddKeeper(*second, "Keeper");
    EXPECT_EQ(Keeper::Instance.Get(), seconds);
    first->MakeCurrent();
    EXPECT_EQ(Keeper::Instance.Get(), firsts);

    second->MakeCurrent();
    second->Destroy(&seconds->gameObject());
    // Destroy takes effect during the step, so the slot is read only afterwards.
    second->Step();
    EXPECT_EQ(Keeper::Instance.Get(), nullptr);
    first->MakeCurrent();
    EXPECT_EQ(Keeper::Instance.Get(), firsts)
        << "a destroy in one engine leaves the other's instance";

    second.reset();
    EXPECT_EQ(Keeper::Instance.Get(), firsts) << "closing an engine leaves the other's instance";
}

TEST(SingletonTest, AnInstanceGoesToTheEngineThatOwnsIt) {
    auto first = std::make_unique<Engine>(CoreOptions());
    auto second = std::make_unique<Engine>(CoreOptions());
    Keeper* firsts = AddKeeper(*first, "Keeper");  // built while the second is current
    // The claim went to the engine that owns the component, not to the current one, so the second
    // engine still reads empty.
    EXPECT_EQ(Keeper::Instance.Get(), nullptr);
    first->MakeCurrent();
    EXPECT_EQ(Keeper::Instance.Get(), firsts);

    second->MakeCurrent();
    // The release, too, must find its engine through the component; going by the current one would
    // leave a dangling pointer in the first.
    first->DestroyImmediate(&firsts->gameObject());  // released while the second is current
    first->MakeCurrent();
    EXPECT_EQ(Keeper::Instance.Get(), nullptr);
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F in one suite.
class SingletonInOneEngineTest : public CoreTest {};

TEST_F(SingletonInOneEngineTest, OnlyTheHeldInstanceClearsIt) {
    Keeper* older = AddKeeper(*engine, "Older");
    Keeper* newer = AddKeeper(*engine, "Newer");
    EXPECT_EQ(Keeper::Instance.Get(), newer) << "the newest awake instance holds the slot";

    // The newer claim already replaced the older one, so this release must compare before it
    // clears.
    engine->Destroy(&older->gameObject());
    engine->Step();
    EXPECT_EQ(Keeper::Instance.Get(), newer) << "an instance no longer held clears nothing";

    engine->Destroy(&newer->gameObject());
    engine->Step();
    EXPECT_EQ(Keeper::Instance.Get(), nullptr);
}

TEST_F(SingletonInOneEngineTest, ReadsLikeAPointer) {
    const Keeper* keeper = AddKeeper(*engine, "Keeper");
    const Keeper* read = Keeper::Instance;
    EXPECT_EQ(read, keeper);
    EXPECT_TRUE(Keeper::Instance == keeper);
    EXPECT_EQ(&*Keeper::Instance, keeper);
    EXPECT_EQ(Keeper::Instance->gameObject().name(), "Keeper");
}

TEST(SingletonNoEngineTest, ReadsEmptyWithoutARunningEngine) {
    // An engine left over from another test would make the read below prove nothing, so stop here
    // if there is one.
    ASSERT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_EQ(Keeper::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace vm::test
