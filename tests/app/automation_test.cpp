/*
 * Drives the automation interface with JSON commands and checks both its replies and the engine
 * state behind them. All but the last test share a fixture that starts an engine, loads the Yard
 * scene and sends commands in-process, through `Ok` when they must succeed and `Fails` when they
 * must be refused. Malformed text goes in through `HandleLine`, which takes a raw line and returns
 * the reply as text. The last test runs the real executable with redirected input and output.
 */
#include "app/automation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>
#include "platform/core/content_reader.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "support/engine_fixture.h"

namespace vm::test {

/// A component with one field of each kind the automation reads and writes.
class AutomationProbe : public Component {
  public:
    // The Yard scene overrides this default: the first test expects 2.5, so reading 1 would mean
    // the scene's value was not applied.
    float speed = 1;
    Ref<GameObject> target;
    static void Reflect(FieldList<AutomationProbe>& f) {
        f.Add("speed", &AutomationProbe::speed);
        f.Add("target", &AutomationProbe::target);
    }
};
// Registration makes the type known by name, which is how the commands below refer to it.
VM_REGISTER_COMPONENT(AutomationProbe, Component)

namespace {

using Json = nlohmann::json;

// The test framework builds a new fixture object for each test, so every test starts with its own
// engine and its own automation.
class AutomationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "app");
        engine = std::make_unique<Engine>(options);
        automation = std::make_unique<app::Automation>(*engine);
        // Yard is loaded through the automation itself, and PrefsFilesAndEvents later expects to
        // find this load among the reported events.
        Ok({{"cmd", "load"}, {"scene", "Yard"}});
    }
    // Sends a command that must succeed and returns the whole reply. A reply without "ok" counts
    // as a failure. The check does not stop the test, so a caller goes on with whatever reply it
    // got.
    Json Ok(const Json& command) {
        Json reply = automation->Handle(command);
        EXPECT_TRUE(reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }
    // Sends a command that must be refused and returns the error text for the caller to search.
    // The default is true here, so a reply without "ok" fails this check as well.
    std::string Fails(const Json& command) {
        Json reply = automation->Handle(command);
        EXPECT_FALSE(reply.value("ok", true)) << command.dump() << " -> " << reply.dump();
        return reply.value("error", "");
    }
    // Declared before the automation, which is built from it: members are destroyed in reverse
    // order, so the engine outlives the automation.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<app::Automation> automation;
};

TEST_F(AutomationTest, FindsObjectsAndReadsAndWritesFields) {
    const Json heroes = Ok({{"cmd", "find"}, {"tag", "Hero"}})["ids"];
    // Stops here on a wrong count, because `heroes[1]` is used further down.
    ASSERT_EQ(heroes.size(), 2u) << "inactive objects are found too";
    const Json probe = Ok({{"cmd", "find"}, {"component", "AutomationProbe"}})["ids"];
    ASSERT_EQ(probe.size(), 1u);

    EXPECT_EQ(Ok({{"cmd", "get"},
                  {"path", "Marker"},
                  {"component", "AutomationProbe"},
                  {"field", "speed"}})["value"],
              2.5);
    // The same object is addressed by its path above and by its id here, so both ways of naming it
    // are covered.
    const Json target = Ok({{"cmd", "get"},
                            {"id", probe[0]},
                            {"component", "AutomationProbe"},
                            {"field", "target"}})["value"];
    // A reference is reported under "ref" as the hierarchy path of its target.
    EXPECT_EQ(target["ref"], "Heroes/Scout");

    // A reference can be written by id. The check that follows compares the object pointers in the
    // engine, since a good reply alone would not prove that the field changed.
    Ok({{"cmd", "set"},
        {"path", "Marker"},
        {"component", "AutomationProbe"},
        {"field", "target"},
        {"value", {{"id", heroes[1]}}}});
    EXPECT_EQ(engine->FindObjectByPath("Marker")->GetComponent<AutomationProbe>()->target.Get(),
              engine->FindObjectById(heroes[1].get<int64_t>()));
    // With no component named, "active" belongs to the object itself. The check also needs the
    // parent to be active, as it asks for the state in the hierarchy.
    Ok({{"cmd", "set"}, {"path", "Heroes/Smith"}, {"field", "active"}, {"value", true}});
    EXPECT_TRUE(engine->FindObjectByPath("Heroes/Smith")->activeInHierarchy());
}

