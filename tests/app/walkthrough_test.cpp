/*
 * Checks the walkthrough bot from its JSON up: reading steps and an optional promise, naming the
 * place of a mistake, giving stars, comparing a result with its promise, and playing a level. The
 * parser tests need no engine. The play tests load a scene first, then give the engine, the parsed
 * walkthrough and a time limit to PlayWalkthrough and judge the result it returns. Some tests go
 * through the game's executable instead and read its exit status, one of them its printed text
 * too.
 */
#include "app/walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/text.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

using Json = nlohmann::json;

TEST(Walkthrough, StepsAreReadAndMistakesNamed) {
    std::string error;
    auto w = app::ParseWalkthrough(Json::parse(R"({"scene": "Level3", "steps": [
        {"switch": "Piere"}, {"walk_to": [4, 12], "within": 0.8}, {"steer": [0, 1]}, {"jump": true},
        {"hold": "second", "seconds": 1.2}, {"tap_world": [1, 0, 9]}, {"wait": 2}, {"close_help": true}]})"),
                                   error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->scene, "Level3");
    ASSERT_EQ(w->steps.size(), 8u);
    EXPECT_EQ(w->steps[0].hero, HeroName::PiereTheBlacksmith);
    EXPECT_EQ(w->steps[1].target, Vec2(4, 12));
    EXPECT_FLOAT_EQ(w->steps[1].within, 0.8f);
    EXPECT_TRUE(w->steps[4].second);
    EXPECT_FLOAT_EQ(w->steps[4].seconds, 1.2f);
    EXPECT_EQ(w->steps[5].point, Vec3(1, 0, 9));

    // Each pair holds a faulty text and a piece of the message it must produce, which may stand
    // anywhere in that message. Step indices count from zero, so a mistake in the second step is
    // named /steps/1. The number 1e39 is good JSON but lies above the largest float, about 3.4e38,
    // and has to be refused as well.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"steps": []})", "scene"},
        {R"({"scene": "Level1", "steps": [{"walk_to": [1]}]})",
         "/steps/0/walk_to: expected [x, z]"},
        {R"({"scene": "Level1", "steps": [{"jump": true}, {"switch": "Bob"}]})", "/steps/1/switch"},
        {R"({"scene": "Level1", "steps": [{"fly": true}]})", "/steps/0: unknown step"},
        // Values of the wrong kind are named like any content, never thrown.
        {R"({"scene": "Level1", "steps": [{"tap_world": [1, "up", 3]}]})", "/steps/0/tap_world/1"},
        {R"({"scene": "Level1", "steps": [{"walk_to": [1, 2], "within": "near"}]})",
         "/steps/0/within: expected a number"},
        {R"({"scene": "Level1", "steps": [{"wait": -1}]})", "/steps/0/wait"},
        {R"({"scene": "Level1", "steps": [{"hold": "first", "seconds": 1e39}]})",
         "/steps/0/seconds"},
        {R"({"scene": 5, "steps": []})", "/scene: expected a string"},
    };
    for (const auto& [text, says] : bad) {
        // Cleared so that a message left by the case before cannot satisfy the search for this
        // one.
        error.clear();
        EXPECT_FALSE(app::ParseWalkthrough(Json::parse(text), error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(Walkthrough, APromiseIsReadAndItsMistakesNamed) {
    std::string error;
    auto w = app::ParseWalkthrough(
        Json::parse(R"({"scene": "Level1", "steps": [], "expect": {"stars": 3, "gears": 2}})"),
        error);
    // Two things are asked here: that the text was accepted and that a promise was found in it. A
    // walkthrough without a promise is valid too and leaves expect empty, as the second parse
    // shows.
    ASSERT_TRUE(w && w->expect) << error;
    EXPECT_EQ(w->expect->stars, 3);
    EXPECT_EQ(w->expect->gears, 2);
    EXPECT_EQ(w->expect->deaths, 0) << "a promise that names no deaths allows none";
    w = app::ParseWalkthrough(Json::parse(R"({"scene": "Level1", "steps": []})"), error);
    ASSERT_TRUE(w) << error;
    EXPECT_FALSE(w->expect);

    const std::pair<const char*, const char*> bad[] = {
        {R"({"stars": 4})", "/expect/stars: expected a whole number from 1 to 3"},
        {R"({"gears": -1})", "/expect/gears"},
        {R"({"gears": 1.5})", "/expect/gears"},
        {R"({"deaths": "none"})", "/expect/deaths"},
        {R"({"star": 3})", "/expect/star"},
        {R"([3, 3])", "/expect: expected an object"},
    };
    for (const auto& [expect, says] : bad) {
        error.clear();
        // Only the value of expect differs between the cases. The scene and the empty step list
        // around it are valid, so the error has to come from the promise.
        const std::string text =
            Concat(R"({"scene": "Level1", "steps": [], "expect": )", expect, "}");
        EXPECT_FALSE(app::ParseWalkthrough(Json::parse(text), error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

// A limit itself already belongs to the lower count: on level 1 a clock of 119.9 s earns three
// stars and 120.0 s earns two. The limits differ between levels, so 239.0 s is still worth three
// stars on level 28, while 239.9 s is worth two on level 5.
TEST(Walkthrough, StarsFollowTheLevelsTimeLimits) {
    const struct {
        int level;
        float clock;
        int stars;
    } cases[] = {
        {1, 15.7f, 3},  {1, 119.9f, 3},  {1, 120.0f, 2},  {5, 239.9f, 2},
        {5, 240.0f, 1}, {28, 239.0f, 3}, {28, 300.0f, 2}, {28, 480.0f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::StarsForWin(c.level, c.clock), c.stars) << c.level << " at " << c.clock;
}

TEST(Walkthrough, AWinShortOfItsPromiseSaysWhatIsMissing) {
    app::Walkthrough w;
    w.expect = app::WalkthroughExpect{.stars = 3, .gears = 3, .deaths = 0};
    const struct {
        int stars, gears, deaths;
        const char* unmet;
    } cases[] = {
        {3, 3, 0, ""},
        {2, 3, 0, "2 stars, expected 3"},
        {3, 1, 0, "1 of 3 gears, expected 3"},
        {3, 3, 1, "1 death, expected at most 0"},
        {1, 0, 2, "1 star, expected 3; 0 of 3 gears, expected 3; 2 deaths, expected at most 0"},
    };
    for (const auto& c : cases) {
        app::WalkthroughResult r{
            .outcome = "win", .stars = c.stars, .gears = c.gears, .deaths = c.deaths};
        // An empty text means that the promise is kept. Otherwise the parts that fell short are
        // listed in the fixed order stars, gears, deaths, joined by a semicolon, and a count of
        // one takes the singular, as in "1 star" and "1 death".
        EXPECT_EQ(app::UnmetExpectations(w, r), c.unmet);
    }
    // Without a promise only the win counts.
    w.expect.reset();
    EXPECT_EQ(app::UnmetExpectations(w, {.outcome = "win", .stars = 1, .deaths = 3}), "");
    // Numbers the promise leaves out are not checked, so one star and no gears pass here. The
    // death limit is inclusive: two deaths keep a promise of at most two.
    w.expect = app::WalkthroughExpect{.deaths = 2};
    EXPECT_EQ(app::UnmetExpectations(w, {.outcome = "win", .stars = 1, .deaths = 2}), "");
}

TEST(Walkthrough, ADamagedFileNamesTheFileAndThePlace) {
    const auto file = std::filesystem::temp_directory_path() / "vm-damaged-walkthrough.json";
    // Three kinds of damage: a number too large for a double on the second line, a byte that is
    // not valid UTF-8 inside a string, and good JSON of the wrong shape. The first two are named
    // by their line, the third by its path in the document.
    const std::pair<const char*, const char*> damaged[] = {
        {"{\"scene\": \"Level1\",\n \"steps\": [{\"wait\": 1e400}]}", ": not valid JSON at line 2"},
        {"{\"scene\": \"Level1\", \"steps\": [{\"switch\": \"N\xffra\"}]}",
         ": not valid JSON at line 1"},
        {R"({"scene": "Level1", "steps": {"wait": 1}})", ": /steps: expected a list"},
    };
    for (const auto& [text, says] : damaged) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before ReadWalkthrough opens the file. Opening it again for the next case discards the
        // earlier text.
        std::ofstream(file) << text;
        std::string error;
        EXPECT_FALSE(app::ReadWalkthrough(file, error)) << text;
        // Position 0 demands that the message begins with the file's path, followed directly by
        // the place of the damage.
        EXPECT_EQ(error.find(file.string() + says), 0u) << error;
    }
    std::filesystem::remove(file);
}

TEST(Walkthrough, ABotThatCannotGetThroughSaysWhereItStuck) {
    Engine engine(TestOptions());
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Level1"));
    std::string error;
    // Far off the level's floor: she walks off the edge and never arrives.
    auto w = app::ParseWalkthrough(
        Json::parse(R"({"scene": "Level1", "steps": [{"wait": 0.2}, {"walk_to": [0, -400]}]})"),
        error);
    ASSERT_TRUE(w) << error;
    const app::WalkthroughResult r = app::PlayWalkthrough(engine, *w, 20);
    // How the run ends, by the fall or at the limit of 20, is left open. It must not be a win,
    // must give a reason and must earn no stars.
    EXPECT_NE(r.outcome, "win");
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(r.stars, 0);
}

// The shipped Level 1 run, played in the test's own engine, tells what it earned.
TEST(Walkthrough, AWinReportsItsClockStarsGearsAndDeaths) {
    Engine engine(TestOptions());
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Level1"));
    std::string error;
    auto w = app::ReadWalkthrough(
        std::filesystem::path(DefaultAssetRoot()) / "Walkthroughs/Level1.json", error);
    ASSERT_TRUE(w) << error;
    const app::WalkthroughResult r = app::PlayWalkthrough(engine, *w, 180);
    ASSERT_EQ(r.outcome, "win") << r.reason;
    EXPECT_GT(r.levelClock, 5);
    // The level's own clock and the seconds counted by the run have to agree to a tenth of a
    // second. Stars are given by the clock, so a gap between the two would make a reported time
    // misleading.
    EXPECT_NEAR(r.levelClock, r.seconds, 0.1);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(r.gears, 3);
    EXPECT_EQ(r.deaths, 0);
    EXPECT_NE(app::DescribeResult(r).find(", 3 stars, 3 of 3 gears, 0 deaths"), std::string::npos)
        << app::DescribeResult(r);
}

// A hero who walks into the spikes of the first gap is counted dead, and the lost run
// earns no stars.
TEST(Walkthrough, AFallIsCountedAsADeath) {
    Engine engine(TestOptions());
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Level1"));
    std::string error;
    auto w = app::ParseWalkthrough(Json::parse(R"({"scene": "Level1", "steps": [
        {"close_help": true}, {"walk_to": [0, 19.5], "within": 0.3}]})"),
                                   error);
    ASSERT_TRUE(w) << error;
    const app::WalkthroughResult r = app::PlayWalkthrough(engine, *w, 30);
    EXPECT_EQ(r.deaths, 1) << app::DescribeResult(r);
    EXPECT_EQ(r.stars, 0);
    EXPECT_NE(r.outcome, "win");
}

TEST(Walkthrough, StepsThatWorkThePiecesAreReadAndMistakesNamed) {
    std::string error;
    auto w = app::ParseWalkthrough(Json::parse(R"({"scene": "Level3", "steps": [
        {"use": "second", "at": [2, 8], "hero": "Lamlin", "seconds": 0.4, "within": 0.3},
        {"use": "first", "at": [1, 1]},
        {"wait_until": "Environment/TileDoor/Door", "state": {"open": true}, "seconds": 6},
        {"push": "HeavyBlock", "to": [4, 12], "within": 0.2},
        {"carry": "KeyPurple", "to": [-6, 14]}]})"),
                                   error);
    ASSERT_TRUE(w) << error;
    using Kind = app::WalkthroughStep::Kind;
    // A hero's action at a point is a switch, a walk and a press, as a player makes them.
    const Kind kinds[] = {Kind::Switch, Kind::WalkTo,    Kind::Hold, Kind::WalkTo,
                          Kind::Hold,   Kind::WaitUntil, Kind::Push, Kind::Carry};
    // Asserted rather than expected, because the loop below indexes the steps by the length of
    // kinds and would read past the end of a shorter list.
    ASSERT_EQ(w->steps.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(w->steps[i].kind, kinds[i]) << i;
    // The JSON name "Lamlin" stands for the enumerator LambertTheWizard, so the names written in
    // walkthroughs cannot be derived from the enumerators.
    EXPECT_EQ(w->steps[0].hero, HeroName::LambertTheWizard);
    EXPECT_EQ(w->steps[1].target, Vec2(2, 8));
    // The settings of one "use" are shared out: "within" goes to the walk and "seconds" to the
    // press that follows it.
    EXPECT_FLOAT_EQ(w->steps[1].within, 0.3f);
    EXPECT_TRUE(w->steps[2].second);
    EXPECT_FLOAT_EQ(w->steps[2].seconds, 0.4f);
    EXPECT_FALSE(w->steps[4].second);
    EXPECT_EQ(w->steps[5].object, "Environment/TileDoor/Door");
    EXPECT_EQ(w->steps[5].state, Json({{"open", true}}));
    EXPECT_FLOAT_EQ(w->steps[5].seconds, 6);
    EXPECT_EQ(w->steps[6].object, "HeavyBlock");
    EXPECT_EQ(w->steps[6].target, Vec2(4, 12));
    EXPECT_FLOAT_EQ(w->steps[6].within, 0.2f);
    EXPECT_EQ(w->steps[7].target, Vec2(-6, 14));

    // Empty values are refused like missing ones: a wait needs an object name with text in it and
    // at least one state entry to compare.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"use": "third", "at": [1, 2]})", "/steps/0/use"},
        {R"({"use": "first"})", "/steps/0/at"},
        {R"({"use": "first", "at": [1, 2], "hero": "Bob"})", "/steps/0/hero"},
        {R"({"wait_until": "Door"})", "/steps/0/state"},
        {R"({"wait_until": "Door", "state": {}})", "/steps/0/state"},
        {R"({"wait_until": "", "state": {"open": true}})", "/steps/0/wait_until"},
        {R"({"push": "HeavyBlock", "to": [1]})", "/steps/0/to"},
        {R"({"carry": "KeyPurple"})", "/steps/0/to"},
        {R"({"carry": 3, "to": [1, 2]})", "/steps/0/carry"},
    };
    for (const auto& [step, says] : bad) {
        error.clear();
        // The faulty step is the only one in the list, which is why the expected paths all begin
        // with /steps/0.
        const std::string text = Concat(R"({"scene": "Level1", "steps": [)", step, "]}");
        EXPECT_FALSE(app::ParseWalkthrough(Json::parse(text), error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

// A small level of tests/fixtures/walkthrough_steps: Nora and Piere, a heavy block,
// a purple key and the door of its lock.
class WalkthroughPiecesTest : public ::testing::Test {
  protected:
    /// Opens the level in a fresh engine (its first help shows again) and plays the
    /// steps after that help.
    app::WalkthroughResult Play(const char* steps) {
        EngineOptions options = TestOptions();
        // The fixture's root goes in front of the default one so that its Level1 is found before
        // the level of the same name that the game ships.
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "walkthrough_steps");
        engine = std::make_unique<Engine>(options);
        EXPECT_TRUE(engine->scenes().LoadSceneNow("Level1"));
        std::string error;
        // The help step is put in front of the caller's steps, so the caller's first step is the
        // second of the run. The comma after it is already written, so steps must hold at least
        // one step.
        auto w = app::ParseWalkthrough(
            Json::parse(
                Concat(R"({"scene": "Level1", "steps": [{"close_help": true}, )", steps, "]}")),
            error);
        // ASSERT_TRUE would return without a value, which a method with a result cannot do. A
        // failed parse is therefore recorded here and an empty result handed back.
        EXPECT_TRUE(w) << error;
        return w ? app::PlayWalkthrough(*engine, *w, 30) : app::WalkthroughResult{};
    }
    // Kept after Play returns so that a test can look at where the run left the objects of the
    // level. The next Play replaces it, and pointers to objects of the old engine must not be used
    // after that.
    std::unique_ptr<Engine> engine;
};

TEST_F(WalkthroughPiecesTest, PiereWalksRoundTheBlockAndPushesItToThePoint) {
    // He starts south-west of the block: ahead of him, back past him, off to the side.
    const Vec2 targets[] = {{5, 12}, {4, 2.5f}, {-1, 6}};
    for (const Vec2 to : targets) {
        const auto r = Play(
            Concat(R"({"switch": "Piere"}, {"push": "HeavyBlock", "to": [)", to.x, ", ", to.y, "]}")
                .c_str());
        // These steps do not win the level, so a run that got through them is recognised by its
        // reason and not by its outcome.
        EXPECT_NE(r.reason.find("with every step done"), std::string::npos) << r.reason;
        const Vec3 block =
            engine->FindObjectByPath("Environment/HeavyBlock")->transform().position();
        // A step's point lies on the ground plane: its second number is compared with the block's
        // z, and height is left out.
        EXPECT_LT(glm::distance(Vec2(block.x, block.z), to), 0.6f)
            << "to " << to.x << ", " << to.y << ": at " << block.x << ", " << block.z;
    }
}

TEST_F(WalkthroughPiecesTest, NoraCarriesTheKeyToItsLockAndTheDoorIsWaitedFor) {
    const auto r = Play(R"({"carry": "KeyPurple", "to": [-6.8, 14.6]},
        {"wait_until": "Environment/LockedDoorPurple/Door/Door", "state": {"progress": 1},
         "seconds": 8})");
    EXPECT_NE(r.reason.find("with every step done"), std::string::npos) << r.reason;
    // The lookup by path gives null once the key is gone from the level, which shows that it was
    // used up and not just laid down beside the lock.
    EXPECT_EQ(engine->FindObjectByPath("Items/KeyPurple"), nullptr) << "the lock took the key";
}

TEST_F(WalkthroughPiecesTest, AStateThatNeverComesFailsTheStepAndSaysWhatItIs) {
    // No step brings the key, so the door stays shut. The step gives up after its own 1.5 seconds,
    // long before the limit of 30 that Play sets for the whole run.
    const auto r = Play(R"({"wait_until": "Environment/LockedDoorPurple/Door/Door",
        "state": {"open": true}, "seconds": 1.5})");
    // Steps are counted from one in this message, unlike the paths of the parser: the help step
    // put in front by Play is step 1 and the wait is step 2.
    EXPECT_NE(r.reason.find("stuck at step 2"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("after 1.5 s its state is {\"open\":false"), std::string::npos)
        << r.reason;
    const auto missing = Play(R"({"push": "NoSuchBlock", "to": [0, 5]})");
    EXPECT_NE(missing.reason.find("no object \"NoSuchBlock\" in the level"), std::string::npos)
        << missing.reason;
}

// A death after a checkpoint opens the checkpoint panel, which stops time and waits
// for a choice the bot never makes: the run ends there and says so, not at its limit.
TEST(Walkthrough, ADeathAfterACheckpointEndsTheRunAtOnce) {
    EngineOptions options = TestOptions();
    options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "walkthrough_checkpoint");
    Engine engine(options);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Level1"));
    std::string error;
    auto w = app::ParseWalkthrough(Json::parse(R"({"scene": "Level1", "steps": [
        {"close_help": true}, {"walk_to": [0, 5]}, {"walk_to": [0, 28]}]})"),
                                   error);
    ASSERT_TRUE(w) << error;
    const app::WalkthroughResult r = app::PlayWalkthrough(engine, *w, 60);
    EXPECT_EQ(r.reason, "a hero died and the level waits for a checkpoint restore");
    EXPECT_EQ(r.deaths, 1);
    // The limit given to the run is 60, so staying below half of it shows that the death ended the
    // run and not the limit.
    EXPECT_LT(r.seconds, 30) << "the run waited behind the panel";
}

// The program fails a win that falls short of its promise, and says why.
TEST(Walkthrough, TheProgramFailsAWinShortOfItsPromise) {
    Json level1;
    std::ifstream(std::filesystem::path(DefaultAssetRoot()) / "Walkthroughs/Level1.json") >> level1;
    // Without the detour to the gear beside the second gap she wins with two gears of three.
    Json& steps = level1["steps"];
    // The step is found by its whole content, so the point and the 0.4 must match the shipped file
    // exactly. Whoever edits that step has to edit it here too. If it is not found, the assertion
    // below stops the test before erase is given the end iterator, which it must not get.
    const auto detour =
        std::find(steps.begin(), steps.end(), Json{{"walk_to", {-9, 29}}, {"within", 0.4}});
    ASSERT_NE(detour, steps.end());
    steps.erase(detour);
    // Written here so that the test does not depend on what the shipped file promises.
    level1["expect"] = {{"stars", 3}, {"gears", 3}};
    const auto file = std::filesystem::temp_directory_path() / "vm-short-walkthrough.json";
    const auto out = std::filesystem::temp_directory_path() / "vm-short-walkthrough.txt";
    std::ofstream(file) << level1.dump();
    // Standard output goes to a file because its text is checked below, while standard error is
    // dropped.
    const std::string command = Concat(VASSENMOOR_EXECUTABLE, " --walkthrough ", file.string(),
                                       " --max-seconds 180 >", out.string(), " 2>/dev/null");
    // The call returns when the program has ended, so its output file is complete when it is read.
    // The value is a status from the shell, of which only zero or not zero is used.
    const int status = std::system(command.c_str());
    std::stringstream said;
    said << std::ifstream(out).rdbuf();
    EXPECT_NE(status, 0) << said.str();
    // The win must still be reported. This tells a run that fell short of its promise from one
    // that lost or got stuck, which would also give a status other than zero.
    EXPECT_NE(said.str().find("win in "), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("short of its expectations: 2 of 3 gears, expected 3"),
              std::string::npos)
        << said.str();
    std::filesystem::remove(file);
    std::filesystem::remove(out);
}

// Called as well when the parameterised tests are registered, before any fixture exists, so it
// builds its own Resources and needs no engine.
std::vector<std::string> ShippedWalkthroughs() {
    return Resources({DefaultAssetRoot()}).List("Walkthroughs");
}

// With an empty list the suite below would have no level to play, so a lost folder of walkthroughs
// is reported here by name.
TEST(Walkthrough, TheGameShipsWalkthroughs) {
    EXPECT_FALSE(ShippedWalkthroughs().empty());
}

// Every walkthrough the game ships must win its level through the real program, and
// promise what a skilled player earns there: three stars and every placed gear. One
// test a level, so that each has the whole time limit to itself under the sanitizers.
class ShippedWalkthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedWalkthrough, WinsWithThreeStarsAndEveryGear) {
    const std::string& name = GetParam();
    const auto file = Resources({DefaultAssetRoot()}).Locate(name).file;
    std::string error;
    const auto w = app::ReadWalkthrough(file, error);
    ASSERT_TRUE(w) << error;
    ASSERT_TRUE(w->expect) << name << " states no expectations";
    // A promise may leave numbers out. The fallback of 0 turns an omitted one into a failure, so
    // each shipped file has to state both.
    EXPECT_EQ(w->expect->stars.value_or(0), 3) << name;
    EXPECT_EQ(w->expect->gears.value_or(0), 3) << name;
    const std::string command = Concat(VASSENMOOR_EXECUTABLE, " --walkthrough ", file.string(),
                                       " --expect win --max-seconds 180 2>/dev/null");
    // The program judges the run against the promise in the file, so a zero status stands for the
    // win and for the stars and gears checked above.
    EXPECT_EQ(std::system(command.c_str()), 0) << name << " did not win";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedWalkthrough, ::testing::ValuesIn(ShippedWalkthroughs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ from each other. The stem turns Walkthroughs/Level1.json
                             // into Level1, so a hyphen or a space in a file's name would break
                             // the registration.
                             return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace vm::test
