#pragma once
// The Workshop showcase opened at full HD without a display server, with the
// screen box of any piece and a screenshot read back.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"
#include "support/picture_engine.h"

namespace vm::test {

constexpr int kWorkshopWidth = 1920, kWorkshopHeight = 1080;

struct ScreenRect {
    int x0 = kWorkshopWidth, y0 = kWorkshopHeight, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool inside(int w, int h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

/// Where the given renderers land on screen (rows counted from the top),
/// unclipped so a piece half out of view shows as such.
inline ScreenRect ScreenRectOf(const std::vector<MeshRenderer*>& renderers) {
    const Camera& camera = *Camera::main();
    ScreenRect b;
    for (const MeshRenderer* r : renderers) {
        if (!r->gameObject().activeInHierarchy()) continue;
        const Bounds w = r->worldBounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 s = camera.WorldToScreenPoint(
                {i & 1 ? w.max.x : w.min.x, i & 2 ? w.max.y : w.min.y, i & 4 ? w.max.z : w.min.z});
            b.x0 = std::min(b.x0, static_cast<int>(s.x));
            b.x1 = std::max(b.x1, static_cast<int>(s.x) + 1);
            b.y0 = std::min(b.y0, kWorkshopHeight - 1 - static_cast<int>(s.y));
            b.y1 = std::max(b.y1, kWorkshopHeight - static_cast<int>(s.y));
        }
    }
    return b;
}

inline void WritePng(const Picture& p, const std::filesystem::path& file) {
    stbi_write_png(file.string().c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4);
}

class WorkshopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = PictureEngine({kWorkshopWidth, kWorkshopHeight});
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Workshop", &error)) << error;
        // The heroes land, every piece settles at its rest and the spinning question
        // marks turn their faces to the camera.
        engine->StepSeconds(3);
        std::filesystem::create_directories(VASSENMOOR_SCREENS_DIR);
    }
    Picture Shoot(const std::filesystem::path& file) { return vm::test::Shoot(*engine, file); }
    GameObject* Piece(const std::string& name) const {
        return engine->FindObjectByPath("Pieces/" + name);
    }
    /// Each child of `parent` is drawn, wholly in view and really on the picture
    /// `shown`: with them all hidden (shot to `emptyName` in the temp folder), each
    /// one's part of the picture changes.
    void ExpectEveryPieceOnThePicture(const std::string& parent, size_t count, const Picture& shown,
                                      const std::string& emptyName, const char* what = "") {
        GameObject* pieces = engine->FindObjectByPath(parent);
        ASSERT_NE(pieces, nullptr);
        std::vector<GameObject*> figures;
        for (Transform* child : pieces->transform().children())
            figures.push_back(&child->gameObject());
        ASSERT_EQ(figures.size(), count) << what;

        std::vector<ScreenRect> rects;
        for (GameObject* figure : figures) {
            rects.push_back(ScreenRectOf(figure->GetComponentsInChildren<MeshRenderer>()));
            SCOPED_TRACE(figure->name());
            EXPECT_FALSE(rects.back().empty()) << "drawn";
            EXPECT_TRUE(rects.back().inside(shown.width, shown.height)) << "wholly in view";
        }
        for (GameObject* figure : figures) figure->SetActive(false);
        engine->Step();
        const Picture empty = Shoot(std::filesystem::temp_directory_path() / emptyName);
        ASSERT_EQ(empty.width, shown.width);
        for (size_t i = 0; i < figures.size(); ++i) {
            const ScreenRect& r = rects[i];
            int changed = 0;
            for (int y = std::max(r.y0, 0); y < std::min(r.y1, shown.height); ++y) {
                for (int x = std::max(r.x0, 0); x < std::min(r.x1, shown.width); ++x)
                    changed += Differs(shown.At(x, y), empty.At(x, y));
            }
            EXPECT_GT(changed, 150) << figures[i]->name() << " is too small or hidden";
        }
    }
    std::unique_ptr<Engine> engine;
};

}  // namespace vm::test
