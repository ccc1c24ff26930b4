// The Workshop's lightning pieces as a player would see them from above: each
// piece drawn, wholly in view and really on the picture, the pillars on their
// platforms lit and arcing to the central pillar while the others stand dark, and
// the deadly lightnings in the deadly red. The camera is moved over this part of
// the Workshop; the picture is kept in build/screens/.

#include <string>
#include <vector>

#include "mechanisms/lightning_pillar.h"
#include "mechanisms/workshop_fixture.h"
#include "platform/core/transform.h"
#include "platform/render/lightning_bolt.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

class WorkshopLightningTest : public WorkshopTest {
  protected:
    void SetUp() override {
        WorkshopTest::SetUp();
        Transform& eye = Camera::main()->transform();
        eye.SetPosition({1, 26, 110});
        eye.SetEulerAngles({52, 0, 0});
        for (const char* labels : {"Labels", "KeysLabels"}) {
            if (GameObject* canvas = engine->FindObjectByPath(labels)) canvas->SetActive(false);
        }
        engine->Step();
    }
    LightningPillar* Pillar(const std::string& name) const {
        GameObject* o = engine->FindObjectByPath("LightningPieces/PillarPuzzle/" + name);
        return o ? o->GetComponent<LightningPillar>() : nullptr;
    }
};

TEST_F(WorkshopLightningTest, EveryPieceIsInViewOnARealPicture) {
    const Picture shown = Shoot(fs::path(VASSENMOOR_SCREENS_DIR) / "workshop_lightning.png");
    ExpectEveryPieceOnThePicture("LightningPieces", 7u, shown,
                                 "vassenmoor-workshop-lightning-empty.png");
}

TEST_F(WorkshopLightningTest, PillarsOnPlatformsAreLitAndArcToTheCentreTheOthersStandDark) {
    const std::pair<const char*, bool> pillars[] = {
        {"PillarPurple", true}, {"PillarRed", true}, {"PillarBlue", false}, {"PillarGreen", false}};
    for (const auto& [name, lit] : pillars) {
        SCOPED_TRACE(name);
        LightningPillar* pillar = Pillar(name);
        ASSERT_NE(pillar, nullptr);
        EXPECT_EQ(pillar->lit(), lit);
        const auto* bolt = pillar->lightning.Get()->GetComponent<LightningBolt>();
        if (lit) {
            ASSERT_TRUE(bolt->target);
            EXPECT_EQ(bolt->target.Get()->name(), "Crown");
        }
    }
}

TEST_F(WorkshopLightningTest, DeadlyLightningsBurnRedAndTheSafeOnesBlue) {
    const char* deadly[] = {"LightningPieces/DeadlyLightning/Bolt",
                            "LightningPieces/TeslaGate/Arc1"};
    for (const char* path : deadly) {
        const auto* bolt = engine->FindObjectByPath(path)->GetComponent<LightningBolt>();
        EXPECT_GT(bolt->color.r, bolt->color.b + 0.2f) << path;
    }
    const auto* safe = Pillar("PillarBlue")->lightning.Get()->GetComponent<LightningBolt>();
    EXPECT_GT(safe->color.b, safe->color.r + 0.2f);
}

}  // namespace
}  // namespace vm::test
