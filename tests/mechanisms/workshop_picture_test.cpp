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

    ExpectEveryPieceOnThePicture("Pieces", 29u, shown, "vassenmoor-workshop-empty.png",
                                 "twenty-six mechanisms and three heroes");
}

}  // namespace
}  // namespace vm::test
