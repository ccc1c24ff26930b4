/*
 * Loads the HUD prefab and checks where its elements land on the screen, which of them a point
 * hits, and how queued mouse and touch input turns into pointer events and button clicks. Input
 * goes into the engine's queue and takes effect during later calls to Step, so a test queues,
 * steps and then looks. A PointerLog put on an element writes what reaches it into a list held by
 * the fixture, which tests compare as one ordered sequence. Coordinates are screen pixels with y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/scene/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

/// Writes down every pointer event it gets, as "Name.Event".
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    // Not owned. UiTest::Log points it at the fixture's events; while it is null, Note drops what
    // it gets.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        if (log) log->push_back(gameObject().name() + "." + what);
    }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    // Movement of the latest drag event alone. Each OnDrag overwrites it, so read it right after
    // the step in question.
    Vec2 lastDelta{0};
};

// Works at 800x600, where the canvas scale is 1, so one canvas unit is one pixel and expected
// rectangles can be read either way.
class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->input().screenSize = {800, 600};
        hud = Instantiate(Prefab{"render/Hud"});
        // A fatal failure in SetUp keeps gtest from running the test body, so tests use hud
        // without checking it.
        ASSERT_NE(hud, nullptr);
        ui = engine->GetSystem<UiSystem>();
        // The fixture's "Disabled" image covers the frame; it starts switched off.
        Find("Frame/Disabled")->GetComponent<Image>()->SetEnabled(false);
        engine->Step();
    }
    // Paths are relative to the HUD's root. Inactive objects are found too, which lets a test
    // switch Hidden on. The helpers below use the result unchecked, so the path must exist.
    GameObject* Find(const std::string& path) { return engine->FindObjectByPath("Hud/" + path); }
    Rect ScreenRect(const std::string& path) {
        return Find(path)->GetComponent<RectTransform>()->screenRect();
    }
    // Keeps the order of RaycastAll, topmost first, so a comparison checks stacking as well as
    // membership.
    std::vector<std::string> HitNames(Vec2 p) {
        std::vector<std::string> names;
        for (Graphic* g : ui->RaycastAll(p)) names.push_back(g->gameObject().name());
        return names;
    }
    PointerLog* Log(const std::string& path) {
        auto* l = Find(path)->AddComponent<PointerLog>();
        l->log = &events;
        return l;
    }
    // Only stores the event; nothing reaches the UI before a Step. The id tells fingers apart, so
    // the down, move and up of one gesture must share it.
    void Queue(InputEvent::Type type, int id, Vec2 p) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.position = p;
        engine->input().Queue(e);
    }
    GameObject* hud = nullptr;
    UiSystem* ui = nullptr;
    std::vector<std::string> events;
};

TEST_F(UiTest, NestedAnchorsPlaceChildrenInsideTheirParents) {
    // The frame is inset by 50 on each side of the 800x600 screen.
    EXPECT_EQ(ScreenRect("Frame"), (Rect{{50, 50}, {750, 550}}));
    // Top-right corner of the frame, pivot at its own top-right, pulled in by (10, 20).
    EXPECT_EQ(ScreenRect("Frame/Corner"), (Rect{{660, 490}, {740, 530}}));
    EXPECT_EQ(ScreenRect("Stick"), (Rect{{0, 0}, {40, 40}}));
}

TEST_F(UiTest, CanvasScalesFromItsReferenceResolution) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width and 1 the height, measured against 800x600. Halfway between, the
    // two ratios are multiplied, not averaged: 1600x300 gives ratios 2 and 0.5, whose geometric
    // mean is 1, where a plain average would give 1.25.
    const Case cases[] = {
        {{800, 600}, 0, 1},  {{1600, 1200}, 0, 2},   {{1600, 600}, 0, 2},
        {{1600, 600}, 1, 1}, {{1600, 300}, 0.5f, 1}, {{400, 300}, 0.5f, 0.5f},
    };
    auto* canvas = hud->GetComponent<Canvas>();
    for (const Case& c : cases) {
        engine->input().screenSize = c.screen;
        canvas->matchWidthOrHeight = c.match;
        // No Step comes between the change of screen size and this read, so the factor has to
        // follow the current size at once.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    engine->input().screenSize = {1600, 1200};
    canvas->matchWidthOrHeight = 0;
    // Twice the rectangle (660, 490)-(740, 530) of the unscaled screen: offsets and sizes scale
    // along with the anchors.
    EXPECT_EQ(ScreenRect("Frame/Corner"), (Rect{{1320, 980}, {1480, 1060}}));
}

TEST_F(UiTest, HitTestingListsTopmostFirstAndSkipsHiddenDisabledAndNonTargets) {
    // Hidden, Disabled and Label all cover the whole frame above Corner and Cover.
    EXPECT_EQ(HitNames({720, 510}), (std::vector<std::string>{"Cover", "Corner", "Frame"}));
    // Still inside Corner, which spans x 660 to 740, but left of Cover.
    EXPECT_EQ(HitNames({680, 510}), (std::vector<std::string>{"Corner", "Frame"}));
    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"Frame"}));
    // The frame begins at x = 50, so this point meets no graphic and the list is empty.
    EXPECT_TRUE(HitNames({20, 300}).empty());

    // A switched-off component and an inactive object are two separate reasons to be skipped, so
    // each is lifted on its own. Label covers this point as well and stays out of both lists.
    Find("Frame/Disabled")->GetComponent<Image>()->SetEnabled(true);
    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"Disabled", "Frame"}));
    Find("Frame/Hidden")->SetActive(true);
    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"Disabled", "Hidden", "Frame"}));
}

TEST_F(UiTest, ScreenToLocalIsRelativeToThePivot) {
    struct Case {
        Vec2 pivot;
        Vec2 screen;
        Vec2 local;
    };
    // Stick spans (0,0)-(40,40) with a corner pivot; moving the pivot moves the origin.
    const Case cases[] = {
        {{0, 0}, {10, 30}, {10, 30}},
        {{0.5f, 0.5f}, {10, 30}, {-10, 10}},
        {{1, 1}, {10, 30}, {-30, -10}},
    };
    auto* rt = Find("Stick")->GetComponent<RectTransform>();
    for (const Case& c : cases) {
        // With the pivot at (0.5, 0.5) the origin sits at (20, 20), so the screen point (10, 30)
        // becomes (-10, 10).
        rt->pivot = c.pivot;
        // Keep the rectangle where it was: the anchored position follows the pivot.
        rt->anchoredPosition = c.pivot * Vec2(40);
        Vec2 local{0};
        ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, c.screen, &local));
        EXPECT_NEAR(local.x, c.local.x, 1e-4f) << "pivot " << c.pivot.x;
        EXPECT_NEAR(local.y, c.local.y, 1e-4f) << "pivot " << c.pivot.x;
    }
    engine->input().screenSize = {1600, 1200};  // scale 2: screen pixels halve into canvas units
    // The loop left the pivot at (1, 1); back at the corner, the expected result is simply half
    // the screen point.
    rt->pivot = {0, 0};
    rt->anchoredPosition = {0, 0};
    Vec2 local{0};
    RectTransform::ScreenPointToLocalPointInRectangle(*rt, {20, 60}, &local);
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, 30, 1e-4f);
}

TEST_F(UiTest, ATouchDragRunsTheDragSequenceWithoutAClick) {
    Log("Stick");
    Queue(InputEvent::Type::TouchDown, 0, {20, 20});
    engine->Step();
    Queue(InputEvent::Type::TouchMove, 0, {24, 20});  // under the drag threshold
    engine->Step();
    // Far enough to start the drag: this one move gives both BeginDrag and the first Drag. The
    // point is already outside the 40 pixel Stick, which keeps getting the events because the
    // press began on it.
    Queue(InputEvent::Type::TouchMove, 0, {60, 50});
    engine->Step();
    Queue(InputEvent::Type::TouchMove, 0, {90, 60});
    engine->Step();
    Queue(InputEvent::Type::TouchUp, 0, {90, 60});
    engine->Step();
    // Up comes before EndDrag, and there is no Click although the finger went down and up on the
    // same drag target.
    const std::vector<std::string> want = {"Stick.Down", "Stick.BeginDrag", "Stick.Drag",
                                           "Stick.Drag", "Stick.Up",        "Stick.EndDrag"};
    EXPECT_EQ(events, want);
}

TEST_F(UiTest, ATapClicksAndAQuickTapInsideOneFrameStillDoes) {
    Log("Stick");
    Queue(InputEvent::Type::MouseDown, 0, {20, 20});
    engine->Step();
    // A shift of one pixel between press and release still counts as a click.
    Queue(InputEvent::Type::MouseUp, 0, {21, 20});
    engine->Step();
    // Both ends of the tap wait in the queue before a frame runs, so a system that looked only at
    // the final state of the finger would miss it.
    Queue(InputEvent::Type::TouchDown, 3, {10, 10});
    Queue(InputEvent::Type::TouchUp, 3, {10, 10});
    engine->Step();
    // The second step leaves room for a release handled one frame after its press; the test fixes
    // the order, not the frame.
    engine->Step();
    const std::vector<std::string> want = {"Stick.Down", "Stick.Up", "Stick.Click",
                                           "Stick.Down", "Stick.Up", "Stick.Click"};
    EXPECT_EQ(events, want);
}

TEST_F(UiTest, TwoFingersDragTheStickAndHoldAButtonAtOnce) {
    auto* stick = Log("Stick");
    auto* button = Find("Frame/Corner")->GetComponent<Button>();
    Queue(InputEvent::Type::TouchDown, 0, {20, 20});
    engine->Step();
    Queue(InputEvent::Type::TouchMove, 0, {60, 20});
    // This point is in the part of Corner that Cover leaves free, so the second finger reaches the
    // button.
    Queue(InputEvent::Type::TouchDown, 1, {670, 500});
    engine->Step();
    EXPECT_TRUE(button->isPressed());
    Queue(InputEvent::Type::TouchMove, 0, {70, 30});
    engine->Step();
    EXPECT_TRUE(button->isPressed()) << "the stick's finger must not release the button";
    // From (60, 20) to (70, 30). Mixing in the second finger's position would give a far larger
    // delta.
    EXPECT_EQ(stick->lastDelta, Vec2(10, 10));
    Queue(InputEvent::Type::TouchUp, 1, {670, 500});
    engine->Step();
    EXPECT_FALSE(button->isPressed());
    // Lifting finger 1 must add no Up or EndDrag to the stick, whose own finger is still down.
    EXPECT_EQ(events.back(), "Stick.Drag");
}

TEST_F(UiTest, ActingOnAnElementGoesThroughHitTesting) {
    int clicks = 0;
    auto* button = Find("Frame/Corner")->GetComponent<Button>();
    // The listener holds a reference to a local, so the button must not be clicked after the test
    // body ends.
    button->onClick.AddListener([&] { ++clicks; });
    std::string error;
    // Corner's centre (700, 510) lies under Cover's left edge: the cover takes it.
    ASSERT_TRUE(ui->Act(*Find("Frame/Corner"), "click", &error)) << error;
    // Act succeeded though Corner got nothing: its result tells that the input was carried out,
    // not who received it.
    EXPECT_EQ(clicks, 0);
    Find("Frame/Cover")->SetActive(false);
    ASSERT_TRUE(ui->Act(*Find("Frame/Corner"), "click", &error)) << error;
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(ui->Act(*Find("Frame/Corner"), "down", &error));
    EXPECT_TRUE(button->isPressed());
    ASSERT_TRUE(ui->Act(*Find("Frame/Corner"), "up", &error));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 2) << "a press and a release over the same button make a click";

    // An inactive element cannot be acted on; the error has to name it.
    EXPECT_FALSE(ui->Act(*Find("Frame/Hidden"), "click", &error));
    EXPECT_NE(error.find("Hidden"), std::string::npos);
    EXPECT_FALSE(ui->Act(*Find("Frame/Corner"), "poke", &error));
    EXPECT_EQ(ui->ScreenCenterOf(*Find("Frame/Corner")), Vec2(700, 510));
}

TEST_F(UiTest, ANonInteractableButtonDoesNotClick) {
    int clicks = 0;
    // Without this the cover would take the click, and the count would stay 0 whatever
    // interactable says.
    Find("Frame/Cover")->SetActive(false);
    auto* button = Find("Frame/Corner")->GetComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;
    std::string error;
    ui->Act(*Find("Frame/Corner"), "click", &error);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
}

}  // namespace
}  // namespace vm::test
