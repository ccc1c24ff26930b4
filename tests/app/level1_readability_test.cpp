// Picture checks that Level 1 reads at a glance from the game camera: gaps look
// deep, spikes look deadly, the exit is a landmark, the heroes stand out from
// the grass, a pickup is felt and scenery keeps out of the way. Each check
// measures crops and colours of a rendered frame, never exact pixels; the
// pictures are kept in build/screens/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/walkthrough.h"
#include "core/exit_point.h"
#include "heroes/hero.h"
#include "heroes/lambert_the_wizard.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/gear.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"
#include "ui/cameras_manager.h"
#include "ui/direction_joystick_script.h"
#include "ui/exit_arrow.h"
#include "ui/first_action_button.h"
#include "ui/gears_counter.h"
#include "ui/second_action_button.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Perceived brightness from 0 to 255 in whole numbers. The weights add up to 1000, so white gives
// 255, while pure green gives 587 * 255 / 1000 = 149.
int Luma(const uint8_t* c) {
    return (c[0] * 299 + c[1] * 587 + c[2] * 114) / 1000;
}

/// A screen rectangle in picture pixels, rows counted from the top.
struct Box {
    // The right and bottom edges are exclusive, as the pixel loops below rely on: x0 = 10 and x1 =
    // 14 cover the four columns 10 to 13.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int height() const { return y1 - y0; }
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// The share of a box's pixels that pass `test`.
double Share(const Picture& p, Box b, const std::function<bool(const uint8_t*)>& test) {
    // The box is clamped to the picture but keeps at least one pixel. A box wholly off the right
    // side of a 1280-wide picture becomes column 1279, so the result then describes the picture's
    // edge and not the object.
    b.x0 = std::clamp(b.x0, 0, p.width - 1);
    b.x1 = std::clamp(b.x1, b.x0 + 1, p.width);
    b.y0 = std::clamp(b.y0, 0, p.height - 1);
    b.y1 = std::clamp(b.y1, b.y0 + 1, p.height);
    int hits = 0, all = 0;
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            hits += test(p.At(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / all : 0;
}

// Average brightness of the part of the box that lies inside the picture. Unlike Share, it does
// not move an outside box back in: with no pixels left it returns 0, which a caller cannot tell
// from black.
double MeanLuma(const Picture& p, Box b) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(b.y0, 0); y < std::min(b.y1, p.height); ++y) {
        for (int x = std::max(b.x0, 0); x < std::min(b.x1, p.width); ++x) {
            sum += Luma(p.At(x, y));
            ++n;
        }
    }
    return n ? sum / n : 0;
}

// The colour tests compare channels with wide margins, so shading and lighting can vary. They are
// not exclusive: (220, 120, 40) passes both Orange and Brown.
bool Orange(const uint8_t* c) {
    return c[0] > 170 && c[1] > 70 && c[1] < 175 && c[2] < 90;
}
// Blue must lead red by more than 40 but green by only more than 10, so bluish tones with a lot of
// green still count.
bool Blue(const uint8_t* c) {
    return c[2] > c[0] + 40 && c[2] > c[1] + 10;
}
// The channels must fall in the order red, green, blue, as in (120, 80, 50). The limits on red
// leave out near-black and very bright pixels.
bool Brown(const uint8_t* c) {
    return c[0] > c[1] + 15 && c[1] > c[2] + 10 && c[0] > 70 && c[0] < 230;
}
// Green has to be clearly the weakest channel; how red and blue compare with each other does not
// matter.
bool Violet(const uint8_t* c) {
    return c[2] > c[1] + 40 && c[0] > c[1] + 20;
}
// Green must beat both other channels by more than 20, so grey and white never pass however bright
// they are.
bool Green(const uint8_t* c) {
    return c[1] > c[0] + 20 && c[1] > c[2] + 20;
}
// Red must be more than twice each other channel, which is a ratio and so holds in light and in
// shade: (150, 60, 50) passes, (150, 80, 50) does not.
bool MetallicRed(const uint8_t* c) {
    return c[0] > 110 && c[0] > 2 * c[1] && c[0] > 2 * c[2];
}

/// Icons of the minimap float high over their objects, seen by the map alone.
bool OnMinimapOnly(const MeshRenderer& r) {
    // Decided by layer: what the main camera's culling mask leaves out is not part of the game's
    // view. A main camera must exist when this is called.
    return !Camera::main()->cullingMask.Contains(r.gameObject().layer());
}

/// The box round everything an object and its children draw in the game's view.
Bounds BoundsOf(const GameObject& object) {
    // Starts inside out, so the first corner added sets both ends. An object with nothing to draw
    // returns it that way, with a negative height, and fails the tests' minimum heights.
    Bounds all{Vec3(1e9f), Vec3(-1e9f)};
    for (const MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) {
        if (OnMinimapOnly(*r)) continue;
        all.Encapsulate(r->worldBounds().min);
        all.Encapsulate(r->worldBounds().max);
    }
    return all;
}

// Tests call Open themselves because some need several screen sizes. Open must come before the
// other helpers, which use the engine and Nora it sets up.
class Level1ReadabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");  // pictures never need a display server
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
        fs::create_directories(VASSENMOOR_SCREENS_DIR);
    }
    void Open(Vec2 screen = {1280, 720}) {
        // The old engine is destroyed first. Without this line make_unique would build the new one
        // while the old one was still alive, since the assignment frees the old one last.
        engine.reset();
        engine = std::make_unique<Engine>(TestOptions());
        // The size is set before the scene loads and the first frames run. OnPicture and
        // ScreenBoxOfUi read the same value later to turn positions into picture rows.
        engine->input().screenSize = screen;
        // The help screens are checked on their own; here the level is in view.
        engine->prefs().SetInt("FirstHelp", 1);
        engine->prefs().SetInt("Energy", 1);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
        engine->StepFrames(2);
        nora = FindObjectOfType<Hero>();
        ASSERT_NE(nora, nullptr);
    }
    // The frame is written to disk and read back, so the checks measure the same file that is kept
    // for people to look at.
    Picture Shoot(const std::string& name) {
        const fs::path file = fs::path(VASSENMOOR_SCREENS_DIR) / name;
        std::string error;
        EXPECT_TRUE(CaptureScreenshot(*engine, file, &error)) << error;
        return ReadPng(file);
    }
    /// Puts Nora somewhere and lets the camera catch up with her.
    void PutNora(Vec3 at, int frames = 60) {
        // This is a jump in position, not a walk. The game runs on during the frames that follow,
        // so she may end up elsewhere, for instance at the bottom of a gap.
        nora->transform().SetPosition(at);
        engine->StepFrames(frames);
    }
    Camera& MainCamera() const { return *Camera::main(); }
    Color MainCameraBackground() const { return Camera::main()->backgroundColor; }
    /// A world point on the picture: x and the row from the top.
    Vec2 OnPicture(const Camera& camera, Vec3 world) const {
        const Vec3 s = camera.WorldToScreenPoint(world);
        // Screen points count up from the bottom, rows down from the top. On a 720-high screen a
        // point at y = 700 lies on row 20.
        return {s.x, engine->input().screenSize.y - s.y};
    }
    // The sizes are half sizes: 3 and 2 give a patch of 6 by 4 pixels. At (100, 50) it covers
    // columns 97 to 102 and rows 48 to 51.
    Box Around(Vec2 at, int halfWidth, int halfHeight) const {
        return {static_cast<int>(at.x) - halfWidth, static_cast<int>(at.y) - halfHeight,
                static_cast<int>(at.x) + halfWidth, static_cast<int>(at.y) + halfHeight};
    }
    /// The screen box of everything an object draws, seen from `camera`.
    Box ScreenBox(const Camera& camera, const GameObject& object) const {
        // Inside out at first, so that any projected corner replaces the limits. If nothing is
        // drawn it stays so, and Overlaps is then false for any box on the screen.
        Box b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (const MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) {
            if (OnMinimapOnly(*r)) continue;
            const Bounds w = r->worldBounds();
            // The three bits of i choose the maximum or minimum on x, y and z: i = 5 takes the
            // maximum x, minimum y and maximum z. Since the corners of the world box are
            // projected, the result is usually looser than the object's outline and takes in some
            // background.
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner{i & 1 ? w.max.x : w.min.x, i & 2 ? w.max.y : w.min.y,
                                  i & 4 ? w.max.z : w.min.z};
                const Vec2 at = OnPicture(camera, corner);
                b.x0 = std::min(b.x0, static_cast<int>(at.x));
                b.y0 = std::min(b.y0, static_cast<int>(at.y));
                b.x1 = std::max(b.x1, static_cast<int>(at.x));
                b.y1 = std::max(b.y1, static_cast<int>(at.y));
            }
        }
        return b;
    }
    Box ScreenBoxOfUi(const GameObject& element) const {
        const Rect r = element.GetComponent<RectTransform>()->screenRect();
        const float h = engine->input().screenSize.y;
        // The top row comes from the rectangle's maximum y. With h = 720, a rectangle from y = 20
        // to 120 becomes rows 600 to 700.
        return {static_cast<int>(r.min.x), static_cast<int>(h - r.max.y), static_cast<int>(r.max.x),
                static_cast<int>(h - r.min.y)};
    }
    GameObject* Spawn(const char* path, Vec3 at) { return Instantiate(path, at, Quat(1, 0, 0, 0)); }
    std::unique_ptr<Engine> engine;
    // Not owned here: the object belongs to the loaded scene, and each Open replaces the engine
    // and looks her up again.
    Hero* nora = nullptr;
};

