// Every kind of door opens from its own trigger, and a closed one really blocks:
// a hero walking into it does not pass, the same walk after it opens does.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/hinged_doors.h"
#include "mechanisms/i_lock_connected.h"
#include "mechanisms/question.h"
#include "mechanisms/railing_door.h"
#include "platform/physics/hinge_joint.h"

namespace vm::test {
namespace {

// Declared early because Opener takes a DoorTest, while the class itself needs DoorCase, which
// holds an Opener.
class DoorTest;
using Opener = std::function<void(DoorTest&, GameObject& root)>;

// One kind of door: the label for its test, the template to spawn, the way to trigger it and how
// long to wait before walking through.
struct DoorCase {
    const char* name;
    const char* templateName;
    Opener open;
    double openingSeconds;
};

// The ways of opening are public because the lambdas in the table call them from outside the
// class.
class DoorTest : public MechanismTest, public ::testing::WithParamInterface<DoorCase> {
  public:
    /// Piere holds the template's tile.
    void HoldTile(GameObject& root) {
        auto* tile = In<TileButtonSimple>(&root, "Tile");
        Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    }
    /// Nora takes a green question mark set beside the door.
    void TakeGreen(GameObject&) {
        GameObject* q =
            Instantiate("Prefabs/Environment/QuestionGreen", {8, 0, -4}, Quat{1, 0, 0, 0});
        // The mark goes through one frame before she is put on it.
        engine->Step();
        Place(nora, q->transform().position() + Vec3{0, 0.05f, 0});
        engine->StepSeconds(0.3);
        // She is taken away again so that she does not take part in the walk that follows.
        Park(nora);
    }
    void Unlock(GameObject& root) {
        // Calls every lock-connected part under the root directly, without a key or a lock being
        // used.
        for (auto* lock : root.GetComponentsInChildren<ILockConnected>()) lock->Unlocked();
    }

  protected:
    /// Lamlin walks 4.5 s from 1.2 m before the door toward it, clear of its tile;
    /// how far past it he got.
    float WalkThrough() {
        Place(lamlin, {0.9f, 0.05f, -1.2f});
        engine->StepSeconds(0.2);
        Walk(lamlin, {0, 1}, 4.5);
        // The doorway is at z = 0, so a negative result means that he was stopped in front of it.
        return lamlin->transform().position().z;
    }
};

// Three families share the table: doors held open by a tile, doors opened by a green question mark
// and doors opened by a lock. The railing door gets 4 s because it is waited for longest.
const DoorCase kDoors[] = {
    {"SlidingTileDoor", "TileDoor", [](DoorTest& t, GameObject& r) { t.HoldTile(r); }, 3},
    {"RailingHorizontalDoor", "TileGrille", [](DoorTest& t, GameObject& r) { t.HoldTile(r); }, 3},
    {"HingeDoorTileConnected", "TileGate", [](DoorTest& t, GameObject& r) { t.HoldTile(r); }, 3},
    {"SlidingHorizontalBlock", "TileBlock", [](DoorTest& t, GameObject& r) { t.HoldTile(r); }, 3},
    {"SlidingQuestionDoor", "QuestionDoor", [](DoorTest& t, GameObject& r) { t.TakeGreen(r); }, 3},
    {"RailingDoor", "QuestionRailingDoor", [](DoorTest& t, GameObject& r) { t.TakeGreen(r); }, 4},
    {"QuestionHingeDoor", "QuestionHingeDoor", [](DoorTest& t, GameObject& r) { t.TakeGreen(r); },
     3},
    {"SlidingLockDoor", "LockDoor", [](DoorTest& t, GameObject& r) { t.Unlock(r); }, 3},
    {"IronFence", "IronFence", [](DoorTest& t, GameObject& r) { t.Unlock(r); }, 3},
};

TEST_P(DoorTest, BlocksAHeroUntilItsTriggerOpensIt) {
    GameObject* root = Spawn(GetParam().templateName);
    LayFloor();
    // The closed walk comes first: without it, a door that never blocked anyone would pass as an
    // opened one.
    EXPECT_LT(WalkThrough(), 0) << "the closed door stops Lamlin";
    GetParam().open(*this, *root);
    engine->StepSeconds(GetParam().openingSeconds);
    EXPECT_GT(WalkThrough(), 1.5f) << "the open door lets him through";
}

// GoogleTest builds the test names from these labels, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DoorTest, ::testing::ValuesIn(kDoors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MechanismTest, ARailingDoorRisesAtOneUnitASecond) {
    GameObject* root = Spawn("QuestionRailingDoor");
    auto* door = root->GetComponent<RailingDoor>();
    door->topHeight = 7.3f;
    door->Start();
    Transform* leaf = root->transform().Find("Leaf");
    // From 3 up to 7.3 is 4.3 units, or 4.3 s at one unit a second. The checks at 4.2 and 4.4 s
    // lie on either side of that.
    leaf->SetPosition({0, 3, 0});
    door->QuestionTaken();
    engine->StepSeconds(4.2);
    EXPECT_LT(leaf->position().y, 7.3f);
    engine->StepSeconds(0.2);
    EXPECT_NEAR(leaf->position().y, 7.3f, 0.03f);
    EXPECT_FALSE(door->isMoving);
}

TEST_F(MechanismTest, AHingedTileGateLeftHalfWayStaysFrozen) {
    GameObject* root = Spawn("TileGate");
    LayFloor();
    auto* tile = In<TileButtonSimple>(root, "Tile");
    auto* leaf = In<HingeJoint>(root, "Gate/LeafLeft");
    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    // The leaf may swing either way, so the size of the angle is compared. The loop stops as soon
    // as it reaches 30 degrees, with the gate still on its way.
    for (int i = 0; i < 200 && std::abs(leaf->angle()) < 30; ++i) engine->Step();
    Park(piere);
    // A short pause after he leaves the tile, so that the angle read next is the one at which the
    // leaf stopped.
    engine->StepSeconds(0.3);
    const float frozen = leaf->angle();
    engine->StepSeconds(2);
    // The range excludes both a closed and a fully open gate, since either would stay still
    // without being frozen.
    EXPECT_GT(std::abs(frozen), 25);
    EXPECT_LT(std::abs(frozen), 85);
    EXPECT_NEAR(leaf->angle(), frozen, 0.5f);
}

}  // namespace
}  // namespace vm::test
