// The heroes' faces on their portrait buttons.

#include <algorithm>
#include <cmath>

#include "platform/ui/icon_atlas.h"
#include "platform/ui/icon_shapes.h"
#include "ui/icons/game_icons.h"

namespace game_icons {
namespace {

using namespace vm::sdf;

/// A round face on a dark disc, over the hero's cloth; each hero adds the hair.
void Face(IconPainter& g, Color cloth) {
    // Later fills cover earlier ones, so the disc comes first and the features last. Whatever a
    // hero's painter adds afterwards lies over this face.
    g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.95f); }, {0.16f, 0.2f, 0.28f, 1});
    g.Fill([](Vec2 p) { return Box(p, {0, -0.85f}, {0.62f, 0.35f}, 0.3f); }, cloth);
    g.Fill([](Vec2 p) { return Circle(p, {0, 0.08f}, 0.5f); }, kSkin);
    g.Fill([](Vec2 p) { return Circle(p, {-0.18f, 0.12f}, 0.07f); }, kInk);
    g.Fill([](Vec2 p) { return Circle(p, {0.18f, 0.12f}, 0.07f); }, kInk);
    // The arc covers the lower part of its circle, from -153 to -27 degrees, which makes a smile.
    g.Fill(
        [](Vec2 p) {
            return Arc(p, {0, -0.02f}, 0.2f, 0.035f, -kPi * 0.85f, -kPi * 0.15f);
        },
        kInk);
}

void PaintPortraitAlienor(IconPainter& g) {
    Face(g, {0.2f, 0.55f, 0.85f, 1});
    // The box cuts a window for the face, from y -0.35 to 0.25, out of a hair circle larger than
    // the head. A fringe remains above the eyes and a strand at each side.
    g.Fill(
        [](Vec2 p) {
            return Cut(Circle(p, {0, 0.2f}, 0.58f), Box(p, {0, -0.05f}, {0.44f, 0.3f}, 0.15f));
        },
        {0.9f, 0.5f, 0.2f, 1});
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{0.45f, 0.35f}, {0.85f, -0.2f}, {0.5f, -0.05f}});
        },
        {0.9f, 0.5f, 0.2f, 1});
    // The badge is painted last, so neither hair nor cloth can cover it; the other portraits do
    // the same.
    HeroSymbolBadge(g, LeafShape, kLeaf);
}

void PaintPortraitPiere(IconPainter& g) {
    Face(g, {0.55f, 0.35f, 0.2f, 1});
    // The box removes everything above y -0.08, so only the circle's lower half remains as a
    // beard. It covers the smile drawn by Face.
    g.Fill(
        [](Vec2 p) {
            return Cut(Circle(p, {0, -0.1f}, 0.5f), Box(p, {0, 0.28f}, {0.6f, 0.36f}));
        },
        {0.35f, 0.22f, 0.12f, 1});
    g.Fill(
        [](Vec2 p) {
            return Box(p, {0, 0.5f}, {0.48f, 0.1f}, 0.08f);
        },
        {0.35f, 0.22f, 0.12f, 1});
    g.Fill([](Vec2 p) { return Circle(p, {-0.18f, 0.12f}, 0.07f); }, kInk);
    g.Fill([](Vec2 p) { return Circle(p, {0.18f, 0.12f}, 0.07f); }, kInk);
    HeroSymbolBadge(g, HammerShape, kBlood);
}

void PaintPortraitLambert(IconPainter& g) {
    Face(g, {0.45f, 0.25f, 0.7f, 1});
    // The beard is wide enough to hide the smile: at the mouth's lowest point, y -0.22, it still
    // reaches 0.26 to each side.
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{-0.35f, -0.05f}, {0.35f, -0.05f}, {0, -0.75f}});
        },
        {0.93f, 0.93f, 0.95f, 1});
    g.Fill(
        [](Vec2 p) {
            return Polygon(p, {{-0.62f, 0.4f}, {0.62f, 0.4f}, {0.1f, 0.98f}});
        },
        {0.4f, 0.22f, 0.68f, 1});
    // The brim follows the cone and covers its straight lower edge at y 0.4.
    g.Fill(
        [](Vec2 p) {
            return Box(p, {0, 0.4f}, {0.66f, 0.07f}, 0.05f);
        },
        {0.32f, 0.16f, 0.55f, 1});
    g.Fill([](Vec2 p) { return Star(p, {0.05f, 0.66f}, 0.12f, 0.05f); }, kGold);
    HeroSymbolBadge(g, StarShape, kSky);
}

// Nora, Piere and Lamlin, as the portrait buttons name them.
constexpr IconDefinition kHeroPortraits[] = {{"PortraitAlienor", PaintPortraitAlienor},
                                             {"PortraitPiere", PaintPortraitPiere},
                                             {"PortraitLambert", PaintPortraitLambert}};

}  // namespace

// Only the table makes these local painters reachable, so each portrait needs a row of its own.
VM_REGISTER_ICONS(kHeroPortraits)

}  // namespace game_icons
