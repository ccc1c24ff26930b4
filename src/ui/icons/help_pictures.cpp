// The help screens' pictures: small scenes in the game's colours.

#include <algorithm>
#include <cmath>

#include "platform/ui/icon_atlas.h"
#include "platform/ui/icon_shapes.h"
#include "ui/icons/game_icons.h"

namespace game_icons {
namespace {

using namespace vm::sdf;

// The arc starts at the bottom (-90 degrees), runs through the right and the top and ends at the
// left, so the lower left quarter stays open. The stem starts at y 0.06, which is the arc's lowest
// point (0.38 - 0.32), so a change of the arc's centre or radius has to move the stem too. The
// stem's round end reaches -0.31 and the dot starts at -0.45, which leaves the gap between them.
float QuestionShape(Vec2 p) {
    float d = Arc(p, {0, 0.38f}, 0.32f, 0.11f, -kPi / 2, kPi);
    d = Union(d, Segment(p, {0, 0.06f}, {0, -0.2f}, 0.11f));
    return Union(d, Circle(p, {0, -0.58f}, 0.13f));
}
// The neck reaches down to y 0.15 while the round body rises to 0.3, so the two overlap and no
// seam shows.
float BottleShape(Vec2 p) {
    return Union(Circle(p, {0, -0.25f}, 0.55f), Box(p, {0, 0.45f}, {0.18f, 0.3f}, 0.05f));
}
/// A little figure (head on top) with its limbs in a pose: knees and hands lifted.
float FigureShape(Vec2 p, float tuck) {
    // The shape holds a torso, two legs and two arms but no head: PaintHelpJump paints that itself
    // in the skin colour. `tuck` lifts the left leg fully and the right one by half. With 0.25 the
    // left leg ends at y -0.2, level with the hip, and the right one at -0.375; the arms do not
    // depend on it.
    float d = Segment(p, {0, 0.25f}, {0, -0.25f}, 0.14f);
    d = Union(d, Segment(p, {0, -0.2f}, {-0.28f, -0.45f + tuck}, 0.09f));
    d = Union(d, Segment(p, {0, -0.2f}, {0.28f, -0.5f + tuck * 0.5f}, 0.09f));
    d = Union(d, Segment(p, {0, 0.15f}, {-0.35f, 0.35f}, 0.08f));
    return Union(d, Segment(p, {0, 0.15f}, {0.35f, 0.4f}, 0.08f));
}
/// A row of dots along a quadratic curve, for flights and links.
void Dots(IconPainter& g, Vec2 a, Vec2 control, Vec2 b, int count, float radius, Color color) {
    // A count of zero or less draws nothing.
    for (int i = 0; i < count; ++i) {
        // Dots sit in the middle of equal steps, so none lands on an end point where it would
        // cover what the row connects: with 9 dots t runs from 1/18 to 17/18. The 0.5f also makes
        // this a float division; two ints would give 0 for every dot.
        const float t = (i + 0.5f) / count;
        // The curve starts at `a` and ends at `b` but is only pulled towards `control`. In
        // PaintHelpJump the control point is at y 0.75, yet the middle of the curve is at 0.25 *
        // -0.55 + 0.5 * 0.75 + 0.25 * -0.55 = 0.1.
        const Vec2 c = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b;
        g.Fill([c, radius](Vec2 p) { return Circle(p, c, radius); }, color);
    }
}
void Ground(IconPainter& g, float y) {
    // `y` is the surface things stand on, not the strip's middle: for -0.72 the strip spans -0.92
    // to -0.72.
    g.Fill(
        [y](Vec2 p) {
            return Box(p, {0, y - 0.1f}, {0.95f, 0.1f}, 0.05f);
        },
        {0.3f, 0.55f, 0.28f, 1});
}
void StonePlate(IconPainter& g, Vec2 c, float halfWidth) {
    // The plate's top edge is at c.y + 0.09, the height at which things placed on it have to end.
    g.Fill([=](Vec2 p) { return Box(p, c, {halfWidth, 0.09f}, 0.04f); }, kStoneDark);
    // The lighter face is inset by 0.05 at each side and raised by 0.03, so the dark slab shows
    // 0.07 below it but only 0.01 above, which reads as thickness. `halfWidth` therefore has to be
    // larger than 0.05.
    g.Fill(
        [=](Vec2 p) {
            return Box(p, c + Vec2(0, 0.03f), {halfWidth - 0.05f, 0.05f}, 0.03f);
        },
        kStone);
}

void PaintCheck(IconPainter& g) {
    // Both strokes share the corner point and the same thickness, so their round ends merge into a
    // clean joint.
    g.Glyph([](Vec2 p) {
        return Union(Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.45f}, 0.14f),
                     Segment(p, {-0.18f, -0.45f}, {0.62f, 0.5f}, 0.14f));
    });
}

