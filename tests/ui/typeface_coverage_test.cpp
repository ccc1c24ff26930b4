// The game ships its two typefaces cut down to the scripts it writes in. Every
// line of the text table, in every language, must still find each of its letters
// in both faces, and so must the blocks the game's own code writes from (signs,
// dashes, arrows), or a player reads empty boxes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/resources.h"
#include "platform/ui/font.h"

namespace vm::test {
namespace {

constexpr const char* kFaces[] = {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"};
constexpr const char* kLanguages[] = {"en", "ru"};

std::string ReadAsset(const std::string& path) {
    std::ifstream in(DefaultAssetRoot() / path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::unique_ptr<Font> Face(const char* path) {
    std::string error;
    auto font = Font::FromBytes(ReadAsset(path), &error);
    EXPECT_NE(font, nullptr) << path << ": " << error;
    return font;
}

/// The code points the face has no glyph for, as "U+XXXX" words.
std::string Missing(const Font& font, const std::vector<uint32_t>& codepoints) {
    std::string missing;
    for (uint32_t cp : codepoints) {
        if (cp == '\n' || font.HasGlyph(cp)) continue;
        char word[16];
        std::snprintf(word, sizeof word, " U+%04X", cp);
        missing += word;
    }
    return missing;
}

TEST(TypefaceCoverageTest, EveryLineOfTheTextTableHasItsGlyphsInBothFaces) {
    const auto table = nlohmann::json::parse(ReadAsset("Settings/Texts.json"));
    for (const char* path : kFaces) {
        const auto font = Face(path);
        ASSERT_NE(font, nullptr);
        for (const char* language : kLanguages) {
            for (const auto& [key, entry] : table["texts"].items()) {
                if (!entry.contains(language)) continue;
                EXPECT_EQ(Missing(*font, DecodeUtf8(entry[language].get<std::string>())), "")
                    << path << ": " << key << " in " << language;
            }
            for (const auto& [type, help] : table["help"].items()) {
                if (!help.contains(language)) continue;
                for (const auto& line : help[language])
                    EXPECT_EQ(Missing(*font, DecodeUtf8(line.get<std::string>())), "")
                        << path << ": help " << type << " in " << language;
            }
        }
    }
}

TEST(TypefaceCoverageTest, BothFacesHoldTheBlocksTheGameWritesFrom) {
    struct Block {
        const char* name;
        uint32_t first, last;
    };
    const Block blocks[] = {
        {"Latin", 0x20, 0x7E},
        {"Latin-1 letters and signs", 0xA0, 0xFF},
        {"Latin Extended-A", 0x100, 0x17F},
        {"Cyrillic", 0x400, 0x45F},
        {"dashes and quotes", 0x2010, 0x201F},
        {"ellipsis", 0x2026, 0x2026},
        {"numero sign", 0x2116, 0x2116},
        {"arrows", 0x2190, 0x2195},
        {"minus sign", 0x2212, 0x2212},
        {"replacement for broken text", 0xFFFD, 0xFFFD},
    };
    for (const char* path : kFaces) {
        const auto font = Face(path);
        ASSERT_NE(font, nullptr);
        for (const Block& b : blocks) {
            std::vector<uint32_t> codepoints;
            for (uint32_t cp = b.first; cp <= b.last; ++cp) codepoints.push_back(cp);
            EXPECT_EQ(Missing(*font, codepoints), "") << path << ": " << b.name;
        }
    }
}

}  // namespace
}  // namespace vm::test
