// The Workshop's row of keys, locks and jewels as a player would see it: each
// piece drawn, wholly in view and really on the picture (hiding it changes its
// part of the picture), and each key and lock showing its colour's own shape.

#include "mechanisms/key.h"
#include "mechanisms/lock.h"
#include "mechanisms/workshop_fixture.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

TEST_F(WorkshopTest, TheKeysLocksAndJewelsRowIsInViewOnARealPicture) {
    const Picture shown = Shoot(fs::path(VASSENMOOR_SCREENS_DIR) / "workshop_keys.png");
    ExpectEveryPieceOnThePicture("KeysPieces", 6u, shown, "vassenmoor-workshop-keys-empty.png",
                                 "keys, three locked pieces, the jewels and the cannon");
}

TEST_F(WorkshopTest, EachKeyAndLockShowsOnlyTheShapeOfItsColour) {
    const std::pair<std::string, std::string> shapes[] = {
        {"Yellow", "Ring"}, {"Purple", "Square"}, {"Orange", "Triangle"}};
    std::vector<const Component*> pieces;
    for (const Key* key : FindObjectsOfType<Key>()) pieces.push_back(key);
    for (const Lock* lock : FindObjectsOfType<Lock>()) pieces.push_back(lock);
    ASSERT_GE(pieces.size(), 6u);
    for (const Component* piece : pieces) {
        const auto* key = dynamic_cast<const Key*>(piece);
        const std::string color =
            key ? key->keyType.Name() : dynamic_cast<const Lock*>(piece)->keyType.Name();
        SCOPED_TRACE(piece->transform().Path());
        int looks = 0;
        for (const Transform* look : piece->transform().Find("Looks")->children()) {
            if (!look->gameObject().activeSelf()) continue;
            ++looks;
            EXPECT_EQ(look->gameObject().name(), color);
            for (const auto& [c, shape] : shapes)
                EXPECT_EQ(look->Find(shape) != nullptr, c == color) << shape;
        }
        EXPECT_EQ(looks, 1);
    }
}

}  // namespace
}  // namespace vm::test