void PaintEyeOff(IconPainter& g) {
    g.Glyph([](Vec2 p) {
        // Taking the larger of two distances keeps only the area inside both circles. With centres
        // 0.55 above and below the middle, that is an almond 0.4 high to each side, with corners
        // near x = 0.77 and -0.77.
        const float eye = std::max(Circle(p, {0, -0.55f}, 0.95f), Circle(p, {0, 0.55f}, 0.95f));
        // The cut of 0.3 comes before the pupil of 0.16 is added back; the other way round the cut
        // would remove the pupil as well.
        float d = Cut(eye, Circle(p, {0, 0}, 0.3f));
        d = Union(d, Circle(p, {0, 0}, 0.16f));
        // A wider stripe is cut out first and the thinner slash is drawn into it, leaving a clear
        // gap of 0.09 at each side. Without the cut the slash would melt into the eye, as both
        // have one colour.
        d = Cut(d, Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.17f));
        return Union(d, Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.08f));
    });
}

void PaintHelpJump(IconPainter& g) {
    Ground(g, -0.72f);
    // The block spans y -0.72 to -0.38: it stands on the ground's surface, and the spike below
    // starts exactly on its top.
    g.Fill([](Vec2 p) { return Box(p, {0.05f, -0.55f}, {0.2f, 0.17f}, 0.04f); }, kStone);
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{-0.1f, -0.38f}, {0.05f, -0.2f}, {0.2f, -0.38f}});
        },
        kStoneDark);
    // The flight path is painted before the figure, so the body covers the dots behind it.
    Dots(g, {-0.8f, -0.55f}, {0.05f, 0.75f}, {0.85f, -0.55f}, 9, 0.04f, {1, 1, 1, 0.85f});
    // At this place and scale the figure's lowest point is near y 0.02, well clear of the spike's
    // tip at -0.2.
    g.Fill(Placed([](Vec2 p) { return FigureShape(p, 0.25f); }, {0.05f, 0.28f}, 0.55f), kNoraBlue);
    // The head is given in picture coordinates, not in the figure's. Moving or scaling the figure
    // means moving the head and the hair by hand.
    g.Fill([](Vec2 p) { return Circle(p, {0.05f, 0.55f}, 0.13f); }, kSkin);
    // The hair is a circle slightly larger than the head, shifted up and left, with a box cut out
    // at the lower right so that the face beneath shows. It has to be painted after the skin.
    g.Fill(
        [](Vec2 p) {
            return Cut(Circle(p, {0.04f, 0.58f}, 0.15f), Box(p, {0.1f, 0.5f}, {0.12f, 0.1f}));
        },
        kNoraHair);
}

