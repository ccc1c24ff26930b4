// Keys and locks through the real loop: a hero walks into a key and carries it,
// walks the key into locks, and only the lock of its colour opens its door.

#include <gtest/gtest.h>

#include <string>

#include "core/checkpoint_manager.h"
#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "mechanism_fixture.h"
#include "mechanisms/hinged_doors.h"
#include "mechanisms/key.h"
#include "mechanisms/lock.h"
#include "mechanisms/question_doors.h"
#include "platform/core/ref.h"

namespace vm::test {
namespace {

// Keys and locks are tested by stepping the engine while heroes are moved through the level, and
// results are read from the transform tree, the journal and each mechanism's reported state. A
// test first spawns its doors, then lays the floor, which cuts wells only under plates that
// already exist, and then spawns keys out of the doors' reach. WalkInto does both the picking up
// and the unlocking, since either happens on contact. Keys and locks are mostly held in Ref,
// because a used key and its lock are destroyed and the Ref then reads false.
class KeyTest : public MechanismTest {
  protected:
    /// A key of Prefabs/Items hovering at a point; its first frame has run.
    Key* SpawnKey(const std::string& name, Vec3 at) {
        GameObject* o = Instantiate("Prefabs/Items/" + name, at, Quat{1, 0, 0, 0});
        // EXPECT is used because ASSERT returns nothing and so cannot stand in a function with a
        // result; a failed load goes on and returns null.
        EXPECT_NE(o, nullptr) << name;
        engine->Step();
        return o ? o->GetComponent<Key>() : nullptr;
    }
    /// The hero walks into the thing at `target` from 2 m before it (on -z).
    void WalkInto(Hero* hero, Vec3 target) {
        // Only x and z of the target count, so a hovering key and a lock are approached alike: a
        // key at (0, 1, -10) puts the hero at (0, 0.05, -12).
        Place(hero, {target.x, 0.05f, target.z - 2.0f});
        engine->StepSeconds(0.1);
        // Walk first hands control to another hero if this one is the active one, and runs 0.1 s
        // more after the 0.8 s of walking.
        Walk(hero, {0, 1}, 0.8);
    }
    // A carried key becomes a child of this transform, so its parent tells who holds it and the
    // child count tells how many keys a hero has.
    Transform* CarryPoint(Hero* hero) { return &hero->getItemCarringPoint()->transform(); }
};

struct ColorCase {
    // The colour completes the template name, so "Yellow" spawns KeyYellow, and it also names the
    // test case.
    const char* key;
};

class KeyColorTest : public KeyTest, public ::testing::WithParamInterface<ColorCase> {};

const ColorCase kColors[] = {{"Yellow"}, {"Purple"}, {"Orange"}};

TEST_P(KeyColorTest, OpensOnlyTheLockOfItsColour) {
    const std::string color = GetParam().key;
    // Both arrays and the index of the key's own lock share one order; the door without a suffix
    // is the yellow one.
    const std::string doors[] = {"LockedDoor", "LockedDoorPurple", "LockedDoorOrange"};
    const std::string colors[] = {"Yellow", "Purple", "Orange"};
    Ref<Lock> locks[3];
    Ref<SlidingLockDoor> slides[3];
    for (int i = 0; i < 3; ++i) {
        // The doors stand at x = -10, 0 and 10, so a walk toward one lock stays clear of the
        // others.
        GameObject* root = Spawn(doors[i], {-10.0f + 10.0f * i, 0, 4});
        locks[i] = In<Lock>(root, "Lock");
        slides[i] = In<SlidingLockDoor>(root, "Door/Door");
        ASSERT_TRUE(locks[i] && slides[i]);
    }
    LayFloor();
    Ref<Key> key = SpawnKey("Key" + color, {0, 1, -10});
    // Empties the journal, so that the pickup count below starts from zero.
    Sounds();

    WalkInto(piere, key->transform().position());
    ASSERT_TRUE(key) << "a carried key is still there";
    EXPECT_TRUE(key->isCarried);
    EXPECT_EQ(key->transform().parent(), CarryPoint(piere)) << "Piere carries it";
    EXPECT_EQ(Count(Sounds(), "pickupSound"), 1);

    // Past the other colours' locks first, then its own.
    const int own = color == "Yellow" ? 0 : color == "Purple" ? 1 : 2;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            // Pass 0 visits the two foreign locks and pass 1 the matching one. For Purple, own is
            // 1: pass 0 takes i = 0 and 2, and pass 1 takes only i = 1.
            if ((i == own) != (pass == 1)) continue;
            WalkInto(piere, locks[i]->transform().position());
            engine->StepSeconds(3);
        }
        if (pass == 0) {
            ASSERT_TRUE(key) << "a key of another colour passes through a lock";
            for (int i = 0; i < 3; ++i) {
                if (i == own) continue;
                EXPECT_TRUE(locks[i]) << colors[i] << " lock stays";
                EXPECT_FALSE(slides[i]->MechanismState()["open"]) << colors[i] << " door stays";
            }
        }
    }
    EXPECT_FALSE(key) << "the key is used up";
    EXPECT_FALSE(locks[own]) << "its lock vanishes";
    EXPECT_TRUE(slides[own]->MechanismState()["open"]) << "its door is open";
    EXPECT_TRUE(CarryPoint(piere)->children().empty());
    // The journal was last emptied after the pickup, so a single lockSound over both passes also
    // shows that the foreign locks stayed silent.
    EXPECT_EQ(Count(Sounds(), "lockSound"), 1);
    // Checked again, because using the key on its own lock must not open the other doors either.
    for (int i = 0; i < 3; ++i) {
        if (i == own) continue;
        EXPECT_TRUE(locks[i]);
        EXPECT_FALSE(slides[i]->MechanismState()["open"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, KeyColorTest, ::testing::ValuesIn(kColors),
                         [](const auto& info) { return std::string(info.param.key); });

struct TargetCase {
    const char* name;
    const char* templateName;
    /// Whether what the lock is linked to has opened, `seconds` after the lock.
    bool (*opened)(GameObject& root);
};

// Does for free functions what the fixture's In does for tests, as In is a protected member they
// cannot reach. A missing child or component gives null.
template <class T>
T* Below(GameObject& root, const std::string& path) {
    Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// A missing door reads as not risen, the same as a shut one.
bool DoorRisen(GameObject& root) {
    auto* door = Below<SlidingLockDoor>(root, "Door/Door");
    return door && door->MechanismState()["open"];
}
bool FenceReleased(GameObject& root) {
    auto* fence = Below<IronFence>(root, "Door/Fence");
    return fence && fence->MechanismState()["released"];
}
bool GatesSunk(GameObject& root) {
    // A sunk spiked gate is gone with its dust and stones.
    return root.transform().Find("Door") == nullptr;
}

class KeyTargetTest : public KeyTest, public ::testing::WithParamInterface<TargetCase> {};

const TargetCase kTargets[] = {{"LockDoor", "LockedDoor", DoorRisen},
                               {"IronFence", "LockedFence", FenceReleased},
                               {"SpikesGates", "LockedSpikesGates", GatesSunk}};

TEST_P(KeyTargetTest, ItsLockOpensWhatItIsLinkedTo) {
    GameObject* root = Spawn(GetParam().templateName, {0, 0, 4});
    LayFloor();
    Ref<Key> key = SpawnKey("KeyYellow", {0, 1, -10});
    WalkInto(lamlin, key->transform().position());
    // Gives the linked object time to move on its own, so the check that follows shows it waits
    // for the key.
    engine->StepSeconds(4);
    EXPECT_FALSE(GetParam().opened(*root)) << "shut before the key arrives";
    WalkInto(lamlin, In<Lock>(root, "Lock")->transform().position());
    // GatesSunk turns true only when the Door object is gone, so this wait has to cover the whole
    // sinking and not just its start.
    engine->StepSeconds(6);
    EXPECT_FALSE(key);
    EXPECT_EQ(root->transform().Find("Lock"), nullptr);
    EXPECT_TRUE(GetParam().opened(*root));
}

INSTANTIATE_TEST_SUITE_P(Targets, KeyTargetTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyTest, TwoHeroesReachingOneKeyTogetherGiveItToOne) {
    LayFloor();
    Ref<Key> key = SpawnKey("KeyPurple", {0, 1, 0});
    // Both heroes are placed with no step between them, each 0.2 m from the key, so neither gets a
    // frame's lead.
    Place(nora, {0.2f, 0.05f, 0});
    Place(piere, {-0.2f, 0.05f, 0});
    engine->StepSeconds(0.5);
    ASSERT_TRUE(key && key->isCarried);
    const bool byNora = key->transform().parent() == CarryPoint(nora);
    const bool byPiere = key->transform().parent() == CarryPoint(piere);
    // Unequal flags rule out both heroes holding the key as well as neither.
    EXPECT_NE(byNora, byPiere) << "exactly one of them carries it";
    EXPECT_EQ(CarryPoint(nora)->children().size() + CarryPoint(piere)->children().size(), 1u);
}

TEST_F(KeyTest, AHeroWithAKeyWalksThroughAnother) {
    LayFloor();
    Ref<Key> first = SpawnKey("KeyYellow", {0, 1, -10});
    // Six metres from the first key, so that fetching the first cannot touch this one.
    Ref<Key> second = SpawnKey("KeyOrange", {6, 1, -10});
    WalkInto(nora, first->transform().position());
    WalkInto(nora, second->transform().position());
    EXPECT_EQ(first->transform().parent(), CarryPoint(nora));
    EXPECT_FALSE(second->isCarried) << "the second key stays where it is";
    EXPECT_EQ(CarryPoint(nora)->children().size(), 1u);
    WalkInto(lamlin, second->transform().position());
    EXPECT_EQ(second->transform().parent(), CarryPoint(lamlin)) << "free hands take it";
}

TEST_F(KeyTest, ACarriedKeyStaysWithItsHeroThroughDeathAndRestore) {
    GameObject* root = Spawn("LockedDoorOrange", {0, 0, 8});
    LayFloor();
    Ref<Key> key = SpawnKey("KeyOrange", {-6, 1, -10});
    // Saved while nobody holds the key, so the key found in Piere's hands after the restore does
    // not come from a checkpoint that had it there.
    CheckpointManager::Instance->SaveCheckpointInformation();
    WalkInto(piere, key->transform().position());
    ASSERT_TRUE(key->isCarried);
    piere->DecreaseHealth(1000);
    // Stops at the awaited state or after 600 steps, so a death that never gets there fails the
    // assertion below instead of hanging the run.
    for (int i = 0; i < 600 && GameManager::Instance->state != GameState::WaitForCheckpointLoad;
         ++i)
        engine->Step();
    ASSERT_EQ(GameManager::Instance->state, GameState::WaitForCheckpointLoad);
    EXPECT_EQ(key->transform().parent(), CarryPoint(piere)) << "a dying hero keeps his key";
    OptionPanelController::Instance->CheckpointButton();
    engine->StepSeconds(0.5);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->transform().parent(), CarryPoint(piere)) << "and has it after the restore";
    // The parent link alone would not show that the key came along; its world position must also
    // be near the restored hero.
    EXPECT_LT(glm::distance(key->transform().position(), piere->transform().position()), 2.5f);
    WalkInto(piere, In<Lock>(root, "Lock")->transform().position());
    engine->StepSeconds(3);
    EXPECT_FALSE(key);
    EXPECT_TRUE(DoorRisen(*root));
}

TEST_F(KeyTest, BadKeysAndLocksAreReportedAndTheRestStillWorks) {
    GameObject* good = Spawn("LockedDoor", {-8, 0, 4});
    GameObject* toNothing = Spawn("BadLockToNothing", {8, 0, 4});
    LayFloor();
    Ref<Key> crimson = SpawnKey("KeyCrimson", {-8, 1, -10});
    // Nobody picks this key up; it is here for the report that no orange lock exists, checked
    // below.
    SpawnKey("KeyOrange", {0, 1, -10});
    Ref<Key> yellow = SpawnKey("KeyYellow", {8, 1, -10});
    // Both fragments must stand in the same log line, in either order, so two unrelated messages
    // cannot satisfy a check.
    auto logged = [&](const std::string& a, const std::string& b) {
        for (const std::string& line : engine->journal().logs) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(logged("KeyCrimson.json", "/components/0/keyType"));
    EXPECT_TRUE(logged("\"Crimson\"", "matches no key or lock"));
    EXPECT_TRUE(logged("BadLockToNothing.json", "connectedObject"));
    EXPECT_TRUE(logged("keyType", "no Orange lock in the level"));

    // A key of an unknown colour is carried but fits no lock.
    WalkInto(nora, crimson->transform().position());
    EXPECT_TRUE(crimson->isCarried);
    WalkInto(nora, In<Lock>(good, "Lock")->transform().position());
    engine->StepSeconds(1);
    EXPECT_TRUE(crimson);
    EXPECT_NE(good->transform().Find("Lock"), nullptr);

    // A lock linked to nothing still takes its key, and opens nothing.
    WalkInto(piere, yellow->transform().position());
    WalkInto(piere, In<Lock>(toNothing, "Lock")->transform().position());
    engine->StepSeconds(3);
    EXPECT_FALSE(yellow);
    EXPECT_EQ(toNothing->transform().Find("Lock"), nullptr);
    EXPECT_FALSE(DoorRisen(*toNothing));
}

}  // namespace
}  // namespace vm::test