TEST_F(Level1ReadabilityTest, AGapShowsItsWallsShadedDownToDarkness) {
    Open();
    PutNora({0, 0.05f, 14});
    const Picture p = Shoot("readability-gap.png");
    // The far wall of the first gap: the rim at z = 20, its foot two metres down.
    double rim = 0, foot = 255;
    for (float x = -4; x <= 4; x += 1) {
        // Nine points from x = -4 to 4 are averaged, hence the division by 9, so one odd spot
        // along the rim cannot decide the result.
        rim += MeanLuma(p, Around(OnPicture(MainCamera(), {x, -0.35f, 20}), 3, 2)) / 9;
        // The foot takes the darkest of the nine patches, not their mean, so one place where the
        // wall sinks into the dark is enough.
        foot = std::min(foot, MeanLuma(p, Around(OnPicture(MainCamera(), {x, -1.85f, 20}), 3, 1)));
    }
    EXPECT_GT(rim, 55) << "the wall under the rim is lit earth, not a black void";
    EXPECT_LT(foot, 30) << "the wall sinks into darkness toward the floor";
    // The two limits above only guarantee a difference of 25, so this asks for a clearer fall in
    // brightness than they do together.
    EXPECT_GT(rim - foot, 35) << "a gradient reads as depth";
}