void PaintHelpExit(IconPainter& g) {
    Ground(g, -0.72f);
    // Each of the three nested arches is a box with a circle centred on its top edge, the radius
    // being the box's half width, so sides and curve meet smoothly: here -0.25 + 0.47 = 0.22. All
    // three end at y -0.72, on the ground. They are painted from the largest to the smallest,
    // since each covers the middle of the one before.
    g.Fill(
        [](Vec2 p) {
            return Union(Box(p, {0, -0.25f}, {0.6f, 0.47f}), Circle(p, {0, 0.22f}, 0.6f));
        },
        kStoneDark);
    g.Fill(
        [](Vec2 p) {
            return Union(Box(p, {0, -0.3f}, {0.4f, 0.42f}), Circle(p, {0, 0.12f}, 0.4f));
        },
        {0.45f, 0.95f, 0.7f, 1});
    g.Fill(
        [](Vec2 p) {
            return Union(Box(p, {0, -0.35f}, {0.22f, 0.37f}), Circle(p, {0, 0.02f}, 0.22f));
        },
        {0.9f, 1, 0.85f, 1});
    // The shaft runs on to x 0.15, past the arrowhead's base at 0.1, so the two join.
    g.Glyph([](Vec2 p) {
        return Union(Box(p, {-0.1f, -0.25f}, {0.25f, 0.07f}),
                     Polygon(p, {{0.1f, -0.05f}, {0.35f, -0.25f}, {0.1f, -0.45f}}));
    });
}

void PaintHelpSupplies(IconPainter& g) {
    // The discs reach 0.04 past the middle from either side and share one colour, so they run
    // together into a single backing.
    g.Fill([](Vec2 p) { return Circle(p, {-0.42f, 0}, 0.46f); }, {0.16f, 0.2f, 0.3f, 1});
    g.Fill([](Vec2 p) { return Circle(p, {0.42f, 0}, 0.46f); }, {0.16f, 0.2f, 0.3f, 1});
    // Heart and bolt repeat the colour values of PaintHeart and PaintEnergy in the HUD icons. They
    // are written out in both places, so a change has to be made in both.
    g.Glyph(Placed(HeartShape, {-0.42f, 0.02f}, 0.42f), {0.95f, 0.3f, 0.35f, 1});
    g.Glyph(Placed(BoltShape, {0.42f, 0}, 0.42f), {1, 0.88f, 0.2f, 1});
}

void PaintHelpKeyLock(IconPainter& g) {
    // The lambda is needed because LockShape takes a second parameter: its default value does not
    // apply when the function is passed on as a value. KeyShape has one parameter and can be
    // passed directly.
    g.Glyph(Placed([](Vec2 p) { return LockShape(p); }, {0.38f, 0.2f}, 0.62f),
            {0.8f, 0.82f, 0.88f, 1});
    g.Glyph(Placed(KeyShape, {-0.3f, -0.45f}, 0.62f), kGold);
    Dots(g, {-0.1f, -0.2f}, {0.05f, 0.05f}, {0.2f, 0.05f}, 3, 0.035f, {1, 1, 1, 0.8f});
}

void PaintHelpHand(IconPainter& g) {
    g.Fill([](Vec2 p) { return Box(p, {0, -0.5f}, {0.48f, 0.4f}, 0.04f); }, kWood);
    // Taking the absolute distance to the box and subtracting 0.04 turns its outline into a frame
    // 0.08 wide. The outer edge ends at 0.44 by 0.36, inside the crate's 0.48 by 0.4, so a rim of
    // lighter wood remains.
    g.Fill(
        [](Vec2 p) {
            return Union(std::abs(Box(p, {0, -0.5f}, {0.4f, 0.32f})) - 0.04f,
                         Segment(p, {-0.38f, -0.8f}, {0.38f, -0.2f}, 0.05f));
        },
        kWoodDark);
    g.Glyph([](Vec2 p) {
        float d = Box(p, {0, 0.35f}, {0.26f, 0.2f}, 0.1f);
        for (int i = 0; i < 4; ++i) {
            // The fingers stand at x -0.21, -0.07, 0.07 and 0.21, centred on the palm.
            const float x = -0.21f + i * 0.14f;
            // The distance of `i` from 1.5 makes the two middle fingers longer: their tops are at
            // 0.74, the outer ones at 0.66. The fingers start at y 0.4, inside the palm, which
            // ends at 0.55.
            d = Union(d, Segment(p, {x, 0.4f}, {x, 0.78f - std::abs(i - 1.5f) * 0.08f}, 0.065f));
        }
        return Union(d, Segment(p, {-0.22f, 0.3f}, {-0.42f, 0.5f}, 0.07f));
    });
}