TEST_F(AutomationTest, RefusesWhatItCannotDoWithAReason) {
    // A command that must be refused, with a fragment that its error text must contain.
    struct Case {
        Json command;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{{"cmd", "fly"}}, "unknown command"},
        {{{"cmd", "get"}, {"path", "Nowhere"}, {"field", "name"}}, "no object at path"},
        {{{"cmd", "get"},
          {"path", "Marker"},
          {"component", "AutomationProbe"},
          {"field", "colour"}},
         "no field"},
        {{{"cmd", "set"},
          {"path", "Marker"},
          {"component", "AutomationProbe"},
          {"field", "speed"},
          {"value", "fast"}},
         "expected a number"},
        {{{"cmd", "set"},
          {"path", "Marker"},
          {"component", "AutomationProbe"},
          {"field", "target"},
          {"value", {{"ref", "Ghost"}}}},
         "no object"},
        {{{"cmd", "spawn"}, {"template", "../secrets"}}, "leaves the asset root"},
        {{{"cmd", "load"}, {"scene", "Missing"}}, "no resource"},
        {{{"cmd", "step"}, {"frames", -1}}, "frames"},
        {{{"cmd", "key"}, {"key", "hyperspace"}, {"action", "down"}}, "unknown key"},
        {{{"cmd", "joystick"}, {"x", 1}, {"y", 0}}, "no joystick"},
        {{{"cmd", "ui"}, {"path", "Marker"}, {"action", "click"}}, ""},
    };
    // The cases run in order on one automation and one scene, so each refusal must also leave it
    // able to answer the next command.
    for (const Case& c : cases)
        EXPECT_NE(Fails(c.command).find(c.says), std::string::npos) << c.command.dump();
    // Broken JSON cannot be built as a Json value, so it has to go in as a raw line.
    EXPECT_NE(automation->HandleLine("{not json").find("not a JSON line"), std::string::npos);
}

TEST_F(AutomationTest, StepsByScaledSecondsAndByRealSecondsWhileTimeStandsStill) {
    // Asks for zero frames just to read the current time.
    const double start = Ok({{"cmd", "step"}, {"frames", 0}})["time"];
    const Json after = Ok({{"cmd", "step"}, {"seconds", 0.5}});
    // A step is made of frames, so it may miss the half second by up to one frame of 1/60 s; the
    // 1e-6 absorbs rounding.
    EXPECT_NEAR(after["time"].get<double>() - start, 0.5, 1.0 / 60 + 1e-6);
    // With a scale of 0 the game clock never moves, so a step counted in scaled seconds would not
    // end. It has to count real time instead: 0.25 s * 60 = 15 frames, with the reported time
    // unchanged.
    engine->time().timeScale = 0;
    const int64_t frame = after["frame"];
    const Json frozen = Ok({{"cmd", "step"}, {"seconds", 0.25}});
    EXPECT_EQ(frozen["frame"].get<int64_t>() - frame, 15)
        << "a quarter second of real time at 60 frames a second";
    EXPECT_DOUBLE_EQ(frozen["time"].get<double>(), after["time"].get<double>());
}

TEST_F(AutomationTest, SpawnsTransformsAndDestroys) {
    const int64_t id = Ok({{"cmd", "spawn"},
                           {"template", "Prefabs/Barrel"},
                           {"position", {{"x", 3}, {"y", 0}, {"z", 4}}},
                           {"rotation", {{"x", 0}, {"y", 90}, {"z", 0}}}})["id"];
    // The hoop is a child of the spawned barrel, so its placement shows whether the spawn's
    // position and rotation reach the children. With the barrel at (3, 0, 4) it must stand at x 3,
    // one unit up, and share the turn of 90 degrees.
    const Json hoop = Ok({{"cmd", "find"}, {"name", "Hoop"}})["ids"];
    ASSERT_EQ(hoop.size(), 1u);
    const Json t = Ok({{"cmd", "transform"}, {"id", hoop[0]}});
    EXPECT_NEAR(t["position"]["x"].get<float>(), 3, 1e-5);
    EXPECT_NEAR(t["position"]["y"].get<float>(), 1, 1e-5);
    EXPECT_NEAR(t["rotation"]["y"].get<float>(), 90, 1e-3);
    // The same command reports when given only an id, as above, and moves the object when given a
    // position. The reply already holds the new place.
    const Json moved =
        Ok({{"cmd", "transform"}, {"id", id}, {"position", {{"x", 0}, {"y", 5}, {"z", 0}}}});
    EXPECT_NEAR(moved["position"]["y"].get<float>(), 5, 1e-5);
    Ok({{"cmd", "destroy"}, {"id", id}});
    EXPECT_TRUE(Ok({{"cmd", "find"}, {"name", "Hoop"}})["ids"].empty())
        << "children go with their object";
}

