/*
 * Checks how a level's data file becomes objects in the scene, and what is left when the file or a
 * record is bad. The lists are built one after another, each into its own group, so creation order
 * shows the sequence. A bad record ends the build there: earlier copies stay and later lists
 * remain empty. The last test checks the reading of the data alone, without an engine.
 */
#include "core/load_scene_manager.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "support/level_fixture.h"

namespace vm::test {
namespace {

// Names come in child order, so comparing the whole vector checks the order of spawning as well as
// the content.
std::vector<std::string> ChildNames(GameObject* group) {
    std::vector<std::string> names;
    for (Transform* child : group->transform().children())
        names.push_back(child->gameObject().name());
    return names;
}

bool LogsMention(Engine& engine, const std::string& text) {
    for (const std::string& line : engine.journal().logs) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

class LoadSceneManagerTest : public LevelTest {};

TEST_F(LoadSceneManagerTest, SpawnsEveryListIntoItsGroupInFileOrder) {
    Open("Level7");
    const char* groups[] = {"Heroes", "Enemies", "Items", "Environment", "ExitPoints"};
    int64_t lastGroup = 0;
    for (const char* name : groups) {
        GameObject* group = Find(name);
        ASSERT_NE(group, nullptr) << name;
        // Each group must have a higher creation number than the one before, so the order of the
        // names in the array above matters.
        EXPECT_GT(group->creationOrder(), lastGroup) << "groups are made in order";
        lastGroup = group->creationOrder();
        // Groups sit at the origin, so the positions in the records are also world positions.
        EXPECT_EQ(group->transform().position(), Vec3(0));
    }
    EXPECT_EQ(ChildNames(Find("Heroes")), (std::vector<std::string>{"Runner", "Smith"}));
    EXPECT_TRUE(ChildNames(Find("Enemies")).empty()) << "an empty list still gets its group";
    EXPECT_EQ(ChildNames(Find("Items")).size(), 2u)
        << "two records of one template give two copies";
    EXPECT_EQ(ChildNames(Find("Environment")), (std::vector<std::string>{"Rock"}))
        << "named after prefabName";
    EXPECT_EQ(ChildNames(Find("ExitPoints")).size(), 2u);

    // Build order: each list after the one before it.
    const int64_t lastHero = Find("Heroes/Smith")->creationOrder();
    // The last hero is older than the first item, and the last item older than the rock. Comparing
    // the ends of neighbouring lists is enough to show that they don't mix.
    EXPECT_LT(lastHero, Find("Items")->transform().GetChild(0)->gameObject().creationOrder());
    EXPECT_LT(Find("Items")->transform().GetChild(1)->gameObject().creationOrder(),
              Find("Environment/Rock")->creationOrder());
}

TEST_F(LoadSceneManagerTest, PlacementOverridesTheTemplatesOwnRotationAndScale) {
    Open("Level7");
    Transform& rock = Find("Environment/Rock")->transform();
    EXPECT_NEAR(glm::distance(rock.position(), Vec3(-3, 0, 8)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(rock.forward(), Vec3(1, 0, 0)), 0, 1e-5) << "(0, 90, 0) faces +x";
    // The template has a scale of its own. Multiplying it by the record's 2 would give 6, so the
    // record's value must replace it.
    EXPECT_EQ(rock.localScale(), Vec3(2)) << "twice its size, not six times";
    Transform& runner = Find("Heroes/Runner")->transform();
    // Quat takes w first, so (1, 0, 0, 0) means no rotation.
    EXPECT_NEAR(Angle(runner.rotation(), Quat(1, 0, 0, 0)), 0, 1e-3)
        << "the template's own turn is replaced";
    EXPECT_NEAR(glm::distance(Find("Heroes/Smith")->transform().forward(), Vec3(0, 0, -1)), 0,
                1e-5);
}

TEST_F(LoadSceneManagerTest, ABrokenDataFileLeavesTheGroupsEmpty) {
    Open("Level8");
    for (const char* name : {"Heroes", "Enemies", "Items", "Environment", "ExitPoints"}) {
        // The groups are made even when the data can't be read, so code that looks them up by name
        // still finds them.
        ASSERT_NE(Find(name), nullptr);
        EXPECT_EQ(Find(name)->transform().childCount(), 0u) << name;
    }
    EXPECT_TRUE(LogsMention(*engine, "LevelsDataJSON/Level8Data.json"));
}

TEST_F(LoadSceneManagerTest, AnUnknownTemplateStopsTheBuildAtItsRecord) {
    Open("Level9");
    // The heroes come before the items and are complete when the build stops at the second item,
    // index 1.
    EXPECT_EQ(Find("Heroes")->transform().childCount(), 1u);
    EXPECT_EQ(Find("Items")->transform().childCount(), 1u)
        << "the copy before the bad record stays";
    EXPECT_EQ(Find("Environment")->transform().childCount(), 0u) << "later lists are not spawned";
    EXPECT_TRUE(LogsMention(*engine, "/itemsInformation/1")) << "the log names the list and index";
    EXPECT_TRUE(LogsMention(*engine, "Prefabs/Items/Barrel"));
}

TEST(LevelData, WrongKindsOfValuesAreNamedByPlace) {
    LevelDataRepresentation data;
    std::string error;
    const auto bad = nlohmann::json::parse(
        R"({"enemiesInformation": [{"prefabName": "Orc", "position": {"x": "far"}}]})");
    EXPECT_FALSE(LevelDataRepresentation::FromJson(bad, data, error));
    // The message is compared in full: the path leads to the single coordinate, followed by the
    // expected kind and the value found.
    EXPECT_EQ(error, "/enemiesInformation/0/position/x: expected a number, got \"far\"");
    const auto good = nlohmann::json::parse(
        R"({"itemsInformation": [{"prefabName": "Gear", "position": {"x": 1, "y": 2, "z": 3}}]})");
    // The same data object is filled again after the failed read, and the good file gives its own
    // values.
    ASSERT_TRUE(LevelDataRepresentation::FromJson(good, data, error));
    EXPECT_EQ(data.itemsInformation[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(data.itemsInformation[0].scale, Vec3(1))
        << "an absent scale leaves the template's size";
}

}  // namespace
}  // namespace vm::test