void PaintHelpQuestions(IconPainter& g) {
    // The colours are those of the leaf, hammer and star symbols in the same order, so each mark
    // matches its hero.
    g.Glyph(Placed(QuestionShape, {-0.6f, 0}, 0.55f), kLeaf);
    g.Glyph(Placed(QuestionShape, {0, 0.05f}, 0.62f), kBlood);
    g.Glyph(Placed(QuestionShape, {0.6f, 0}, 0.55f), kSky);
}

void PaintHelpQuestionLink(IconPainter& g) {
    // The control point lies below both ends, so the row of dots sags like a hanging link between
    // the large mark and the small one.
    Dots(g, {-0.2f, -0.5f}, {0.2f, -0.75f}, {0.5f, -0.25f}, 6, 0.04f, {1, 1, 1, 0.8f});
    g.Glyph(Placed(QuestionShape, {-0.4f, 0.15f}, 0.78f), kGold);
    g.Glyph(Placed(QuestionShape, {0.62f, 0.05f}, 0.35f), kGold);
}

void PaintHelpPlate(IconPainter& g) {
    Ground(g, -0.72f);
    // The plate is sunk 0.02 into the ground, so no gap shows under it.
    StonePlate(g, {-0.45f, -0.65f}, 0.4f);
    // The arrow's tip ends at y -0.5, just above the plate's top at -0.56. It points at the plate
    // without touching it.
    g.Glyph([](Vec2 p) {
        return Union(Box(p, {-0.45f, -0.05f}, {0.08f, 0.25f}),
                     Polygon(p, {{-0.7f, -0.25f}, {-0.2f, -0.25f}, {-0.45f, -0.5f}}));
    });
    g.Fill([](Vec2 p) { return Box(p, {0.55f, -0.2f}, {0.38f, 0.55f}, 0.04f); }, kStoneDark);
    // The dark opening shares its lower edge, y -0.75, with the stone around it, so the doorway is
    // open at the bottom.
    g.Fill([](Vec2 p) { return Box(p, {0.55f, -0.3f}, {0.25f, 0.45f}); }, {0.08f, 0.08f, 0.1f, 1});
    g.Fill(
        [](Vec2 p) {
            // The wooden gate is drawn at the upper end of the opening, its bar starting at y
            // 0.07. That leaves 0.82 of the passage clear, and with the arrow above it the gate
            // reads as raised.
            float d = Box(p, {0.55f, 0.12f}, {0.25f, 0.05f});
            for (int i = 0; i < 3; ++i)
                d = Union(d, Box(p, {0.4f + i * 0.15f, 0.22f}, {0.03f, 0.1f}));
            return d;
        },
        kWood);
    g.Glyph(
        [](Vec2 p) {
            return Polygon(p, {{0.55f, 0.85f}, {0.78f, 0.55f}, {0.32f, 0.55f}});
        },
        kLeaf);
}

void PaintHelpScales(IconPainter& g) {
    // The support is painted first, so the beam and the pans lie over its tip.
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{0, 0.15f}, {0.25f, -0.75f}, {-0.25f, -0.75f}});
        },
        kStoneDark);
    g.Fill([](Vec2 p) { return Box(p, {0, 0.15f}, {0.85f, 0.05f}, 0.03f); }, kWood);
    g.Fill(
        [](Vec2 p) {
            return Union(Box(p, {-0.6f, 0.02f}, {0.28f, 0.05f}, 0.03f),
                         Box(p, {0.6f, 0.02f}, {0.3f, 0.05f}, 0.03f));
        },
        kWoodDark);
    // One large ball balances two small ones. Each rests exactly on its pan's top at y 0.07: 0.4 -
    // 0.33 here and 0.28 - 0.21 for the small ones. A new radius needs a new centre height.
    g.Fill([](Vec2 p) { return Circle(p, {-0.6f, 0.4f}, 0.33f); }, kBlood);
    g.Fill([](Vec2 p) { return Circle(p, {0.44f, 0.28f}, 0.21f); }, kLeaf);
    g.Fill([](Vec2 p) { return Circle(p, {0.78f, 0.28f}, 0.21f); }, kSky);
    // Two bars form an equals sign above the level beam.
    g.Glyph([](Vec2 p) {
        return Union(Box(p, {0, 0.65f}, {0.17f, 0.05f}), Box(p, {0, 0.53f}, {0.17f, 0.05f}));
    });
}