// Reads and writes of a body reach the physics world, not a copy of the value.
TEST_F(AutomationTest, BodyFieldsReadAndMoveTheRealBody) {
    // The crate's template starts it sliding along +z at 3 m/s, under gravity.
    const int64_t id = Ok({{"cmd", "spawn"},
                           {"template", "Prefabs/Crate"},
                           {"position", {{"x", 0}, {"y", 50}, {"z", 0}}}})["id"];
    // Both helpers send a new command at each call, so they read the state after the latest step
    // and never a stored value.
    auto body = [&](const char* field) {
        return Ok(
            {{"cmd", "get"}, {"id", id}, {"component", "Rigidbody"}, {"field", field}})["value"];
    };
    auto position = [&] { return Ok({{"cmd", "transform"}, {"id", id}})["position"]; };
    // Starting at height 50 leaves the crate room to fall, so that no landing disturbs the speeds
    // measured below.
    Ok({{"cmd", "step"}, {"seconds", 0.5}});
    // 3 m/s for 0.5 s gives 1.5 m. One frame at 60 a second is worth 0.05 m, so the tolerance
    // covers two frames.
    EXPECT_NEAR(position()["z"].get<float>(), 1.5f, 0.1f);
    EXPECT_LT(body("velocity")["y"].get<float>(), -1) << "the falling speed is the body's own";

    const Json set = Ok({{"cmd", "set"},
                         {"id", id},
                         {"component", "Rigidbody"},
                         {"field", "velocity"},
                         {"value", {{"x", 4}, {"y", 0}, {"z", 0}}}});
    EXPECT_FLOAT_EQ(set["value"]["x"].get<float>(), 4);
    // Taken as the base for the next check: 4 m/s for 0.5 s must add 2 m.
    const float x = position()["x"];
    Ok({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_NEAR(position()["x"].get<float>() - x, 2, 0.1f);
    // The written vector replaces the whole velocity, so the 3 m/s along z from the template must
    // be gone.
    EXPECT_NEAR(body("velocity")["z"].get<float>(), 0, 1e-4f);

    Ok({{"cmd", "set"},
        {"id", id},
        {"component", "Rigidbody"},
        {"field", "isKinematic"},
        {"value", true}});
    // Two frames let the switch to kinematic take hold before the height is recorded, so a last
    // bit of falling is not counted against it.
    Ok({{"cmd", "step"}, {"frames", 2}});
    const float y = position()["y"];
    Ok({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_FLOAT_EQ(position()["y"].get<float>(), y) << "a kinematic body no longer falls";

    EXPECT_EQ(body("isSleeping"), false);
    // The sleeping state can be read, as the line above shows, but writing it must be refused with
    // an error that names the field.
    const std::string refused = Fails({{"cmd", "set"},
                                       {"id", id},
                                       {"component", "Rigidbody"},
                                       {"field", "isSleeping"},
                                       {"value", true}});
    EXPECT_NE(refused.find("\"isSleeping\" can be read but not set"), std::string::npos) << refused;
}

TEST_F(AutomationTest, InputReachesTheNextFrame) {
    Ok({{"cmd", "key"}, {"key", "space"}, {"action", "down"}});
    Ok({{"cmd", "pointer"}, {"action", "down"}, {"x", 100}, {"y", 50}, {"touch", 3}});
    // Commands only queue the input: the key still reads as up until a frame runs. The single step
    // then delivers it, and GetKeyDown must hold in that very frame.
    EXPECT_FALSE(engine->input().GetKey(KeyCode::Space));
    Ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_TRUE(engine->input().GetKeyDown(KeyCode::Space));
    // Stops the test when the touch is absent, because the next line dereferences it. The 3 is the
    // touch id given in the pointer command.
    ASSERT_NE(engine->input().FindTouch(3), nullptr);
    EXPECT_EQ(engine->input().FindTouch(3)->position, Vec2(100, 50));
}

TEST_F(AutomationTest, ClicksAUiElementThroughHitTesting) {
    Ok({{"cmd", "load"}, {"scene", "Panel"}});
    int clicks = 0;
    // Counting on the button's own event proves that the command reached the real button, which a
    // good reply alone would not show.
    engine->FindObjectByPath("Canvas/Play")->GetComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    // No step is sent before the count is checked, so the command must carry the click through
    // before it replies.
    Ok({{"cmd", "ui"}, {"path", "Canvas/Play"}, {"action", "click"}});
    EXPECT_EQ(clicks, 1);
    Ok({{"cmd", "ui"}, {"path", "Canvas/Play"}, {"action", "down"}});
    EXPECT_EQ(clicks, 1) << "a press alone is no click";
    EXPECT_NE(Fails({{"cmd", "ui"}, {"path", "Canvas/Play"}, {"action", "poke"}})
                  .find("click, down or up"),
              std::string::npos);
    EXPECT_FALSE(Fails({{"cmd", "ui"}, {"path", "Canvas/Hidden"}, {"action", "click"}}).empty())
        << "inactive elements cannot be pressed";
}

// The game's own first level, driven through its on-screen joystick.
TEST_F(AutomationTest, TheJoystickCommandWalksTheActiveHero) {
    // Level 1 greets a new player with a help screen that stops time; this player has seen it.
    Ok({{"cmd", "prefs"}, {"set", {{"FirstHelp", 1}}}});
    // The preference has to be in place before this load, or the help screen would stop time and
    // the hero could not walk.
    Ok({{"cmd", "load"}, {"scene", "Level1"}});
    // Reads the z of the first hero in the state reply, asked anew at each call.
    auto heroZ = [&] { return Ok({{"cmd", "state"}})["heroes"][0]["position"]["z"].get<float>(); };
    const float start = heroZ();
    // The stick stays where it is put until it is released, so one command serves for the whole
    // second of frames.
    Ok({{"cmd", "joystick"}, {"x", 0}, {"y", 1}});
    Ok({{"cmd", "step"}, {"seconds", 1}});
    const float walked = heroZ() - start;
    EXPECT_GT(walked, 3) << "up the screen is forward, away from the camera";
    Ok({{"cmd", "joystick"}, {"release", true}});
    // Thirty frames, half a second at 60 a second, let her come to rest before the position is
    // taken. The next thirty must then add no movement.
    Ok({{"cmd", "step"}, {"frames", 30}});
    const float stopped = heroZ();
    Ok({{"cmd", "step"}, {"frames", 30}});
    EXPECT_NEAR(heroZ(), stopped, 1e-3) << "letting go stops her";
    // The command has to turn a world position into a point on the screen, which a position behind
    // the camera does not have.
    EXPECT_NE(Fails({{"cmd", "tap_world"}, {"position", {{"x", 0}, {"y", 0}, {"z", -50}}}})
                  .find("behind the camera"),
              std::string::npos);
}

// Lamlin's aim reads the pointer on a desktop, so a tap on the world clicks there as well.
TEST_F(AutomationTest, ATapOnTheWorldAimsLamlinsFireball) {
    Ok({{"cmd", "load"}, {"scene", "EnemyArena"}});
    const Json lamlin = Ok({{"cmd", "find"}, {"component", "LambertTheWizard"}})["ids"];
    ASSERT_EQ(lamlin.size(), 1u);
    auto charged = [&] {
        return Ok({{"cmd", "get"},
                   {"id", lamlin[0]},
                   {"component", "LambertTheWizard"},
                   {"field", "isFireballCharged"}})["value"]
            .get<bool>();
    };
    // Presses 3 and then k. Input arrives only when a frame runs, so each key is held for two
    // frames and let go for two, which gives the game a full press and release before the next
    // key.
    for (const char* key : {"3", "k"}) {
        Ok({{"cmd", "key"}, {"key", key}, {"action", "down"}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        Ok({{"cmd", "key"}, {"key", key}, {"action", "up"}});
        Ok({{"cmd", "step"}, {"frames", 2}});
    }
    // The charge must be confirmed first; otherwise the final false could just mean that the
    // fireball was never loaded.
    ASSERT_TRUE(charged());
    const Json at = Ok({{"cmd", "transform"}, {"id", lamlin[0]}})["position"];
    // Aims at height 0, five units further along z than he stands: from z 2 the tap goes to z 7.
    Ok({{"cmd", "tap_world"},
        {"position", {{"x", at["x"]}, {"y", 0}, {"z", at["z"].get<float>() + 5}}}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_FALSE(charged()) << "the tap chose a target and he turns to shoot";
}

TEST_F(AutomationTest, PrefsFilesAndEvents) {
    // Sets a whole number, a string and a fraction in one command. The number is checked in the
    // reply and the other two in the engine's preferences, so both sides are covered.
    const Json prefs =
        Ok({{"cmd", "prefs"},
            {"set", {{"Gears", 7}, {"SoundStatus", "OFF"}, {"Volume", 0.5}}}})["prefs"];
    EXPECT_EQ(prefs["Gears"], 7);
    EXPECT_EQ(engine->prefs().GetString("SoundStatus"), "OFF");
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat("Volume"), 0.5f);

    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next command reads it.
    std::ofstream(engine->options().dataDir / "Grs.json") << "[0,1]";
    EXPECT_EQ(Ok({{"cmd", "files"}})["files"]["Grs.json"], "[0,1]");

    const Json events = Ok({{"cmd", "events"}});
    // Yard from SetUp is the only scene loaded so far. Reading the events also empties them, so
    // this reply is kept and the repeated call must find none.
    EXPECT_EQ(events["scenes"], Json::array({"Yard"}));
    EXPECT_TRUE(Ok({{"cmd", "events"}})["scenes"].empty()) << "events are reported once";
}

// Lines a client may send by mistake or on purpose. Each gets one JSON reply that
// a strict reader accepts, and the conversation goes on.
TEST_F(AutomationTest, EveryLineGetsAJsonAnswerAndTheServerStays) {
    // Balanced brackets are well-formed JSON, but ten thousand levels could exhaust the stack of a
    // recursive parser. The line must be refused without ending the process.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // An id a client copies from a reply reads back from its line as a plain number.
    const std::string marker = Ok({{"cmd", "find"}, {"name", "Marker"}})["ids"][0].dump();
    // `name` labels a failure, `line` goes in as raw text, and `ok` is what the reply must say.
    // Raw text is needed because some of these lines cannot be built as a Json value.
    struct Case {
        std::string name;
        std::string line;
        bool ok;
    };
    // Many numbers sit just past a type's range, where a careless conversion would wrap to a legal
    // value. 4294967297 is 2^32 + 1 and would become 1 in 32 bits, and layer 4294967296 would
    // become 0. 18446744073709551615 is 2^64 - 1, and 9223372036854775808 is 2^63, one more than a
    // signed 64-bit id can hold. 1e39 fits a double but exceeds the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"invalid UTF-8 in a string", "{\"cmd\":\"fly\xff\xfe\"}", false},
        {"invalid UTF-8 outside a string", "{\"cmd\":\xff}", false},
        {"a number beyond a double", R"({"cmd":"step","seconds":1e400})", false},
        {"a deeply nested value to set",
         R"({"cmd":"set","path":"Marker","component":"AutomationProbe","field":"speed","value":)" +
             deep + "}",
         false},
        {"a deeply nested line", deep, false},
        {"a billion frames", R"({"cmd":"step","frames":1000000000})", false},
        {"frames cut to 32 bits would be one", R"({"cmd":"step","frames":4294967297})", false},
        {"frames beyond 64 bits", R"({"cmd":"step","frames":18446744073709551615})", false},
        {"frames as a fraction", R"({"cmd":"step","frames":2.5})", false},
        {"a billion seconds", R"({"cmd":"step","seconds":1e9})", false},
        {"the longest step allowed", R"({"cmd":"step","frames":3})", true},
        {"an id beyond 64 bits", R"({"cmd":"get","id":18446744073709551615,"field":"name"})",
         false},
        {"an id beyond what an object id holds",
         R"({"cmd":"get","id":9223372036854775808,"field":"name"})", false},
        {"an id from a find", Concat(R"({"cmd":"get","id":)", marker, R"(,"field":"name"})"), true},
        {"a negative id", R"({"cmd":"get","id":-3,"field":"name"})", false},
        {"layer 99", R"({"cmd":"set","path":"Marker","field":"layer","value":99})", false},
        {"layer -5", R"({"cmd":"set","path":"Marker","field":"layer","value":-5})", false},
        {"layer 9999999999", R"({"cmd":"set","path":"Marker","field":"layer","value":9999999999})",
         false},
        {"layer 4294967296", R"({"cmd":"set","path":"Marker","field":"layer","value":4294967296})",
         false},
        {"layer 31", R"({"cmd":"set","path":"Marker","field":"layer","value":31})", true},
        {"prefs of infinity", R"({"cmd":"prefs","set":{"x":1e39}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reply = automation->HandleLine(c.line);
        ContentError fault;
        const auto parsed = ParseJson(reply, fault);
        // An unreadable reply ends the whole test, since the next line dereferences the parsed
        // value.
        ASSERT_TRUE(parsed) << fault.Message();
        EXPECT_EQ((*parsed)["ok"], c.ok) << reply;
    }
    // Layer 31 is the last layer case in the table and the only one accepted, so its value must be
    // the one that remains.
    EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "Marker"}, {"field", "layer"}})["value"], 31);
    EXPECT_TRUE(Ok({{"cmd", "state"}}).is_object()) << "the server still answers";
}

TEST_F(AutomationTest, FilesAndLogsOfBytesThatAreNotUtf8StillMakeAReply) {
    // The byte c3 announces a two-byte character, but 28 is a plain "(" and cannot continue it; ff
    // never occurs in UTF-8. The file therefore holds two different kinds of bad input.
    std::ofstream(engine->options().dataDir / "Strs.json") << "{\"starsArray\":\"\xc3\x28\xff\"}";
    Log::Warning("a save held \xff\xfe\x80 here");
    for (const char* line : {R"({"cmd":"files"})", R"({"cmd":"events"})"}) {
        const std::string reply = automation->HandleLine(line);
        ContentError fault;
        const auto parsed = ParseJson(reply, fault);
        ASSERT_TRUE(parsed) << line << ": " << fault.Message();
        EXPECT_TRUE((*parsed)["ok"]) << reply;
    }
    // ef bf bd is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_NE(automation->HandleLine(R"({"cmd":"files"})").find("\xef\xbf\xbd"), std::string::npos)
        << "bad bytes travel as replacement characters";
}

// The real program, spoken to through its standard input and output.
TEST(AutomationProgram, AnswersAShortConversation) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vm-automation-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto in = dir / "in.jsonl";
    const auto out = dir / "out.jsonl";
    // The stream closes at the end of the statement, before the program reads the file. The
    // garbage line in the middle must get an answer without ending the conversation, and the state
    // command after quit must get none.
    std::ofstream(in) << R"({"cmd":"state"})"
                      << "\n"
                      << R"({"cmd":"find","tag":"Hero"})"
                      << "\n"
                      << R"({"cmd":"step","frames":3})"
                      << "\n"
                      << R"({"cmd":"transform","path":"Heroes/Scout"})"
                      << "\n"
                      << "garbage\n"
                      << R"({"cmd":"quit"})"
                      << "\n"
                      << R"({"cmd":"state"})"
                      << "\n";
    // The shell connects both files to the program and discards its error output, so that `out`
    // receives standard output alone.
    const std::string command =
        Concat(VASSENMOOR_EXECUTABLE, " --headless --automation --scene Porch --assets ",
               (FixtureDir() / "app").string(), " --data-dir ", (dir / "data").string(), " < ",
               in.string(), " > ", out.string(), " 2>/dev/null");
    // Zero means that the program ended normally, so quit has to lead to a clean exit code.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream replies(out);
    std::vector<Json> lines;
    // Parsing throws on a line that is not JSON, which fails the test, so the program may print
    // nothing but replies here.
    for (std::string line; std::getline(replies, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 6u) << "one reply per command, none after quit";
    EXPECT_EQ(lines[0]["scene"], "Porch");
    EXPECT_EQ(lines[1]["ids"].size(), 2u);
    // A new process that has stepped three frames must report 3, so no frame may run before the
    // first step command.
    EXPECT_EQ(lines[2]["frame"], 3);
    EXPECT_FLOAT_EQ(lines[3]["position"]["z"].get<float>(), 2);
    // Replies come in the order of the commands: index 4 answers the garbage line and index 5
    // answers quit itself.
    EXPECT_FALSE(lines[4]["ok"]);
    EXPECT_TRUE(lines[5]["ok"]);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vm::test
