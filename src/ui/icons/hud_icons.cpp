// The HUD's and the menus' icons: the heroes' actions, counters, and the buttons
// of panels and the on-screen joystick.

#include <algorithm>
#include <cmath>

#include "platform/ui/icon_atlas.h"
#include "platform/ui/icon_shapes.h"
#include "ui/icons/game_icons.h"

namespace game_icons {

using namespace vm::sdf;

// The triangle's upper corners at x 0.68 lie just inside the circles, whose edge at that height is
// at about 0.69. The sides therefore run into the curves without a step.
float HeartShape(Vec2 p) {
    return Union(Union(Circle(p, {-0.33f, 0.2f}, 0.38f), Circle(p, {0.33f, 0.2f}, 0.38f)),
                 Polygon(p, {{-0.68f, 0.08f}, {0.68f, 0.08f}, {0, -0.75f}}));
}
float BoltShape(Vec2 p) {
    // The points follow the outline in order, including the two inner corners; swapping any two
    // would make the edges cross.
    return Polygon(p, {{0.15f, 0.9f},
                       {-0.5f, -0.1f},
                       {-0.05f, -0.1f},
                       {-0.2f, -0.9f},
                       {0.5f, 0.15f},
                       {0.05f, 0.15f}});
}
float GearShape(Vec2 p) {
    const float a = std::atan2(p.y, p.x);
    // The cosine goes through eight periods per turn, one for each tooth. Multiplying by 3 and
    // clamping flattens the wave, so the radius stays at 0.78 on a tooth and at 0.46 between
    // teeth, with short steep flanks.
    const float teeth = 0.62f + 0.16f * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
    // Comparing the distance from the centre with a radius that depends on the angle gives the
    // right outline, but off the outline the value is not an exact distance.
    return Cut(glm::length(p) - teeth, Circle(p, {0, 0}, 0.25f));
}
float KeyShape(Vec2 p) {
    float d = Cut(Circle(p, {-0.45f, 0.2f}, 0.35f), Circle(p, {-0.45f, 0.2f}, 0.14f));
    // The shaft starts at x -0.25, inside the ring's metal but right of its hole, which ends at
    // -0.31, so the hole stays open.
    d = Union(d, Box(p, {0.25f, 0.2f}, {0.5f, 0.1f}));
    // Two bits of different length hang from the shaft and overlap it at the top.
    d = Union(d, Box(p, {0.6f, 0.0f}, {0.08f, 0.15f}));
    return Union(d, Box(p, {0.35f, 0.02f}, {0.07f, 0.12f}));
}
float LockShape(Vec2 p, float shackleLift) {
    // The left leg grows by the lift: half goes to its centre and half to its half height, so its
    // lower end stays at -0.07, inside the body. The right leg moves up whole. With a lift of 0.22
    // it starts at 0.15, above the body's top at 0.07, and the lock looks open. With 0 both legs
    // end in the body.
    const float shackle =
        Union(Arc(p, {0, 0.15f + shackleLift}, 0.35f, 0.09f, 0, kPi),
              Union(Box(p, {-0.35f, 0.05f + shackleLift / 2}, {0.09f, 0.12f + shackleLift / 2}),
                    Box(p, {0.35f, 0.05f + shackleLift}, {0.09f, 0.12f})));
    const float body = Cut(Box(p, {0, -0.35f}, {0.58f, 0.42f}, 0.1f), Circle(p, {0, -0.3f}, 0.1f));
    return Union(shackle, body);
}
float GhostShape(Vec2 p) {
    float body = Union(Circle(p, {0, 0.15f}, 0.55f), Box(p, {0, -0.3f}, {0.55f, 0.45f}));
    // Three round bites at x -0.37, 0 and 0.37 make the wavy hem. They are 0.34 wide and 0.37
    // apart, so narrow tips remain between them.
    for (int i = 0; i < 3; ++i) body = Cut(body, Circle(p, {-0.37f + i * 0.37f, -0.78f}, 0.17f));
    return body;
}

namespace {

void PaintJump(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The arrow ends 0.22 above the bar, so it reads as leaving the ground.
        return Union(Polygon(p, {{0, 0.8f},
                                 {0.6f, 0.15f},
                                 {0.22f, 0.15f},
                                 {0.22f, -0.35f},
                                 {-0.22f, -0.35f},
                                 {-0.22f, 0.15f},
                                 {-0.6f, 0.15f}}),
                     Box(p, {0, -0.65f}, {0.6f, 0.08f}, 0.06f));
    });
}