void PaintHelpGhost(IconPainter& g) {
    g.Fill(Placed(GhostShape, {-0.3f, 0.05f}, 0.75f), kGhost);
    // The eyes are in picture coordinates and do not follow the ghost's Placed call, so they have
    // to be moved along with it.
    g.Fill([](Vec2 p) { return Circle(p, {-0.45f, 0.2f}, 0.08f); }, kInk);
    g.Fill([](Vec2 p) { return Circle(p, {-0.15f, 0.2f}, 0.08f); }, kInk);
    g.Fill(Placed(BottleShape, {0.58f, -0.3f}, 0.42f), {0.75f, 0.85f, 0.95f, 0.9f});
    // The liquid uses the bottle's own position and scale, so it stays inside the glass: its
    // radius is 0.44 against the body's 0.55, and it ends at -0.74 where the body ends at -0.8.
    g.Fill(Placed(
               [](Vec2 p) {
                   return Circle(p, {0, -0.3f}, 0.44f);
               },
               {0.58f, -0.3f}, 0.42f),
           kSky);
    g.Fill([](Vec2 p) { return Box(p, {0.58f, 0.12f}, {0.09f, 0.06f}, 0.02f); }, kWood);
}

void PaintHelpGhostSees(IconPainter& g) {
    g.Fill(Placed(GhostShape, {-0.45f, 0.05f}, 0.6f), kGhost);
    g.Fill([](Vec2 p) { return Circle(p, {-0.55f, 0.18f}, 0.07f); }, kInk);
    g.Fill([](Vec2 p) { return Circle(p, {-0.32f, 0.18f}, 0.07f); }, kInk);
    // Cone and brim are see-through, with an alpha of 0.45, unlike the nearly solid ghost beside
    // them.
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{0.55f, 0.75f}, {0.9f, -0.35f}, {0.2f, -0.35f}});
        },
        {0.62f, 0.35f, 0.9f, 0.45f});
    g.Fill(
        [](Vec2 p) {
            return Box(p, {0.55f, -0.4f}, {0.42f, 0.07f}, 0.05f);
        },
        {0.5f, 0.28f, 0.75f, 0.45f});
    // The dots lead from the ghost's eyes towards the hat and stop short of it.
    Dots(g, {-0.2f, 0.18f}, {0.05f, 0.3f}, {0.3f, 0.1f}, 4, 0.04f, {1, 0.9f, 0.4f, 1});
}

void PaintHelpSnake(IconPainter& g) {
    g.Fill(
        [](Vec2 p) {
            // The start value is larger than any distance in the picture, so the first Union
            // simply takes the first segment.
            float d = 1e9f;
            Vec2 last{-0.85f, -0.55f};
            // The body is a chain of 16 short straight pieces along a sine wave, from x -0.85 to
            // 0.35. Its thickness grows from 0.064 at the tail to 0.124 at the last piece.
            for (int i = 1; i <= 16; ++i) {
                const float x = -0.85f + i * 0.075f;
                const Vec2 next{x, -0.1f + 0.35f * std::sin((x + 0.85f) * 4.2f + 3.6f)};
                d = Union(d, Segment(p, last, next, 0.06f + 0.004f * i));
                // Each piece starts where the previous one ended, so the chain has no gaps. After
                // the loop `last` is the front end of the body, to which the head is attached.
                last = next;
            }
            return Union(d, Circle(p, last + Vec2(0.05f, 0.02f), 0.15f));
        },
        kLeaf);
    g.Fill([](Vec2 p) { return Circle(p, {0.42f, -0.08f}, 0.035f); }, kInk);
    g.Fill([](Vec2 p) { return Segment(p, {0.5f, -0.2f}, {0.62f, -0.3f}, 0.02f); }, kBlood);
    g.Fill(Placed(BottleShape, {0.68f, 0.35f}, 0.36f), {0.95f, 0.95f, 0.95f, 0.95f});
    // The cross is placed with the same position and scale as the bottle, so it stays centred on
    // the body, whose centre is (0, -0.25) in the bottle's own coordinates.
    g.Glyph(Placed(
                [](Vec2 p) {
                    return Union(Box(p, {0, -0.25f}, {0.1f, 0.32f}),
                                 Box(p, {0, -0.25f}, {0.32f, 0.1f}));
                },
                {0.68f, 0.35f}, 0.36f),
            kLeaf);
}

