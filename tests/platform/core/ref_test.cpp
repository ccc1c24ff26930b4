#include "platform/core/ref.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/core_fixture.h"
#include "platform/core/engine.h"

namespace vm::test {
namespace {

// The first object of each engine takes the same slot and generation, so a handle
// that forgot its engine would resolve to the other engine's object.
class TwoEnginesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        first = std::make_unique<Engine>(CoreOptions());
        firsts = first->CreateGameObject("First");
        second = std::make_unique<Engine>(CoreOptions());
        seconds = second->CreateGameObject("Second");
        ASSERT_EQ(firsts->handle().index, seconds->handle().index);
        ASSERT_EQ(firsts->handle().generation, seconds->handle().generation);
    }
    void TearDown() override {
        second.reset();
        first.reset();
    }
    std::unique_ptr<Engine> first, second;
    GameObject* firsts = nullptr;
    GameObject* seconds = nullptr;
};

TEST_F(TwoEnginesTest, ARefReadsOnlyInTheEngineThatMadeIt) {
    const Ref<GameObject> ref(firsts);
    const Ref<Transform> transform(&firsts->transform());
    second->MakeCurrent();
    EXPECT_EQ(ref.Get(), nullptr) << "another engine's object of the same slot is not this one";
    EXPECT_FALSE(transform);
    EXPECT_FALSE(ref == Ref<GameObject>(seconds));

    first->MakeCurrent();
    EXPECT_EQ(ref.Get(), firsts);
    EXPECT_EQ(transform.Get(), &firsts->transform());
}

}  // namespace
}  // namespace vm::test
