// The bestiary as a player would see it: every kind of enemy and the three
// heroes in rows, each with its name. The picture and one crop per figure are
// kept in build/screens/ for people to look at; the check is that no two figures
// share nearly the same colours and the same outline, so none can be taken for
// another at a glance.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "enemies/bestiary.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/outline.h"
#include "support/picture.h"
#include "support/picture_engine.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;

struct Box {
    int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// One figure as the picture shows it: what of it differs from the empty parade
/// ground, its colours and its outline.
struct Figure {
    std::string name;
    Box box;
    int pixels = 0;
    std::array<double, 64> colours{};  // share of its pixels in each of 4×4×4 colour bins
    Outline outline;
};

/// The pixel box of everything of a figure the camera shows, a little padded.
Box ScreenBox(const GameObject& figure) {
    const Camera& camera = *Camera::main();
    Box b;
    for (const MeshRenderer* r : figure.GetComponentsInChildren<MeshRenderer>()) {
        if (!camera.cullingMask.Contains(r->gameObject().layer())) continue;
        const Bounds w = r->worldBounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 s = camera.WorldToScreenPoint(
                {i & 1 ? w.max.x : w.min.x, i & 2 ? w.max.y : w.min.y, i & 4 ? w.max.z : w.min.z});
            b.x0 = std::min(b.x0, static_cast<int>(s.x));
            b.x1 = std::max(b.x1, static_cast<int>(s.x) + 1);
            b.y0 = std::min(b.y0, kHeight - 1 - static_cast<int>(s.y));
            b.y1 = std::max(b.y1, kHeight - static_cast<int>(s.y));
        }
    }
    return {std::max(b.x0 - 4, 0), std::max(b.y0 - 4, 0), std::min(b.x1 + 4, kWidth),
            std::min(b.y1 + 4, kHeight)};
}

Figure Measure(const std::string& name, Box box, const Picture& shown, const Picture& empty) {
    Figure f{name, box};
    Box covered;
    std::vector<bool> mask(static_cast<size_t>(box.width()) * box.height());
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const uint8_t* p = shown.At(x, y);
            if (!Differs(p, empty.At(x, y))) continue;
            mask[static_cast<size_t>(y - box.y0) * box.width() + (x - box.x0)] = true;
            ++f.pixels;
            f.colours[(p[0] >> 6) * 16 + (p[1] >> 6) * 4 + (p[2] >> 6)] += 1;
            covered = {std::min(covered.x0, x), std::min(covered.y0, y),
                       std::max(covered.x1, x + 1), std::max(covered.y1, y + 1)};
        }
    }
    if (f.pixels == 0 || covered.empty()) return f;
    for (double& c : f.colours) c /= f.pixels;
    const auto inside = [&](int x, int y) {
        return mask[static_cast<size_t>(y - box.y0) * box.width() + (x - box.x0)];
    };
    f.outline = OutlineOver(covered.x0, covered.y0, covered.x1, covered.y1, inside);
    return f;
}

/// 1 for the same colours in the same shares, 0 for none in common.
double ColourLikeness(const Figure& a, const Figure& b) {
    double common = 0;
    for (size_t i = 0; i < a.colours.size(); ++i) common += std::min(a.colours[i], b.colours[i]);
    return common;
}

void WriteCrop(const Picture& p, const Box& b, const fs::path& file) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(b.width()) * b.height() * 4);
    for (int y = b.y0; y < b.y1; ++y) rgba.insert(rgba.end(), p.At(b.x0, y), p.At(b.x1, y));
    stbi_write_png(file.string().c_str(), b.width(), b.height(), 4, rgba.data(), b.width() * 4);
}

class BestiaryPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = PictureEngine({kWidth, kHeight});
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Bestiary"));
        // Long enough for every arrival effect (a summoned bear's) to be over.
        engine->StepSeconds(3);
        fs::create_directories(fs::path(VASSENMOOR_SCREENS_DIR) / "bestiary");
    }
    Picture Shoot(const fs::path& file) { return vm::test::Shoot(*engine, file); }
    std::unique_ptr<Engine> engine;
};

TEST_F(BestiaryPicturesTest, EveryKindAndHeroStandsApartFromEveryOther) {
    const Bestiary* parade = FindObjectOfType<Bestiary>();
    ASSERT_NE(parade, nullptr);
    ASSERT_EQ(parade->figures.size(), parade->kinds.size() + parade->heroes.size())
        << "every kind and hero stands";
    const fs::path screens = VASSENMOOR_SCREENS_DIR;
    const Picture shown = Shoot(screens / "bestiary.png");
    ASSERT_EQ(shown.width, kWidth);

    std::vector<std::pair<std::string, Box>> boxes;
    for (const Ref<GameObject>& figure : parade->figures) {
        ASSERT_TRUE(figure);
        boxes.emplace_back(figure->name(), ScreenBox(*figure.Get()));
        figure->SetActive(false);
    }
    engine->Step();
    const Picture empty = Shoot(fs::temp_directory_path() / "vassenmoor-bestiary-empty.png");
    ASSERT_EQ(empty.width, kWidth);

    std::vector<Figure> figures;
    for (const auto& [name, box] : boxes) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(box.empty()) << "on the picture";
        WriteCrop(shown, box, screens / "bestiary" / (name + ".png"));
        figures.push_back(Measure(name, box, shown, empty));
        // Big enough to be made out: a figure covers a few hundred pixels even in
        // the back row.
        EXPECT_GT(figures.back().pixels, 300);
    }
    for (size_t i = 0; i < figures.size(); ++i) {
        for (size_t j = i + 1; j < figures.size(); ++j) {
            const double colours = ColourLikeness(figures[i], figures[j]);
            const double outline = OutlineLikeness(figures[i].outline, figures[j].outline);
            // Measured on the current roster, the likest pair in both at once
            // shares about half its colours; a pair past these has been made twice.
            EXPECT_FALSE(colours > 0.7 && outline > 0.7)
                << figures[i].name << " and " << figures[j].name << " look nearly alike: colours "
                << colours << ", outline " << outline;
        }
    }
}

}  // namespace
}  // namespace vm::test