TEST_F(Level1ReadabilityTest, AHeroWhoFallsInIsDrawnInsideThePit) {
    Open();
    // The first placement lets the camera settle in front of the gap. The second puts her over it,
    // between the rims at z = 18 and 20, and gives her 45 frames to fall.
    PutNora({0, 0.05f, 15});
    PutNora({0, 0.3f, 19}, 45);
    ASSERT_LT(nora->transform().position().y, -1) << "she fell in";
    const Picture p = Shoot("readability-fallen.png");
    const Camera& camera = MainCamera();
    const float farRim = OnPicture(camera, {0, 0, 20}).y;
    const float nearRim = OnPicture(camera, {0, 0, 18}).y;
    const Box body = ScreenBox(camera, nora->gameObject());
    // Rows grow downward, so a larger row is lower on the picture. Four pixels are allowed for the
    // loose box round her.
    EXPECT_GT(body.y0, farRim - 4) << "she is below the far rim, not over the ground beyond";
    EXPECT_LT((body.y0 + body.y1) / 2, nearRim) << "and in front of the near one";
    // Only a patch of 12 by 12 pixels at the middle of her box is tested, because the box's edges
    // also hold background.
    const Box core = Around({(body.x0 + body.x1) * 0.5f, (body.y0 + body.y1) * 0.5f}, 6, 6);
    EXPECT_GT(Share(p, core, [](const uint8_t* c) { return Blue(c) || Orange(c); }), 0.3)
        << "and she is seen there, not hidden by the wall";
}

TEST_F(Level1ReadabilityTest, EveryHeroHasASoftShadowThatStaysOnTheGroundInAJump) {
    Open();
    PutNora({0, 0.05f, 4});
    GameObject* piere = Spawn("Prefabs/Heroes/Piere", {-3, 0.05f, 4});
    GameObject* lamlin = Spawn("Prefabs/Heroes/Lambert", {3, 0.05f, 4});
    engine->StepFrames(3);
    std::vector<GameObject*> heroes{&nora->gameObject(), piere, lamlin};
    const Picture with = Shoot("readability-shadows.png");
    for (GameObject* hero : heroes) {
        auto* shadow = hero->GetComponent<ContactShadow>();
        ASSERT_NE(shadow, nullptr) << hero->name();
        ASSERT_NE(shadow->shadow(), nullptr) << hero->name();
        // Only the shadows are switched off between the two pictures, so a difference in
        // brightness round the feet comes from them and not from the ground's own colours.
        shadow->shadow()->SetActive(false);
    }
    engine->StepFrames(1);
    const Picture without = Shoot("readability-no-shadows.png");
    for (GameObject* hero : heroes) {
        // A ring round the feet, outside the body's own outline.
        const Vec3 feet = hero->transform().position();
        double drop = 0;
        // Left, right and toward the camera. The fourth side, at +z, lies behind the body as the
        // camera sees it.
        for (Vec3 side : {Vec3(0.62f, 0, 0), Vec3(-0.62f, 0, 0), Vec3(0, 0, -0.62f)}) {
            const Box b = Around(OnPicture(MainCamera(), feet + side), 2, 2);
            // Averaged over the three sides. A positive value means that the ground is darker with
            // the shadow on.
            drop += (MeanLuma(without, b) - MeanLuma(with, b)) / 3;
        }
        EXPECT_GT(drop, 12) << hero->name() << " has a shadow round its feet";
    }
    // The shadows must be back on before the jump, which measures Nora's own.
    for (GameObject* hero : heroes) hero->GetComponent<ContactShadow>()->shadow()->SetActive(true);
    // Mid-jump the blot stays on the ground right under her, smaller.
    GameObject* blot = nora->GetComponent<ContactShadow>()->shadow();
    const float standingWidth = blot->transform().localScale().x;
    nora->transform().SetPosition({0, 2.2f, 6});
    // A single frame, so that she is still in the air when the blot is measured; the height check
    // below confirms it.
    engine->StepFrames(1);
    const Vec3 under = blot->transform().position();
    const Vec3 at = nora->transform().position();
    EXPECT_GT(at.y, 1.5f);
    // Just above the ground at y = 0: the tolerance accepts 0.01 to 0.05, so a blot that rose with
    // her would fail.
    EXPECT_NEAR(under.y, 0.03f, 0.02f);
    EXPECT_NEAR(under.x, at.x, 0.01f);
    EXPECT_NEAR(under.z, at.z, 0.01f);
    EXPECT_LT(blot->transform().localScale().x, standingWidth);
}