void PaintHelpPortal(IconPainter& g) {
    g.Fill([](Vec2 p) { return Circle(p, {-0.35f, 0.05f}, 0.6f); }, {0.35f, 0.12f, 0.5f, 1});
    // Three open rings make the swirl, with radii 0.18, 0.32 and 0.46. Each spans 3.8 radians,
    // about 218 degrees, and starts 1.2 radians after the one inside it, so the openings wind
    // outwards. The largest ends at 0.495, inside the disc's 0.6.
    for (int i = 0; i < 3; ++i) {
        const float r = 0.18f + i * 0.14f;
        g.Fill(
            [r, i](Vec2 p) {
                return Arc(p, {-0.35f, 0.05f}, r, 0.035f, i * 1.2f, i * 1.2f + 3.8f);
            },
            {0.85f, 0.6f, 1, 1});
    }
    g.Fill([](Vec2 p) { return Box(p, {0.6f, -0.05f}, {0.16f, 0.55f}); }, kStone);
    // The slabs overlap the pillar's ends by 0.02, so no background shows between them.
    g.Fill(
        [](Vec2 p) {
            return Union(Box(p, {0.6f, 0.55f}, {0.24f, 0.07f}, 0.03f),
                         Box(p, {0.6f, -0.65f}, {0.24f, 0.07f}, 0.03f));
        },
        kStoneDark);
    // The arrow points left, from the pillar into the portal.
    g.Glyph([](Vec2 p) {
        return Union(Box(p, {0.22f, -0.05f}, {0.12f, 0.06f}),
                     Polygon(p, {{0.12f, 0.12f}, {-0.08f, -0.05f}, {0.12f, -0.22f}}));
    });
}

void PaintHelpCannon(IconPainter& g) {
    Ground(g, -0.72f);
    StonePlate(g, {0, -0.65f}, 0.8f);
    g.Fill([](Vec2 p) { return Segment(p, {-0.35f, -0.15f}, {0.55f, 0.4f}, 0.2f); }, kMetal);
    // The dark bore sits on the barrel's end point and is 0.07 smaller than the barrel's radius,
    // which leaves a metal rim.
    g.Fill([](Vec2 p) { return Circle(p, {0.55f, 0.4f}, 0.13f); }, kInk);
    // The wheel is painted after the barrel to stand in front of it. Its lowest point, -0.3 - 0.26
    // = -0.56, is exactly the plate's top.
    g.Fill([](Vec2 p) { return Circle(p, {-0.2f, -0.3f}, 0.26f); }, kWood);
    g.Fill([](Vec2 p) { return Circle(p, {-0.2f, -0.3f}, 0.08f); }, kWoodDark);
}

void PaintHelpTapTarget(IconPainter& g) {
    const Color red{1, 0.35f, 0.3f, 1};
    g.Glyph(
        [](Vec2 p) {
            // The ring covers radii 0.44 to 0.56. The four ticks lie 0.62 from the centre and
            // start at 0.46, so they grow out of the ring.
            float d = std::abs(Circle(p, {0.2f, 0.2f}, 0.5f)) - 0.06f;
            d = Union(d, Circle(p, {0.2f, 0.2f}, 0.1f));
            d = Union(d, Box(p, {0.2f, 0.82f}, {0.04f, 0.16f}));
            d = Union(d, Box(p, {0.2f, -0.42f}, {0.04f, 0.16f}));
            d = Union(d, Box(p, {0.82f, 0.2f}, {0.16f, 0.04f}));
            return Union(d, Box(p, {-0.42f, 0.2f}, {0.16f, 0.04f}));
        },
        red);
    // A faint ring around a solid dot marks the touch, set apart from the red target.
    g.Fill(
        [](Vec2 p) {
            return std::abs(Circle(p, {-0.55f, -0.55f}, 0.3f)) - 0.03f;
        },
        {1, 1, 1, 0.6f});
    g.Glyph([](Vec2 p) { return Circle(p, {-0.55f, -0.55f}, 0.14f); });
}

