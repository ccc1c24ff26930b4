// Every line a player reads comes from the text table, in English and in
// Russian: the table is complete, every text of every scene is one of its lines,
// and the level's panels speak the player's language.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/game_manager.h"
#include "core/localized_text.h"
#include "core/option_panel_controller.h"
#include "core/panel_level_fixture.h"
#include "core/text_table.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// Both the parameter list of TextTableTest and the completeness check read this, so a language
// added here is at once demanded of every entry.
constexpr const char* kLanguages[] = {"en", "ru"};

bool HasLetters(const std::string& text) {
    // Any letter, Latin or not: bytes of a UTF-8 sequence count as letters.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // std::isalpha is undefined for negative values, which a UTF-8 byte becomes wherever plain
        // char is signed, so the byte is made unsigned first.
        const auto u = static_cast<unsigned char>(c);
        // "12:30" has no letters, while "П" counts through its first byte, 0xD0; a symbol outside
        // ASCII counts too.
        return u >= 0x80 || std::isalpha(u);
    });
}

/// Every line of the table in one language, the help screens' lines included.
std::set<std::string> LinesIn(const nlohmann::json& table, const std::string& language) {
    std::set<std::string> lines;
    // An entry lacking the language is passed over, because operator[] on a const json must not be
    // given a missing key; EveryEntryHasBothLanguages is what reports the gap.
    for (const auto& [key, entry] : table["texts"].items())
        if (entry.contains(language)) lines.insert(entry[language].get<std::string>());
    for (const auto& [type, help] : table["help"].items())
        if (help.contains(language))
            for (const auto& line : help[language]) lines.insert(line.get<std::string>());
    return lines;
}

// Each test runs once per language, with the engine started in that language and the table read
// through its resources.
class TextTableTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots = {DefaultAssetRoot()};  // the game's own scenes only
        options.language = GetParam();
        engine = std::make_unique<Engine>(options);
        engine->prefs().SetInt("FirstHelp", 1);
        table = engine->resources().LoadJson("Settings/Texts");
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // table unchecked.
        ASSERT_NE(table, nullptr);
    }
    std::unique_ptr<Engine> engine;
    std::shared_ptr<const nlohmann::json> table;
};

TEST_P(TextTableTest, EveryEntryHasBothLanguages) {
    for (const auto& [key, entry] : (*table)["texts"].items()) {
        for (const char* language : kLanguages) {
            EXPECT_TRUE(entry.contains(language) && entry[language].is_string() &&
                        !entry[language].get<std::string>().empty())
                << key << " has no line in " << language;
        }
    }
    // A help screen must have exactly two lines in each language; one or three fail alike.
    for (const auto& [type, help] : (*table)["help"].items()) {
        for (const char* language : kLanguages)
            EXPECT_TRUE(help.contains(language) && help[language].size() == 2)
                << "help " << type << " in " << language;
    }
}

TEST_P(TextTableTest, EveryTextOfEverySceneIsALineOfTheTable) {
    const std::set<std::string> lines = LinesIn(*table, GetParam());
    const std::vector<std::string> scenes = engine->resources().List("Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& path : scenes) {
        // Cuts everything up to the first slash, so "Scenes/Level1" gives "Level1". Without a
        // slash, npos + 1 wraps to 0 and the whole path is kept.
        const std::string scene = path.substr(path.find('/') + 1);
        std::string error;
        if (!engine->scenes().LoadSceneNow(scene, &error)) {
            ADD_FAILURE() << scene << " does not open: " << error;
            continue;
        }
        engine->Step();
        for (Text* text : FindObjectsOfType<Text>(true)) {
            const std::string where = Concat(scene, ": ", text->gameObject().name());
            if (const auto* localized = text->GetComponent<LocalizedText>()) {
                // Filled in when it first shows; the table must hold its key.
                EXPECT_TRUE(lines.count(TextTable::Line(localized->key)))
                    << where << ": no line for \"" << localized->key << "\"";
            } else if (HasLetters(text->text)) {
                // The whole text must equal a line, so one extra space fails; HasLetters has
                // already let through texts of digits and ASCII signs alone.
                EXPECT_TRUE(lines.count(text->text))
                    << where << ": \"" << text->text << "\" is not a line of the text table";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextTableTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names end in /en and /ru instead of an index; gtest takes only
                             // letters, digits and underscores here.
                             return std::string(info.param);
                         });

// The panels of a level, seen on a Russian device.
class RussianPanelsTest : public PanelLevelTest {
  protected:
    // Does not call the base SetUp: the language has to be in the options before the Engine is
    // built from them.
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "panels");
        options.language = "ru";
        engine = std::make_unique<Engine>(options);
        engine->prefs().SetInt("FirstHelp", 1);
    }
    /// The words on the panel's texts that are on screen.
    std::string ShownWords() const {
        // The separator keeps a searched word from matching across the end of one text and the
        // start of the next.
        std::string words;
        for (Text* text : FindObjectsOfType<Text>())
            if (text->gameObject().activeInHierarchy() && IsUnder(*text))
                words += text->text + " | ";
        return words;
    }
    // Climbs from the text to the root, comparing addresses. If the panel is not found, no parent
    // matches, ShownWords stays empty and the search for the Russian word fails.
    bool IsUnder(const Text& text) const {
        const GameObject* panel = Find(kPanel);
        for (const Transform* t = &text.transform(); t; t = t->parent())
            if (&t->gameObject() == panel) return true;
        return false;
    }
};

TEST_F(RussianPanelsTest, EveryPanelOfTheLevelSpeaksRussian) {
    struct Case {
        const char* scene;
        GameState state;
        const char* says;
    };
    const Case cases[] = {{"Level5", GameState::Pause, "ПАУЗА"},
                          {"Level5", GameState::Win, "ПОБЕДА"},
                          {"Level5", GameState::Lose, "ПОРАЖЕНИЕ"},
                          {"Level5", GameState::WaitForCheckpointLoad, "ВЕРНУТЬСЯ"},
                          {"Level28", GameState::Win, "Радурадер"}};
    const char* english[] = {"PAUSE", "PLAY", "AGAIN", "MAP",     "WIN",
                             "TIME",  "NEXT", "LOSE",  "RESTORE", "Radurader"};
    for (const Case& c : cases) {
        Open(c.scene);
        // The state is written straight into the manager, and the two frames after it give the
        // panels time to follow.
        GameManager::Instance->state = c.state;
        engine->StepFrames(2);
        const std::string words = ShownWords();
        const std::string where = Concat(c.scene, " ", EnumName(c.state), ": ", words);
        EXPECT_NE(words.find(c.says), std::string::npos) << where;
        // The search is case-sensitive and by substring, so "MAP" inside a longer capitalised word
        // would fail as well.
        for (const char* word : english)
            EXPECT_EQ(words.find(word), std::string::npos) << where << " says " << word;
    }
}

}  // namespace
}  // namespace vm::test