TEST_F(Level1ReadabilityTest, SpikesAreTallRedMetalAndShareTheDeadlyLook) {
    Open();
    PutNora({0, 0.05f, 14});
    const Picture p = Shoot("readability-spikes.png");
    const Camera& camera = MainCamera();
    const Vec2 farFoot = OnPicture(camera, {0, -1.9f, 20});
    const Vec2 nearRim = OnPicture(camera, {0, 0, 18});
    // The rows run from the foot of the far wall down to the near rim, and the columns from x = -6
    // to 6, so the share is taken over the inside of the gap.
    const Box pit{
        static_cast<int>(OnPicture(camera, {-6, -1.9f, 19}).x), static_cast<int>(farFoot.y),
        static_cast<int>(OnPicture(camera, {6, -1.9f, 19}).x), static_cast<int>(nearRim.y)};
    EXPECT_GT(Share(p, pit, MetallicRed), 0.1) << "spikes read as red metal in the gap";
    // Every surface that kills wears the one deadly material and stands up sharp.
    int spikes = 0;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (r->gameObject().name() != "Spike") continue;
        ++spikes;
        EXPECT_EQ(r->material.name, "Materials/Deadly");
        const Vec3 size = (r->worldBounds().max - r->worldBounds().min);
        EXPECT_GT(size.y, 0.8f) << "tall";
        // The height is compared with the wider of the two horizontal sides: a spike 0.9 high may
        // be up to just under 0.3 wide.
        EXPECT_GT(size.y, 3 * std::max(size.x, size.z)) << "and sharp, not a pebble";
    }
    // The count also keeps the loop honest: with no object named Spike, its checks would never
    // run.
    EXPECT_GT(spikes, 100) << "the gaps are lined with spikes, not strewn with a few";
}

TEST_F(Level1ReadabilityTest, TheExitIsATallArchInItsHerosColourWithAnArrowWhileOutOfView) {
    Open();
    engine->StepFrames(60);  // past the fade that opens the level
    auto* arrow = FindObjectOfType<ExitArrow>();
    ASSERT_NE(arrow, nullptr);
    ExitArrow::Placement at = arrow->Place();
    ASSERT_TRUE(at.shown) << "the exit is far beyond the opening view";
    EXPECT_GT(at.direction.y, 0.9f) << "straight ahead, up the screen";
    const Picture start = Shoot("readability-exit-arrow.png");
    // A point 14 pixels back from the tip, so the patch falls on the arrow's body. With the tip at
    // (640, 700) pointing straight up, that is y = 686, or row 34.
    const Vec2 tip{at.tip.x - at.direction.x * 14, 720 - (at.tip.y - at.direction.y * 14)};
    EXPECT_GT(Share(start, Around(tip, 3, 3), Green), 0.5)
        << "the arrow wears Nora's colour; tip at " << at.tip.x << ", " << at.tip.y;

    PutNora({0, 0.05f, 56});
    EXPECT_FALSE(arrow->Place().shown) << "no arrow once the exit is in view";
    const Picture near = Shoot("readability-exit.png");
    // Checked before the next line dereferences the same lookup.
    ASSERT_NE(FindObjectOfType<ExitPoint>(), nullptr);
    GameObject* exit = &FindObjectOfType<ExitPoint>()->gameObject();
    const Bounds all = BoundsOf(*exit);
    EXPECT_GT((all.max.y - all.min.y), 12) << "a beacon rises high over the trees";
    GameObject* arch = nullptr;
    // Only direct children of the exit are searched, so the arch has to stay right under it. It is
    // measured apart from the beacon, which makes the whole exit much taller.
    for (Transform* t : exit->transform().children()) {
        if (t->gameObject().name() == "Arch") arch = &t->gameObject();
    }
    ASSERT_NE(arch, nullptr);
    const Bounds archBounds = BoundsOf(*arch);
    EXPECT_GT((archBounds.max.y - archBounds.min.y), 4) << "the arch stands taller than any hero";
    const Box archBox = ScreenBox(MainCamera(), *arch);
    EXPECT_GT(Share(near, archBox,
                    [](const uint8_t* c) {
                        // Red and blue lie close together and in the middle range, which leaves
                        // out dark shade and bright glow.
                        return std::abs(c[0] - c[2]) < 20 && c[0] > 110 && c[0] < 230;
                    }),
              0.08)
        << "grey stone";
    EXPECT_GT(Share(near, archBox, Green), 0.08) << "glowing in Nora's green";
}