void PaintHelpJewel(IconPainter& g) {
    StonePlate(g, {0, -0.62f}, 0.7f);
    // The whole gem is painted first in the middle tone. The darker lower half and the lighter top
    // facet reuse its corner points, so a changed corner has to be changed in them too.
    g.Fill(
        [](Vec2 p) {
            return Polygon(
                p, {{-0.5f, 0.35f}, {-0.25f, 0.65f}, {0.25f, 0.65f}, {0.5f, 0.35f}, {0, -0.35f}});
        },
        {0.2f, 0.85f, 0.95f, 1});
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{-0.5f, 0.35f}, {0.5f, 0.35f}, {0, -0.35f}});
        },
        {0.1f, 0.6f, 0.8f, 1});
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{-0.25f, 0.35f}, {0, 0.65f}, {0.25f, 0.35f}});
        },
        {0.6f, 0.95f, 1, 1});
    g.Fill([](Vec2 p) { return Star(p, {0.6f, 0.7f}, 0.16f, 0.05f); }, kWhite);
    g.Fill([](Vec2 p) { return Star(p, {-0.65f, 0.0f}, 0.12f, 0.04f); }, kWhite);
}

void PaintHelpShaman(IconPainter& g) {
    const Color goblin{0.45f, 0.7f, 0.3f, 1};
    g.Fill([](Vec2 p) { return Segment(p, {0.6f, -0.85f}, {0.6f, 0.55f}, 0.05f); }, kWood);
    g.Fill([](Vec2 p) { return Circle(p, {0.6f, 0.65f}, 0.16f); }, {0.4f, 1, 0.5f, 1});
    // The ears mirror each other about x -0.2, the head's centre. They come before the head, which
    // covers their inner edges.
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{-0.75f, 0.35f}, {-0.35f, 0.05f}, {-0.35f, 0.3f}});
        },
        goblin);
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{0.35f, 0.35f}, {-0.05f, 0.05f}, {-0.05f, 0.3f}});
        },
        goblin);
    g.Fill([](Vec2 p) { return Circle(p, {-0.2f, 0.1f}, 0.36f); }, goblin);
    // The hat comes after the head and hides everything of it above y 0.3 within the hat's
    // outline; the eyes at 0.12 stay clear.
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{-0.6f, 0.3f}, {0.2f, 0.3f}, {-0.2f, 0.85f}});
        },
        {0.55f, 0.3f, 0.2f, 1});
    g.Fill([](Vec2 p) { return Circle(p, {-0.32f, 0.12f}, 0.06f); }, {1, 0.9f, 0.2f, 1});
    g.Fill([](Vec2 p) { return Circle(p, {-0.08f, 0.12f}, 0.06f); }, {1, 0.9f, 0.2f, 1});
    g.Fill(
        [](Vec2 p) {
            return Box(p, {-0.2f, -0.55f}, {0.32f, 0.3f}, 0.12f);
        },
        {0.55f, 0.3f, 0.2f, 1});
    g.Glyph([](Vec2 p) {
        return Union(Box(p, {0.6f, 0.65f}, {0.03f, 0.1f}), Box(p, {0.6f, 0.65f}, {0.1f, 0.03f}));
    });
}

void PaintHelpUnlock(IconPainter& g) {
    for (int i = 0; i < 3; ++i)
        g.Glyph(Placed(GearShape, {-0.55f + i * 0.55f, 0.58f}, 0.38f), {0.9f, 0.9f, 0.95f, 1});
    // The lift is measured in the lock's own coordinates: 0.22 at scale 0.6 raises the shackle by
    // about 0.13 in the picture.
    g.Glyph(Placed([](Vec2 p) { return LockShape(p, 0.22f); }, {0, -0.35f}, 0.6f), kGold);
}