/// Two chevrons, one behind the other.
void PaintSprint(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // Both chevrons have the same outline, the front one shifted right by 0.7. The back one's
        // tip ends 0.35 short of the front one's notch, which keeps them apart.
        const float back = Polygon(p, {{-0.75f, 0.6f},
                                       {-0.05f, 0},
                                       {-0.75f, -0.6f},
                                       {-0.75f, -0.3f},
                                       {-0.4f, 0},
                                       {-0.75f, 0.3f}});
        const float front = Polygon(p, {{-0.05f, 0.6f},
                                        {0.65f, 0},
                                        {-0.05f, -0.6f},
                                        {-0.05f, -0.3f},
                                        {0.3f, 0},
                                        {-0.05f, 0.3f}});
        return Union(back, front);
    });
}

void PaintNext(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The triangle's tip ends at x 0.5 and the bar starts at 0.55, which leaves a thin gap.
        return Union(Polygon(p, {{-0.1f, 0.6f}, {0.5f, 0}, {-0.1f, -0.6f}}),
                     Box(p, {0.65f, 0}, {0.1f, 0.6f}, 0.04f));
    });
}

void PaintHammer(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // Turning the sample point instead of the shape tilts the hammer by 45 degrees: its head
        // lands at the upper left and its handle at the lower right. 0.7071 is the sine and cosine
        // of 45 degrees, so lengths and thicknesses are unchanged.
        const Vec2 q{p.x * 0.7071f + p.y * 0.7071f, -p.x * 0.7071f + p.y * 0.7071f};
        return Union(Box(q, {0, -0.25f}, {0.09f, 0.6f}, 0.05f),
                     Box(q, {0, 0.45f}, {0.5f, 0.22f}, 0.06f));
    });
}

void PaintRun(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // Connected limbs share their joints: the hip at (-0.1, -0.15) starts both legs, and each
        // knee ends one piece and starts the next. Moving a joint means changing every segment
        // that uses it. Lower legs and arms are thinner than the torso.
        float d = Circle(p, {0.2f, 0.6f}, 0.17f);
        d = Union(d, Segment(p, {0.1f, 0.35f}, {-0.1f, -0.15f}, 0.1f));
        d = Union(d, Segment(p, {-0.1f, -0.15f}, {0.3f, -0.45f}, 0.09f));
        d = Union(d, Segment(p, {0.3f, -0.45f}, {0.25f, -0.8f}, 0.08f));
        d = Union(d, Segment(p, {-0.1f, -0.15f}, {-0.45f, -0.45f}, 0.09f));
        d = Union(d, Segment(p, {-0.45f, -0.45f}, {-0.7f, -0.4f}, 0.08f));
        d = Union(d, Segment(p, {0.05f, 0.25f}, {0.45f, 0.05f}, 0.08f));
        d = Union(d, Segment(p, {0.05f, 0.25f}, {-0.35f, 0.2f}, 0.08f));
        return d;
    });
}

void PaintInvisibility(IconPainter& g) {
    g.Glyph(
        [](Vec2 p) {
            // The eyes are holes here, so the background shows through them; the help pictures
            // paint theirs in ink instead.
            const float eyes = Union(Circle(p, {-0.2f, 0.2f}, 0.1f), Circle(p, {0.2f, 0.2f}, 0.1f));
            return Cut(GhostShape(p), eyes);
        },
        {0.85f, 0.95f, 1, 0.85f});
}