TEST_F(Level1ReadabilityTest, HeroesLookLikeTheirPortraitsAndStandOutOnTheGrass) {
    // Both orientations are tried, each with a fresh engine, so the heroes spawned for one picture
    // are gone in the next.
    for (Vec2 screen : {Vec2(1280, 720), Vec2(720, 1280)}) {
        Open(screen);
        PutNora({0, 0.05f, 4});
        GameObject* piere = Spawn("Prefabs/Heroes/Piere", {-2.6f, 0.05f, 4});
        GameObject* lamlin = Spawn("Prefabs/Heroes/Lambert", {2.6f, 0.05f, 4});
        engine->StepFrames(3);
        const std::string shape = screen.x > screen.y ? "landscape" : "portrait";
        const Picture p = Shoot("readability-heroes-" + shape + ".png");
        // Ties a hero to two colour tests: `first` for a large area of the figure and `second` for
        // a smaller mark.
        struct Look {
            GameObject* hero;
            std::function<bool(const uint8_t*)> first, second;
            const char* what;
        };
        // Piere's second test is a darker case of his first, brown with a brightness under 90, so
        // the beard is told from the shirt by shade alone.
        const Look looks[] = {
            {&nora->gameObject(), Orange, Blue, "Nora: orange hair, blue dress"},
            {piere, Brown, [](const uint8_t* c) { return Brown(c) && Luma(c) < 90; },
             "Piere: a brown shirt and a dark beard"},
            {lamlin, Violet,
             [](const uint8_t* c) {
                 return c[0] > 170 && c[1] > 170 && c[2] > 170 && std::abs(c[0] - c[2]) < 30;
             },
             "Lamlin: violet robe and hat, white beard"},
        };
        for (const Look& look : looks) {
            const Box box = ScreenBox(MainCamera(), *look.hero);
            // Six percent of the screen's height: 43.2 pixels in landscape and 76.8 in portrait.
            EXPECT_GE(box.height(), 0.06 * screen.y) << look.what << " is big enough on " << shape;
            // The shares are low because the box also holds the grass round the hero; the smaller
            // second mark needs only one percent.
            EXPECT_GT(Share(p, box, look.first), 0.04) << look.what << " on " << shape;
            EXPECT_GT(Share(p, box, look.second), 0.01) << look.what << " on " << shape;
            // A quarter of the height is cut from all four sides, also from left and right. A box
            // 80 wide and 100 high leaves a core of 30 by 50, where the figure should outweigh the
            // grass.
            const Box core{box.x0 + box.height() / 4, box.y0 + box.height() / 4,
                           box.x1 - box.height() / 4, box.y1 - box.height() / 4};
            EXPECT_LT(Share(p, core, Green), 0.3) << look.what << " is not green on green";
        }
    }
}

TEST_F(Level1ReadabilityTest, AGearPickupPopsTheHudCountWithAnEffectAndASound) {
    Open();
    auto* counter = FindObjectOfType<GearsCounter>();
    ASSERT_NE(counter, nullptr) << "the level's HUD shows the gears";
    Text* text = counter->counterText.Get();
    ASSERT_NE(text, nullptr);
    const std::string before = text->text;
    const float restSize = text->fontSize;
    // She first waits short of the gear while the camera settles, then moves to z = 29. The count,
    // read before this, can so be compared just after the pickup.
    PutNora({-9, 0.05f, 27.5f});
    nora->transform().SetPosition({-9, 0.05f, 29});
    // Few enough frames that the swelling is still to be seen; it is gone by the check a second
    // later.
    engine->StepFrames(6);
    EXPECT_EQ(text->text, std::to_string(std::stoi(before) + 1));
    EXPECT_GT(counter->popAmount(), 0.2f) << "the number swells";
    EXPECT_GT(text->fontSize, restSize * 1.1f);
    const auto& sounds = engine->journal().sounds;
    // Sounds are checked through the engine's journal, by clip name, so the test does not depend
    // on audio output.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const auto& s) { return s.clip == "pickupSound"; }));
    GameObject* effect = engine->FindObjectByPath("GearTaken");
    EXPECT_NE(effect, nullptr) << "a burst where the gear was";
    Shoot("readability-gear-pop.png");
    engine->StepSeconds(1);
    EXPECT_FLOAT_EQ(counter->popAmount(), 0);
    EXPECT_FLOAT_EQ(text->fontSize, restSize) << "and settles back";
}

