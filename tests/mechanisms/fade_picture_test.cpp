// A tree on the camera's line to the controlled hero, on real pictures: with the
// level's fade volume the hero stays in sight through it, and without the volume
// the same tree hides her. The picture is kept in build/screens/.

#include <string>

#include "heroes/alienor_the_messenger.h"
#include "mechanisms/fade_trigger.h"
#include "mechanisms/workshop_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "support/level_fixture.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Measures how much of the hero can be seen by shooting the scene with and without her and
// counting the pixels that differ. SetUp loads a level, lays a meadow and puts a tree beside the
// hero on the camera's line. The test then counts her pixels through the faded tree, in the open
// and with the fade volume off. The counts are judged against each other, so each one must start
// with her fully drawn again.
class FadePictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared before the engine is built, so that a display or SDL driver set in the shell has
        // no say in how the pictures are drawn.
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "mechanisms");
        engine = std::make_unique<Engine>(options);
        engine->input().screenSize = {kWorkshopWidth, kWorkshopHeight};
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level80"));
        engine->Step();
        GameObject* ground = engine->CreateGameObject("Meadow");
        ground->SetLayer(9);
        // The box is 1 high and centred at -0.5, which puts its top at height 0, just under the
        // hero's feet.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->transform().SetLocalScale({30, 1, 30});
        ground->AddComponent<BoxCollider>();
        ground->AddComponent<MeshRenderer>()->material.color = {0.35f, 0.6f, 0.3f, 1};
        nora = FindObjectOfType<AlienorTheMessenger>();
        ASSERT_NE(nora, nullptr);
        nora->transform().SetPosition({0, 0.05f, 0});
        tree = Instantiate("Prefabs/Environment/BroadTree", Vec3{0, 0, -1.2f}, Quat{1, 0, 0, 0});
        ASSERT_NE(tree, nullptr);
        engine->StepSeconds(2);
        fs::create_directories(VASSENMOOR_SCREENS_DIR);
    }
    /// Pixels of the picture that are Nora's: those that change when she is not drawn.
    int NoraPixels(const fs::path& file) {
        const Picture shown = Shoot(*engine, file);
        // Her figure, leaving out the marks she carries for the minimap.
        std::vector<MeshRenderer*> body;
        for (MeshRenderer* part : nora->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            // A part further off than this stays drawn in both pictures, so it cancels out of the
            // count.
            if (glm::distance(part->worldBounds().center(), nora->transform().position()) < 2.5f)
                body.push_back(part);
        }
        const ScreenRect r = ScreenRectOf(body);
        // A rectangle cut by the frame would lose pixels and spoil the comparison. A failed check
        // does not end the function, so the loops below still clamp to the picture.
        EXPECT_TRUE(!r.empty() && r.inside(shown.width, shown.height)) << "Nora is in the frame";
        // Only the renderers go off. The hero's object stays active where it is, so the two
        // pictures differ by her body alone.
        for (MeshRenderer* part : body) part->SetEnabled(false);
        engine->Step();
        const Picture without =
            Shoot(*engine, fs::temp_directory_path() / "vassenmoor-fade-none.png");
        for (MeshRenderer* part : body) part->SetEnabled(true);
        engine->Step();
        int changed = 0;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, shown.height); ++y) {
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, shown.width); ++x)
                changed += Differs(shown.At(x, y), without.At(x, y));
        }
        return changed;
    }
    std::unique_ptr<Engine> engine;
    AlienorTheMessenger* nora = nullptr;
    GameObject* tree = nullptr;
};

TEST_F(FadePictureTest, TheHeroStaysInSightThroughATreeOnTheCameraLine) {
    const int throughFadedTree = NoraPixels(fs::path(VASSENMOOR_SCREENS_DIR) / "fade_tree.png");
    tree->SetActive(false);
    engine->Step();
    const int inTheOpen = NoraPixels(fs::temp_directory_path() / "vassenmoor-fade-open.png");
    tree->SetActive(true);
    // The tree is back while the volume is gone, which leaves the tree's own cover to be measured.
    FindObjectOfType<FadeTrigger>()->gameObject().SetActive(false);
    engine->StepSeconds(0.1);
    const int behindTree = NoraPixels(fs::temp_directory_path() / "vassenmoor-fade-off.png");

    // Without this floor the ratios below could rest on a handful of pixels. With 1000 in the
    // open, more than 500 must show through the faded tree; if 600 do, fewer than 300 may show
    // with the volume off.
    ASSERT_GT(inTheOpen, 300) << "Nora is big enough on the picture to judge";
    EXPECT_GT(throughFadedTree, inTheOpen / 2) << "most of her shows through the faded tree";
    EXPECT_LT(behindTree, throughFadedTree / 2) << "the tree does stand in the way";
}

}  // namespace
}  // namespace vm::test