void PaintHelpUpgrade(IconPainter& g) {
    for (int i = 0; i < 3; ++i) {
        // `h` is half a bar's height. Because the centre is at -0.8 + h, all bars stand on y -0.8
        // and only their tops climb: -0.4, 0.04 and 0.48.
        const float h = 0.2f + i * 0.22f;
        g.Fill(
            [i, h](Vec2 p) {
                return Box(p, {-0.55f + i * 0.3f, -0.8f + h}, {0.11f, h}, 0.03f);
            },
            {0.3f, 0.75f, 0.4f, 1});
    }
    g.Glyph(
        [](Vec2 p) {
            return Union(Box(p, {0.6f, -0.2f}, {0.12f, 0.45f}),
                         Polygon(p, {{0.6f, 0.75f}, {0.95f, 0.25f}, {0.25f, 0.25f}}));
        },
        kGold);
}

void PaintHelpVideo(IconPainter& g) {
    g.Fill(
        [](Vec2 p) {
            return Box(p, {0, 0.1f}, {0.85f, 0.6f}, 0.12f);
        },
        {0.85f, 0.88f, 0.95f, 1});
    // The dark screen is 0.1 smaller than the casing on all sides, which leaves an even frame.
    g.Fill(
        [](Vec2 p) {
            return Box(p, {0, 0.1f}, {0.75f, 0.5f}, 0.06f);
        },
        {0.12f, 0.16f, 0.26f, 1});
    g.Fill(
        [](Vec2 p) {
            return Box(p, {0, -0.62f}, {0.35f, 0.06f}, 0.03f);
        },
        {0.85f, 0.88f, 0.95f, 1});
    g.Fill(
        [](Vec2 p) {
            // Subtracting 0.03 grows the triangle by that much and rounds its corners.
            return Polygon(p, {{-0.2f, 0.38f}, {0.3f, 0.1f}, {-0.2f, -0.18f}}) - 0.03f;
        },
        kWhite);
    // The disc matches PaintCoin's: radius 0.7 in gold, scaled here to 0.28, without the inner
    // ring.
    g.Glyph(Placed([](Vec2 p) { return Circle(p, {0, 0}, 0.7f); }, {0.68f, -0.5f}, 0.4f), kGold);
}

// The help screens name their pictures by these.
constexpr IconDefinition kHelpPictures[] = {{"Check", PaintCheck},
                                            {"EyeOff", PaintEyeOff},
                                            {"HelpJump", PaintHelpJump},
                                            {"HelpExit", PaintHelpExit},
                                            {"HelpSupplies", PaintHelpSupplies},
                                            {"HelpKeyLock", PaintHelpKeyLock},
                                            {"HelpHand", PaintHelpHand},
                                            {"HelpQuestions", PaintHelpQuestions},
                                            {"HelpQuestionLink", PaintHelpQuestionLink},
                                            {"HelpPlate", PaintHelpPlate},
                                            {"HelpScales", PaintHelpScales},
                                            {"HelpGhost", PaintHelpGhost},
                                            {"HelpGhostSees", PaintHelpGhostSees},
                                            {"HelpSnake", PaintHelpSnake},
                                            {"HelpPortal", PaintHelpPortal},
                                            {"HelpCannon", PaintHelpCannon},
                                            {"HelpTapTarget", PaintHelpTapTarget},
                                            {"HelpJewel", PaintHelpJewel},
                                            {"HelpShaman", PaintHelpShaman},
                                            {"HelpUnlock", PaintHelpUnlock},
                                            {"HelpUpgrade", PaintHelpUpgrade},
                                            {"HelpVideo", PaintHelpVideo}};

}  // namespace

// The painters are local to this source file, so the table is the only way to reach them: a new
// picture needs its painter and a row.
VM_REGISTER_ICONS(kHelpPictures)

}  // namespace game_icons
