// The Workshop as a player would see it: every tile, weight, question mark and
// door of the game in rows, each with its name, and the three heroes beside them.
// The picture is kept in build/screens/ for people to look at.

#include "mechanisms/workshop_fixture.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

TEST_F(WorkshopTest, EveryPieceAndHeroIsInViewOnARealPicture) {
    const Picture shown = Shoot(fs::path(VASSENMOOR_SCREENS_DIR) / "workshop.png");
    ASSERT_EQ(shown.width, kWorkshopWidth);
    // A blank or one-colour frame holds a handful of colours at most.
    EXPECT_GT(shown.DistinctColours(), 200u);

    GameObject* pieces = engine->FindObjectByPath("Pieces");
    ASSERT_NE(pieces, nullptr);
    std::vector<GameObject*> figures;
    for (Transform* child : pieces->transform().children()) figures.push_back(&child->gameObject());
    ASSERT_EQ(figures.size(), 29u) << "twenty-six mechanisms and three heroes";

    std::vector<ScreenRect> rects;
    for (GameObject* figure : figures) {
        rects.push_back(ScreenRectOf(figure->GetComponentsInChildren<MeshRenderer>()));
        SCOPED_TRACE(figure->name());
        EXPECT_FALSE(rects.back().empty()) << "drawn";
        EXPECT_TRUE(rects.back().inside(shown.width, shown.height)) << "wholly in view";
    }
    // Each piece shows on the picture, not only in the camera's frustum: with
    // it hidden, its part of the picture changes.
    for (GameObject* figure : figures) figure->SetActive(false);
    engine->Step();
    const Picture empty = Shoot(fs::temp_directory_path() / "vassenmoor-workshop-empty.png");
    ASSERT_EQ(empty.width, kWorkshopWidth);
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

}  // namespace
}  // namespace vm::test