TEST_F(Level1ReadabilityTest, JumpDustFadesWithoutLeavingAShapeOnTheGround) {
    Open();
    PutNora({0, 0.05f, 2});
    const Vec3 spot{2.5f, 0.02f, 4.5f};
    // An area of 80 by 56 pixels round the spot, fixed once so that all three pictures are
    // measured in the same place.
    const Box around = Around(OnPicture(MainCamera(), spot), 40, 28);
    const Picture before = Shoot("readability-dust-before.png");
    Instantiate("Prefabs/Effects/JumpCircle", spot, EulerToQuat({-90, 0, 0}));
    engine->StepSeconds(0.1);
    const Picture puff = Shoot("readability-dust.png");
    // Counted from the picture before, so the last one is taken 0.7 seconds after the effect was
    // made.
    engine->StepSeconds(0.6);
    const Picture after = Shoot("readability-dust-after.png");
    auto difference = [&](const Picture& a, const Picture& b) {
        // The absolute difference counts, so dust may be lighter or darker than the ground.
        return std::abs(MeanLuma(a, around) - MeanLuma(b, around));
    };
    EXPECT_GT(difference(puff, before), 2.0) << "a puff of dust is seen";
    EXPECT_LT(difference(after, before), 0.5) << "and nothing of it stays on the ground";
}

TEST_F(Level1ReadabilityTest, LamlinsLoadedFireballGlowsAndMarksWhereItWouldGo) {
    Open();
    PutNora({0, 0.05f, 4});
    GameObject* wizard = Spawn("Prefabs/Heroes/Lambert", {2.5f, 0.05f, 4});
    auto* lamlin = wizard->GetComponent<LambertTheWizard>();
    ASSERT_NE(lamlin, nullptr);
    engine->StepFrames(2);
    // Taken before the charge and used for both pictures, so their shares cover the same pixels.
    const Box around = ScreenBox(MainCamera(), *wizard);
    const Picture idle = Shoot("readability-fireball-idle.png");
    lamlin->ChargeFireball(true);
    const Vec2 ground = OnPicture(MainCamera(), {2.5f, 0, 7.5f});
    // Input positions count up from the bottom, so the row from OnPicture is turned back with 720
    // minus it.
    engine->input().Queue(
        {InputEvent::Type::MouseMove, 0, {ground.x, 720 - ground.y}, KeyCode::None});
    engine->StepFrames(2);
    const Picture loaded = Shoot("readability-fireball-loaded.png");
    auto ember = [](const uint8_t* c) { return c[0] > 220 && c[1] > 110 && c[2] < 120; };
    // Compared with the idle picture, since some of the wizard or the grass may already pass the
    // ember test. The glow has to add more than one percent of the box.
    EXPECT_GT(Share(loaded, around, ember), Share(idle, around, ember) + 0.01)
        << "the wand glows while a fireball is loaded";
    EXPECT_GT(Share(loaded, Around(ground, 12, 8), ember), 0.1)
        << "a ring on the ground under the pointer";
}

TEST_F(Level1ReadabilityTest, TheMinimapShowsTheHeroTheExitAndTheGaps) {
    Open();
    PutNora({0, 0.05f, 10});
    auto* cameras = FindObjectOfType<CamerasManager>();
    ASSERT_NE(cameras, nullptr);
    cameras->ActivateMiniMap(true);
    engine->StepFrames(1);
    const Picture p = Shoot("readability-minimap.png");
    Camera* minimap = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        // The minimap's camera is told apart by its projection alone, so a second orthographic
        // camera in the level would make this choice unclear.
        if (c->projection == CameraProjection::Orthographic) minimap = c;
    }
    ASSERT_NE(minimap, nullptr);
    auto colourAt = [&](Vec3 world) {
        // The point is projected through the minimap's camera, but the pixel is read from the
        // whole screen's picture, where the map is drawn.
        return p.At(static_cast<int>(OnPicture(*minimap, world).x),
                    static_cast<int>(OnPicture(*minimap, world).y));
    };
    const Vec3 hero = nora->transform().position();
    // The icon is sampled to the side of the hero: 2.2 units out is still its blue part and 3.2
    // units out its white rim.
    const uint8_t* heroIcon = colourAt(hero + Vec3(2.2f, 0, 0));
    EXPECT_TRUE(Blue(heroIcon)) << "Nora's icon in her dress's blue";
    const uint8_t* heroRim = colourAt(hero + Vec3(3.2f, 0, 0));
    EXPECT_GT(Luma(heroRim), 200) << "with a white rim that stands out on the forest";
    ASSERT_NE(FindObjectOfType<ExitPoint>(), nullptr);
    const Vec3 exit = FindObjectOfType<ExitPoint>()->transform().position();
    EXPECT_TRUE(Green(colourAt(exit))) << "the exit";
    // Midway between the first gap's rims at z = 18 and z = 20.
    EXPECT_TRUE(MetallicRed(colourAt({0, 0, 19}))) << "the first gap, in the colour of danger";
    EXPECT_TRUE(MetallicRed(colourAt({0, 0, 35.25f}))) << "the second gap";
}