void PaintFireball(IconPainter& g) {
    // The tail goes first, so the ball covers its lower end.
    g.Fill(
        [](Vec2 p) {
            return Polygon(
                p,
                {{0.75f, 0.75f}, {0.1f, 0.45f}, {-0.45f, -0.1f}, {0.35f, 0.05f}, {0.45f, -0.45f}});
        },
        {1, 0.45f, 0.1f, 0.9f});
    // The three discs shrink from 0.5 to 0.14 while their centres move towards the lower left,
    // away from the tail. Each still lies wholly inside the one before, so the brightest part sits
    // at the leading side.
    g.Fill([](Vec2 p) { return Circle(p, {-0.2f, -0.2f}, 0.5f); }, {1, 0.42f, 0.08f, 1});
    g.Fill([](Vec2 p) { return Circle(p, {-0.25f, -0.25f}, 0.32f); }, {1, 0.8f, 0.25f, 1});
    g.Fill([](Vec2 p) { return Circle(p, {-0.3f, -0.3f}, 0.14f); }, {1, 1, 0.8f, 1});
}

void PaintHeal(IconPainter& g) {
    g.Glyph(
        [](Vec2 p) {
            return Union(Box(p, {0, 0}, {0.22f, 0.7f}, 0.08f),
                         Box(p, {0, 0}, {0.7f, 0.22f}, 0.08f));
        },
        {0.4f, 0.95f, 0.45f, 1});
}

void PaintEnergy(IconPainter& g) {
    g.Glyph(BoltShape, {1, 0.88f, 0.2f, 1});
}

void PaintGear(IconPainter& g) {
    g.Glyph(GearShape, {0.9f, 0.9f, 0.95f, 1});
}

void PaintStar(IconPainter& g) {
    g.Glyph([](Vec2 p) { return Star(p, {0, -0.05f}, 0.9f, 0.38f) + 0.0f; }, kGold);
}

void PaintStarEmpty(IconPainter& g) {
    // The outline is 0.12 thick and straddles the star's edge. It shares the centre of PaintStar,
    // so a full and an empty star line up side by side.
    g.Glyph([](Vec2 p) { return std::abs(Star(p, {0, -0.05f}, 0.86f, 0.36f)) - 0.06f; });
}

void PaintLock(IconPainter& g) {
    // As in the help pictures, the lambda supplies the default lift of 0, a closed lock.
    g.Glyph([](Vec2 p) { return LockShape(p); });
}

void PaintKey(IconPainter& g) {
    g.Glyph(KeyShape, kGold);
}

void PaintPause(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        return Union(Box(p, {-0.3f, 0}, {0.16f, 0.65f}, 0.06f),
                     Box(p, {0.3f, 0}, {0.16f, 0.65f}, 0.06f));
    });
}

void PaintPlay(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // Subtracting 0.04 enlarges the triangle slightly and rounds its corners.
        return Polygon(p, {{-0.45f, 0.7f}, {0.7f, 0}, {-0.45f, -0.7f}}) - 0.04f;
    });
}

void PaintMap(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // Upper and lower edges zigzag together, so the sheet is 1.3 high at each fold and edge:
        // 0.55 to -0.75, then 0.75 to -0.55. That makes it look folded rather than torn.
        float d = Polygon(p, {{-0.8f, 0.55f},
                              {-0.27f, 0.75f},
                              {0.27f, 0.55f},
                              {0.8f, 0.75f},
                              {0.8f, -0.55f},
                              {0.27f, -0.75f},
                              {-0.27f, -0.55f},
                              {-0.8f, -0.75f}});
        // Thin cuts mark the folds at x -0.27 and 0.27, where the outline has its corners; the two
        // have to move together.
        d = Cut(d, Segment(p, {-0.27f, 0.7f}, {-0.27f, -0.6f}, 0.03f));
        d = Cut(d, Segment(p, {0.27f, 0.6f}, {0.27f, -0.7f}, 0.03f));
        return d;
    });
}

