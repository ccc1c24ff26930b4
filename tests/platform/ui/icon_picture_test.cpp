// The renderer keeps the icons' texels on the GPU alone: each icon is painted into
// its place once, and when the atlas grows a row the icons already there move with it
// into the taller texture. A renderer made after the icons were painted paints them
// all again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/icon_atlas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/picture_engine.h"

namespace vm::test {
namespace {

void PaintRedSquare(IconPainter& g) {
    g.Fill([](Vec2 p) { return sdf::Box(p, {0, 0}, {1.2f, 1.2f}); }, {1, 0, 0, 1});
}
void PaintBlueSquare(IconPainter& g) {
    g.Fill([](Vec2 p) { return sdf::Box(p, {0, 0}, {1.2f, 1.2f}); }, {0, 0, 1, 1});
}

// One red icon, a row's worth of blue ones after it, so that showing them all grows
// the atlas past its first row.
constexpr IconDefinition kPictureIcons[] = {
    {"PictureRed", PaintRedSquare},    {"PictureBlue0", PaintBlueSquare},
    {"PictureBlue1", PaintBlueSquare}, {"PictureBlue2", PaintBlueSquare},
    {"PictureBlue3", PaintBlueSquare}, {"PictureBlue4", PaintBlueSquare},
    {"PictureBlue5", PaintBlueSquare}, {"PictureBlue6", PaintBlueSquare},
    {"PictureBlue7", PaintBlueSquare}, {"PictureBlue8", PaintBlueSquare}};

}  // namespace

VM_REGISTER_ICONS(kPictureIcons)

namespace {

class IconPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = PictureEngine({kWidth, kHeight});
        GameObject* canvas = engine->CreateGameObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceResolution = {kWidth, kHeight};
        root = &canvas->transform();
    }
    /// An icon in the bottom row of the screen, `slot` squares from the left.
    void Show(const std::string& sprite, int slot) {
        GameObject* o = engine->CreateGameObject(sprite, root);
        auto* r = o->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {static_cast<float>(slot * kSide), 0};
        r->sizeDelta = {kSide, kSide};
        o->AddComponent<Image>()->sprite.name = sprite;
    }
    std::vector<uint8_t> Picture() { return DrawNextFrame(*engine, kWidth, kHeight); }
    /// The colour at the middle of a slot, as "r g b".
    static std::string At(const std::vector<uint8_t>& rgba, int slot) {
        // Rows come top first.
        const int x = slot * kSide + kSide / 2, y = kHeight - kSide / 2;
        const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
        if (at + 2 >= rgba.size()) return "none";
        return std::to_string(rgba[at]) + " " + std::to_string(rgba[at + 1]) + " " +
               std::to_string(rgba[at + 2]);
    }
    static constexpr int kWidth = 320, kHeight = 180, kSide = 30;
    std::unique_ptr<Engine> engine;
    Transform* root = nullptr;
};

TEST_F(IconPictureTest, IconsPaintedBeforeTheAtlasGrewAreDrawnFromTheTallerTexture) {
    Show("PictureRed", 0);
    const std::vector<uint8_t> first = Picture();
    EXPECT_EQ(At(first, 0), "255 0 0");
    for (int i = 0; i < 9; ++i) Show("PictureBlue" + std::to_string(i), i + 1);
    const std::vector<uint8_t> grown = Picture();
    EXPECT_EQ(At(grown, 0), "255 0 0") << "the red icon moved into the taller texture";
    for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(At(grown, slot), "0 0 255") << "slot " << slot;
}

}  // namespace
}  // namespace vm::test