/// The trees and rocks of the level, each once, wherever the builder put them.
std::vector<GameObject*> BigScenery() {
    std::vector<GameObject*> found;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        // Climbs from each mesh to the nearest parent with one of the three names, so the result
        // does not depend on how deep the mesh sits.
        for (Transform* t = &r->transform(); t; t = t->parent()) {
            const std::string& name = t->gameObject().name();
            if (name != "PineTree" && name != "BroadTree" && name != "Rock") continue;
            // A tree made of several meshes is reached once for each of them, but is added only
            // the first time.
            if (std::find(found.begin(), found.end(), &t->gameObject()) == found.end())
                found.push_back(&t->gameObject());
            break;
        }
    }
    return found;
}

/// Whether the segment from `a` to `b` passes through the box (slab test).
bool SegmentHits(const Bounds& box, Vec3 a, Vec3 b) {
    // The part of the segment still inside all slabs so far, as fractions of the way from a to b.
    // Each axis can only shorten it.
    float t0 = 0, t1 = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        // Nearly parallel to this slab, where the division below would blow up. The segment is
        // then either within the slab all along or misses the box.
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
            continue;
        }
        float near = (box.min[axis] - a[axis]) / d, far = (box.max[axis] - a[axis]) / d;
        // Going toward smaller values meets the maximum side first. From 10 to 0 through a slab of
        // 2 to 4, the fractions come out as 0.8 and 0.6 and must be swapped.
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        // The entry lies after the exit, so the slabs share no part of the segment. Equal values,
        // a mere touch, still count as a hit.
        if (t0 > t1) return false;
    }
    return true;
}

TEST_F(Level1ReadabilityTest, SceneryNeverCoversTheControlsInTheOpeningView) {
    for (Vec2 screen : {Vec2(1280, 720), Vec2(720, 1280)}) {
        Open(screen);
        engine->StepFrames(40);
        auto* knob = FindObjectOfType<DirectionJoystickScript>();
        auto* first = FindObjectOfType<FirstActionButton>();
        ASSERT_TRUE(knob && knob->transform().parent() && first);
        // The knob's parent is measured instead of the knob, so the whole joystick area has to
        // stay clear.
        std::vector<Box> controls{ScreenBoxOfUi(knob->transform().parent()->gameObject()),
                                  ScreenBoxOfUi(first->gameObject())};
        // Nora's second button shows once she can sprint; its place is kept clear too.
        if (auto* second = FindObjectOfType<SecondActionButton>(true))
            controls.push_back(ScreenBoxOfUi(second->gameObject()));
        const Box onScreen{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
        int seen = 0;
        for (GameObject* s : BigScenery()) {
            const Box b = ScreenBox(MainCamera(), *s);
            // Scenery outside the view is skipped, so `seen` counts only what reaches the screen.
            if (!b.Overlaps(onScreen)) continue;
            ++seen;
            for (const Box& c : controls) {
                EXPECT_FALSE(b.Overlaps(c))
                    << s->name() << " at " << s->transform().position().x << ", "
                    << s->transform().position().z << " covers a control at " << screen.x << "x"
                    << screen.y;
            }
        }
        // Without this the test would also pass on a view with no scenery at all.
        EXPECT_GT(seen, 2) << "the opening view still shows the forest";
    }
}

TEST_F(Level1ReadabilityTest, NoTreeOrRockStandsBetweenTheCameraAndNorasPath) {
    Open();
    std::string error;
    auto w = app::ReadWalkthrough(DefaultAssetRoot() / "Walkthroughs/Level1.json", error);
    ASSERT_TRUE(w) << error;
    // Her way: the start, then every point the solution walks to; jumps go straight on.
    std::vector<Vec2> corners{{0, 0}};
    for (const app::WalkthroughStep& step : w->steps) {
        if (step.kind == app::WalkthroughStep::Kind::WalkTo) corners.push_back(step.target);
    }
    std::vector<Bounds> scenery;
    for (GameObject* s : BigScenery()) {
        // Each mesh keeps its own box. One box round a whole tree would also fill the empty space
        // beside the trunk and report hits that are not there.
        for (const MeshRenderer* r : s->GetComponentsInChildren<MeshRenderer>())
            scenery.push_back(r->worldBounds());
    }
    ASSERT_GT(scenery.size(), 20u);
    // The camera's place relative to Nora at the start is reused along the whole path, so the
    // check holds as long as the camera follows her at a fixed offset.
    const Vec3 offset = MainCamera().transform().position() - nora->transform().position();
    int samples = 0;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        // About twenty samples per leg, so the total above 100 asked for at the end needs more
        // than about five legs.
        for (float t = 0; t < 1; t += 0.05f) {
            const Vec2 at = corners[i] + (corners[i + 1] - corners[i]) * t;
            // A walkthrough target is flat: its y is the world's z. The line ends one unit above
            // the ground, at her body and not her feet.
            const Vec3 chest{at.x, 1, at.y};
            const Vec3 eye = Vec3(at.x, 0, at.y) + offset;
            for (const Bounds& b : scenery) {
                EXPECT_FALSE(SegmentHits(b, eye, chest))
                    << "scenery round " << b.center().x << ", " << b.center().z << " hides Nora at "
                    << at.x << ", " << at.y;
            }
            ++samples;
        }
    }
    EXPECT_GT(samples, 100);
}

