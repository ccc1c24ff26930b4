// Each hero's symbol, the one its question marks carry: a leaf for Nora, a
// hammer for Piere, a star for Lamlin. Icons of their own, and badges on the
// portraits, so a player who cannot tell green, red and blue apart still knows
// whose mark is whose.

#include "platform/ui/icon_atlas.h"
#include "platform/ui/icon_shapes.h"
#include "ui/icons/game_icons.h"

namespace game_icons {

using namespace vm::sdf;

float LeafShape(Vec2 p) {
    // Two circles overlapping along the diagonal make the blade; a stem below it
    // and the midrib cut into it.
    const Vec2 across{0.22f, -0.22f};
    const float blade = std::max(Circle(p, across, 0.7f), Circle(p, -across, 0.7f));
    const float ribbed = Cut(blade, Segment(p, {-0.35f, -0.35f}, {0.4f, 0.4f}, 0.035f));
    return Union(ribbed, Segment(p, {-0.5f, -0.5f}, {-0.82f, -0.82f}, 0.07f));
}

float HammerShape(Vec2 p) {
    return Union(Box(p, {0, 0.45f}, {0.62f, 0.24f}, 0.06f),
                 Box(p, {0, -0.25f}, {0.11f, 0.62f}, 0.05f));
}

float StarShape(Vec2 p) {
    return Star(p, {0, 0.04f}, 0.88f, 0.38f);
}

void HeroSymbolBadge(IconPainter& g, float (*symbol)(Vec2), Color color) {
    const Vec2 at{0.58f, -0.58f};
    g.Fill([at](Vec2 p) { return Circle(p, at, 0.4f); }, kWhite);
    g.Fill([at](Vec2 p) { return Circle(p, at, 0.34f); }, kInk);
    g.Fill(Placed(symbol, at, 0.27f), color);
}

namespace {

void PaintSymbolLeaf(IconPainter& g) {
    g.Glyph(LeafShape, kLeaf);
}
void PaintSymbolHammer(IconPainter& g) {
    g.Glyph(HammerShape, kBlood);
}
void PaintSymbolStar(IconPainter& g) {
    g.Glyph(StarShape, kSky);
}

// Nora's, Piere's and Lamlin's symbols, as their question marks show them.
constexpr IconDefinition kHeroSymbols[] = {{"SymbolLeaf", PaintSymbolLeaf},
                                           {"SymbolHammer", PaintSymbolHammer},
                                           {"SymbolStar", PaintSymbolStar}};

}  // namespace

VM_REGISTER_ICONS(kHeroSymbols)

}  // namespace game_icons
