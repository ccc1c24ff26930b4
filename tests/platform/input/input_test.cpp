/*
 * Tests how queued input events become the state that game code reads during a frame. Tests queue
 * key, mouse, touch and axis events, step the engine, and read the result through the static Input
 * calls or the engine's own input state. Nothing changes until a step, which applies the waiting
 * events together. Press and release marks last one frame, while a touch moves through its phases
 * over several frames, so the number of steps between checks matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/core_fixture.h"
#include "platform/input/input.h"

namespace vm::test {
namespace {

class InputTest : public CoreTest {
  protected:
    InputState& input() { return engine->input(); }
    // The meaning of the id depends on the event type: a finger, a mouse button or an axis. Key
    // events carry the key instead.
    void Queue(InputEvent::Type type, int id = 0, Vec2 at = Vec2(0), KeyCode key = KeyCode::None) {
        input().Queue({type, id, at, key});
    }
    TouchPhase PhaseOf(int finger) {
        const Touch* t = input().FindTouch(finger);
        // An ASSERT cannot be used in a function that returns a value, so a missing finger is
        // reported here and then answered with a phase that no test expects.
        EXPECT_NE(t, nullptr) << "finger " << finger;
        return t ? t->phase : TouchPhase::Canceled;
    }
    using T = InputEvent::Type;
};

TEST_F(InputTest, EventsTakeEffectAtTheStartOfTheNextFrame) {
    Queue(T::KeyDown, 0, Vec2(0), KeyCode::J);
    EXPECT_FALSE(Input::GetKey(KeyCode::J));
    engine->Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::J));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
    engine->Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::J));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::J)) << "down lasts one frame";
    Queue(T::KeyUp, 0, Vec2(0), KeyCode::J);
    engine->Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::J));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::J));
    engine->Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::J));
}

TEST_F(InputTest, AKeyPressedAndReleasedInOneFrameIsSeenAsBoth) {
    Queue(T::KeyDown, 0, Vec2(0), KeyCode::Space);
    Queue(T::KeyUp, 0, Vec2(0), KeyCode::Space);
    engine->Step();
    // Both marks are set although the key ends the frame up, so a quick press is not lost between
    // two frames.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    engine->Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, MouseButtonsReportPressAndReleaseForOneFrame) {
    Queue(T::MouseDown, 1, {10, 20});
    engine->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
    Queue(T::MouseMove, 0, {30, 40});
    engine->Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // A move event changes the position only; the held button stays down.
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
    // Three events for two buttons in one frame: each button keeps its own press and release
    // marks.
    Queue(T::MouseUp, 1, {30, 40});
    Queue(T::MouseDown, 0, {30, 40});
    Queue(T::MouseUp, 0, {30, 40});
    engine->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a click inside one frame";
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A button that never had an event reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

TEST_F(InputTest, ATouchGoesThroughItsPhasesAndIsThenRemoved) {
    Queue(T::TouchDown, 3, {100, 100});
    engine->Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The argument is a place in the list of current touches, not the finger's id, which is 3
    // here.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(PhaseOf(3), TouchPhase::Began);
    engine->Step();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);
    Queue(T::TouchMove, 3, {110, 95});
    Queue(T::TouchMove, 3, {120, 90});
    engine->Step();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
    EXPECT_EQ(input().FindTouch(3)->position, Vec2(120, 90));
    // The delta covers the whole frame, from (100, 100) to (120, 90), not just the last of the two
    // moves, which was (10, -5).
    EXPECT_EQ(input().FindTouch(3)->deltaPosition, Vec2(20, -10));
    engine->Step();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);
    EXPECT_EQ(input().FindTouch(3)->deltaPosition, Vec2(0));
    Queue(T::TouchUp, 3, {120, 90});
    engine->Step();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
    // An ended touch stays readable for one frame so that code can react to the lift, and is
    // removed in the next.
    engine->Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersKeepTheirOwnPhases) {
    Queue(T::TouchDown, 0, {10, 10});
    engine->Step();
    Queue(T::TouchDown, 1, {500, 10});
    Queue(T::TouchMove, 0, {20, 10});
    engine->Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    Queue(T::TouchUp, 0, {20, 10});
    // The first step shows finger 0 as ended and the second removes it, which moves finger 1 to
    // the front of the list.
    engine->Step();
    engine->Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// A tap shorter than a frame (a replay or the automation sends both at once)
// must still begin before it ends, or buttons never see it pressed.
TEST_F(InputTest, ATapInsideOneFrameBeginsThenEnds) {
    Queue(T::TouchDown, 0, {50, 60});
    Queue(T::TouchUp, 0, {50, 60});
    // The release was queued for this same frame but is held back, so the touch ends one step
    // later.
    engine->Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    engine->Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    engine->Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AFingerPutDownAgainAsItLiftsStartsANewTouchNextFrame) {
    Queue(T::TouchDown, 0, {50, 60});
    engine->Step();
    Queue(T::TouchUp, 0, {50, 60});
    Queue(T::TouchDown, 0, {70, 80});
    engine->Step();
    // The same finger id cannot stand for two touches at once, so the new press waits until the
    // ended touch has had its frame.
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    engine->Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(input().FindTouch(0)->position, Vec2(70, 80));
}

TEST_F(InputTest, TheRecorderSeesEachEventOnce) {
    std::vector<InputEvent::Type> recorded;
    // The release of a tap within one frame takes effect a frame late. The recorder must not see
    // it again then, or a replay of the recording would hold an extra event.
    input().onFrameEvents = [&](const std::vector<InputEvent>& events) {
        for (const InputEvent& e : events) recorded.push_back(e.type);
    };
    Queue(T::TouchDown, 0, {50, 60});
    Queue(T::TouchUp, 0, {50, 60});
    engine->StepFrames(3);
    EXPECT_EQ(recorded, (std::vector<InputEvent::Type>{T::TouchDown, T::TouchUp}));
}

TEST_F(InputTest, AxesAreClampedAndEventsRoundTripThroughJson) {
    // For an axis event the id names the axis and x carries its value, here -3, which is cut to
    // -1.
    Queue(T::Axis, 1, {-3, 0});
    engine->Step();
    EXPECT_FLOAT_EQ(Input::GetAxis(1), -1.0f);
    for (const InputEvent& e : {InputEvent{T::KeyDown, 0, Vec2(0), KeyCode::Escape},
                                InputEvent{T::TouchMove, 2, {5, 6}, KeyCode::None},
                                InputEvent{T::Axis, 1, {0.5f, 0}, KeyCode::None}}) {
        const auto back = InputEvent::FromJson(e.ToJson());
        // Stops before the result is read, since a failed parse gives an empty one.
        ASSERT_TRUE(back) << e.ToJson();
        EXPECT_EQ(back->type, e.type);
        EXPECT_EQ(back->id, e.id);
        EXPECT_EQ(back->position, e.position);
        EXPECT_EQ(back->key, e.key);
    }
    // An unknown key name makes the whole event fail to parse, rather than giving an event with no
    // key.
    EXPECT_FALSE(InputEvent::FromJson({{"type", "key_down"}, {"key", "nope"}}));
    EXPECT_EQ(KeyFromName("Esc"), KeyCode::Escape);
}

}  // namespace
}  // namespace vm::test