void PaintRestart(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The arc runs from 108 to 414 degrees, past a full turn, so it ends at 54 degrees and
        // leaves a gap at the top right. The arrowhead covers its end at 108 degrees.
        return Union(Arc(p, {0, 0}, 0.55f, 0.12f, kPi * 0.6f, kPi * 2.3f),
                     Polygon(p, {{-0.05f, 0.95f}, {-0.5f, 0.55f}, {0.05f, 0.3f}}));
    });
}

float Speaker(Vec2 p) {
    // The outline ends at x 0, leaving the right half free for the waves or the cross that the two
    // sound icons add.
    return Polygon(p, {{-0.75f, 0.25f},
                       {-0.4f, 0.25f},
                       {0.0f, 0.65f},
                       {0.0f, -0.65f},
                       {-0.4f, -0.25f},
                       {-0.75f, -0.25f}});
}
void PaintSoundOn(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        float d = Speaker(p);
        // Both waves are centred on the middle of the speaker's right edge and open 56 degrees up
        // and down, so they look like one sound spreading.
        d = Union(d, Arc(p, {0.0f, 0}, 0.35f, 0.07f, -kPi / 3.2f, kPi / 3.2f));
        return Union(d, Arc(p, {0.0f, 0}, 0.65f, 0.07f, -kPi / 3.2f, kPi / 3.2f));
    });
}

void PaintSoundOff(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        float d = Speaker(p);
        d = Union(d, Segment(p, {0.25f, 0.3f}, {0.75f, -0.3f}, 0.08f));
        return Union(d, Segment(p, {0.25f, -0.3f}, {0.75f, 0.3f}, 0.08f));
    });
}

void PaintMinimap(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The frame is the outline of a rounded square, 0.14 thick.
        float d = std::abs(Box(p, {0, 0}, {0.7f, 0.7f}, 0.15f)) - 0.07f;
        d = Union(d, Circle(p, {0.15f, 0.1f}, 0.16f));
        // The trail ends at the marker's centre, so it has to be moved with it.
        d = Union(d, Segment(p, {-0.4f, -0.35f}, {0.15f, 0.1f}, 0.04f));
        return d;
    });
}

void PaintCart(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The tub narrows from 0.8 at its rim to 0.6 at its floor, above two wheels and a rail.
        float d = Polygon(p, {{-0.8f, 0.4f}, {0.8f, 0.4f}, {0.6f, -0.3f}, {-0.6f, -0.3f}});
        d = Union(d, Circle(p, {-0.38f, -0.5f}, 0.18f));
        d = Union(d, Circle(p, {0.38f, -0.5f}, 0.18f));
        d = Union(d, Box(p, {0, -0.75f}, {0.9f, 0.04f}));
        return d;
    });
}

void PaintArrows(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The bars end at 0.6, exactly where the bases of the four arrowheads lie.
        float d = Union(Box(p, {0, 0}, {0.08f, 0.6f}), Box(p, {0, 0}, {0.6f, 0.08f}));
        d = Union(d, Polygon(p, {{0, 0.95f}, {0.28f, 0.6f}, {-0.28f, 0.6f}}));
        d = Union(d, Polygon(p, {{0, -0.95f}, {-0.28f, -0.6f}, {0.28f, -0.6f}}));
        d = Union(d, Polygon(p, {{0.95f, 0}, {0.6f, -0.28f}, {0.6f, 0.28f}}));
        d = Union(d, Polygon(p, {{-0.95f, 0}, {-0.6f, 0.28f}, {-0.6f, -0.28f}}));
        return d;
    });
}

void PaintClose(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                     Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
    });
}

void PaintCheckpoint(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The flag starts at x -0.45, just inside the pole's edge at -0.44, so no gap shows.
        return Union(Box(p, {-0.5f, -0.05f}, {0.06f, 0.85f}),
                     Polygon(p, {{-0.45f, 0.8f}, {0.7f, 0.55f}, {-0.45f, 0.2f}}));
    });
}