TEST_F(Level1ReadabilityTest, TheForestReachesEveryEdgeOfTheView) {
    // The level is not an island in the sky: wherever Nora goes, the strips along
    // the screen's edges, where the joystick, the buttons and the portraits sit,
    // show forest floor, trees and gaps, never the sky behind them.
    Color sky{0, 0, 0, 1};
    // Captures `sky` by reference, so it uses the colour that is read again after each Open, not
    // the black it starts with.
    auto skyLike = [&](const uint8_t* c) {
        return std::abs(c[0] - sky.r * 255) < 20 && std::abs(c[1] - sky.g * 255) < 20 &&
               std::abs(c[2] - sky.b * 255) < 20;
    };
    struct Place {
        Vec3 at;
        const char* name;
    };
    const Place places[] = {{{0, 0.05f, 0}, "start"},
                            {{-10, 0.05f, 27}, "left edge"},
                            {{8.5f, 1.05f, 25.5f}, "ledge"},
                            {{0, 0.05f, 60}, "exit"}};
    for (Vec2 screen : {Vec2(1680, 720), Vec2(720, 1280)}) {
        Open(screen);
        sky = MainCameraBackground();
        const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
        for (const Place& place : places) {
            PutNora(place.at);
            const Picture p =
                Shoot(Concat("readability-edges-", place.name, "-", w, "x", h, ".png"));
            // The bottom fifth, the top sixth and an eighth at each side. At 1680x720 that is from
            // row 576 down, rows 0 to 119, and 210 columns left and right.
            const Box strips[] = {
                {0, h * 4 / 5, w, h}, {0, 0, w, h / 6}, {0, 0, w / 8, h}, {w - w / 8, 0, w, h}};
            for (const Box& strip : strips) {
                // Up to one percent is allowed, since a few pixels of other things may come close
                // to the sky's colour.
                EXPECT_LT(Share(p, strip, skyLike), 0.01)
                    << "sky at the " << place.name << " on " << w << "x" << h << " in " << strip.x0
                    << "," << strip.y0 << " - " << strip.x1 << "," << strip.y1;
            }
        }
    }
}

TEST_F(Level1ReadabilityTest, TheWalkthroughStillWinsWithEveryGear) {
    Open();
    // Read before the run, so the final check measures only what this level adds and not what the
    // player starts with.
    const int gearsBefore = engine->prefs().GetInt("Gears");
    std::string error;
    auto w = app::ReadWalkthrough(DefaultAssetRoot() / "Walkthroughs/Level1.json", error);
    ASSERT_TRUE(w) << error;
    // The help screens are switched off in Open, so these steps would have nothing to close.
    std::erase_if(w->steps, [](const app::WalkthroughStep& s) {
        return s.kind == app::WalkthroughStep::Kind::CloseHelp;
    });
    const app::WalkthroughResult r = app::PlayWalkthrough(*engine, *w, 120);
    ASSERT_EQ(r.outcome, "win") << r.reason;
    EXPECT_TRUE(FindObjectsOfType<Gear>().empty()) << "every gear of the level was picked up";
    // Together with the empty list above, this shows that the three gears were counted and not
    // merely removed.
    EXPECT_EQ(engine->prefs().GetInt("Gears"), gearsBefore + 3);
}

}  // namespace
}  // namespace vm::test
