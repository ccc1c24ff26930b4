/*
 * Checks who hears an event and for how long. Listeners are either free functions of the test or
 * tied to an owning component, and an owned subscription is looked up through the current engine
 * at each Invoke. An owner that has been destroyed loses its subscriptions, while one in an engine
 * that is merely not current keeps them and misses the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace vm::test {
namespace {

class Listener : public Component {
  public:
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
};

class EventTest : public CoreTest {
  protected:
    Listener* Make(const char* name) {
        return engine->CreateGameObject(name)->AddComponent<Listener>();
    }
    // Belongs to the test and not to an engine, so it can still be invoked after the engine has
    // been closed.
    Event<int> event;
    std::vector<std::string> calls;
};

TEST_F(EventTest, ListenersRunInSubscriptionOrder) {
    event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(EventTest, ASubscriptionEndsWithItsOwner) {
    Listener* kept = Make("kept");
    Listener* gone = Make("gone");
    event.AddListener(kept, &Listener::Hear);
    event.AddListener(gone, &Listener::Hear);
    event.AddListener(gone, [&](int) { calls.push_back("lambda of gone"); });
    event.Invoke(1);
    engine->Destroy(&gone->gameObject());
    // Destroy leaves the object in place until the frame runs, so the step is needed before the
    // owner is really gone.
    engine->Step();
    event.Invoke(2);  // would touch freed memory if the subscription outlived its owner
    EXPECT_EQ(kept->heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(calls, std::vector<std::string>{"lambda of gone"});
    // Both subscriptions of the destroyed owner are dropped, and only the one of kept is left.
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(EventTest, ASubscriptionOfADestroyedOwnerStaysEndedWhenItsSlotIsReused) {
    Listener* gone = Make("gone");
    event.AddListener(gone, [&](int) { calls.push_back("stale"); });
    engine->DestroyImmediate(&gone->gameObject());
    // New listeners may take over the freed slot; the old subscription must not mistake one of
    // them for its owner.
    for (int i = 0; i < 4; ++i) Make("fresh");
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

// A game-wide event may be fired while a second engine (a picture check, a preview) is
// current: the first engine's listeners are out of reach then, not gone.
TEST_F(EventTest, ListenersOfAnEngineThatIsNotCurrentWaitForIt) {
    Listener* first = Make("first");
    event.AddListener(first, &Listener::Hear);
    {
        // Creating the second engine makes it the current one.
        Engine other(CoreOptions());
        event.Invoke(1);
        EXPECT_TRUE(first->heard.empty()) << "out of reach while the other engine runs";
        EXPECT_EQ(event.listenerCount(), 1u) << "and still subscribed";
        engine->MakeCurrent();
        event.Invoke(2);
        other.MakeCurrent();
    }
    engine->MakeCurrent();
    event.Invoke(3);
    // The call with 1 was missed, not saved up for later.
    EXPECT_EQ(first->heard, (std::vector<int>{2, 3}));
    engine.reset();
    event.Invoke(4);
    EXPECT_EQ(event.listenerCount(), 0u) << "an owner whose engine has gone is gone";
}

TEST_F(EventTest, RemovingListeners) {
    Listener* owner = Make("owner");
    // Without an owner, the returned id is the way to remove this one listener.
    const auto plain = event.AddListener([&](int) { calls.push_back("plain"); });
    event.AddListener(owner, [&](int) { calls.push_back("owned"); });
    event.AddListener([&](int) { calls.push_back("other"); });

    event.RemoveListener(plain);
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "other"}));

    calls.clear();
    event.RemoveListeners(owner);
    event.Invoke(0);
    EXPECT_EQ(calls, std::vector<std::string>{"other"});

    calls.clear();
    event.RemoveAllListeners();
    event.Invoke(0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(EventTest, ChangesMadeDuringAnInvokeApplyFromTheNextOne) {
    // Declared ahead of the first listener, which captures it by reference, and given its value
    // only once the second has been added.
    Event<int>::ListenerId second = 0;
    event.AddListener([&](int) {
        calls.push_back("first");
        event.RemoveListener(second);  // a removed listener is not called any more
        event.AddListener([&](int) { calls.push_back("added"); });
    });
    second = event.AddListener([&](int) { calls.push_back("second"); });
    event.Invoke(0);
    // The second listener is removed before its turn and stays silent, and the added one waits for
    // the next call.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    event.Invoke(0);
    // The first listener adds one more during this call as well, but that one waits in turn, so
    // "added" is heard once. Removing the same id again does nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
}  // namespace vm::test