void PaintJoystick(IconPainter& g) {
    g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.97f); }, {1, 1, 1, 0.25f});
    // The rim's outer edge, 0.92 + 0.05, matches the faint disc's 0.97, so they end together.
    g.Fill([](Vec2 p) { return std::abs(Circle(p, {0, 0}, 0.92f)) - 0.05f; }, {1, 1, 1, 0.8f});
}

void PaintJoystickKnob(IconPainter& g) {
    // The shadow is larger than the knob and lowered by 0.05: it shows 0.12 below the knob but
    // only 0.02 above. It has to be painted first.
    g.Fill([](Vec2 p) { return Circle(p, {0, -0.05f}, 0.95f); }, {0, 0, 0, 0.3f});
    g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.88f); }, {0.95f, 0.95f, 1, 1});
    g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.6f); }, {0.82f, 0.85f, 0.9f, 1});
}

void PaintHeart(IconPainter& g) {
    g.Glyph(HeartShape, {0.95f, 0.3f, 0.35f, 1});
}

void PaintCoin(IconPainter& g) {
    g.Glyph([](Vec2 p) { return Circle(p, {0, 0}, 0.7f); }, kGold);
    // The darker ring covers radii 0.45 to 0.55, inside the coin's 0.7, so a gold border stays
    // around it.
    g.Fill(
        [](Vec2 p) {
            return std::abs(Circle(p, {0, 0}, 0.5f)) - 0.05f;
        },
        {0.85f, 0.6f, 0.1f, 1});
}

void PaintSkull(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        float d = Union(Circle(p, {0, 0.15f}, 0.6f), Box(p, {0, -0.45f}, {0.32f, 0.25f}, 0.08f));
        d = Cut(d, Circle(p, {-0.24f, 0.1f}, 0.16f));
        d = Cut(d, Circle(p, {0.24f, 0.1f}, 0.16f));
        // The slit is cut after head and jaw are joined, as its upper end at y -0.4 passes through
        // both.
        d = Cut(d, Box(p, {0, -0.55f}, {0.03f, 0.15f}));
        return d;
    });
}

void PaintHome(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // The door is cut from the joined house and ends at its floor, y -0.8, so it stays open
        // below. The roof reaches 0.25 past each wall.
        return Cut(Union(Polygon(p, {{0, 0.85f}, {0.85f, 0.05f}, {-0.85f, 0.05f}}),
                         Box(p, {0, -0.35f}, {0.6f, 0.45f})),
                   Box(p, {0, -0.5f}, {0.15f, 0.3f}));
    });
}

// Sprite names as templates write them.
constexpr IconDefinition kHudIcons[] = {{"Jump", PaintJump},
                                        {"Sprint", PaintSprint},
                                        {"Next", PaintNext},
                                        {"Hammer", PaintHammer},
                                        {"Run", PaintRun},
                                        {"Invisibility", PaintInvisibility},
                                        {"Fireball", PaintFireball},
                                        {"Heal", PaintHeal},
                                        {"Energy", PaintEnergy},
                                        {"Gear", PaintGear},
                                        {"Star", PaintStar},
                                        {"StarEmpty", PaintStarEmpty},
                                        {"Lock", PaintLock},
                                        {"Key", PaintKey},
                                        {"Pause", PaintPause},
                                        {"Play", PaintPlay},
                                        {"Map", PaintMap},
                                        {"Restart", PaintRestart},
                                        {"SoundOn", PaintSoundOn},
                                        {"SoundOff", PaintSoundOff},
                                        {"Minimap", PaintMinimap},
                                        {"Cart", PaintCart},
                                        {"Arrows", PaintArrows},
                                        {"Close", PaintClose},
                                        {"Checkpoint", PaintCheckpoint},
                                        {"Joystick", PaintJoystick},
                                        {"JoystickKnob", PaintJoystickKnob},
                                        {"Heart", PaintHeart},
                                        {"Coin", PaintCoin},
                                        {"Skull", PaintSkull},
                                        {"Home", PaintHome}};

}  // namespace

// As the painters are local, an icon without a row in the table cannot be reached by name.
VM_REGISTER_ICONS(kHudIcons)

}  // namespace game_icons
