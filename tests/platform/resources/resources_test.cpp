/*
 * Checks how asset paths turn into files when several roots are stacked, and which paths are
 * refused. The fixture writes a small tree under the system's temporary folder for each test,
 * hands the roots to a Resources object and deletes the tree afterwards. Tests then ask by path
 * for a file, its text or its JSON, and compare the content found or the error text. The last test
 * leaves that tree aside and looks at the real default folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/resources/resources.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

// Two asset roots made on disk for each test: an overlay in front of a base.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // The random number keeps test processes that run at the same time in separate folders. If
        // they shared one, TearDown in one process would delete the files of another.
        dir = fs::temp_directory_path() / ("vassenmoor-res-" + std::to_string(rd()));
        overlay = dir / "overlay";
        base = dir / "base";
        // Gear is written to both roots under different names, so the name read back tells which
        // root answered.
        Write(base / "Prefabs/Items/Gear.json", R"({"name": "BaseGear"})");
        Write(base / "Prefabs/Items/Star.json", R"({"name": "Star"})");
        Write(base / "Audio/click.txt", "tone 440");
        Write(overlay / "Prefabs/Items/Gear.json", R"({"name": "OverlayGear"})");
        Write(overlay / "Prefabs/Items/Key.json", R"({"name": "Key"})");
        Write(dir / "outside.json", R"({"secret": true})");
        resources = std::make_unique<Resources>(std::vector<fs::path>{overlay, base});
    }
    void TearDown() override { fs::remove_all(dir); }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A failed load gives "(none)" and a file without a name gives "", so a failed comparison
    // shows which of the two happened.
    std::string NameOf(const char* path) {
        auto json = resources->LoadJson(path);
        return json ? json->value("name", "") : "(none)";
    }
    fs::path dir, overlay, base;
    std::unique_ptr<Resources> resources;
};

TEST_F(ResourcesTest, AnOverlayFileReplacesTheBuiltInOneAndNewFilesAdd) {
    EXPECT_EQ(NameOf("Prefabs/Items/Gear"), "OverlayGear");
    EXPECT_EQ(NameOf("Prefabs/Items/Star"), "Star");
    EXPECT_EQ(NameOf("Prefabs/Items/Key"), "Key");
    // Gear lies in both roots but is listed once, and the entries come back sorted and without
    // their extension.
    EXPECT_EQ(resources->List("Prefabs/Items"),
              (std::vector<std::string>{"Prefabs/Items/Gear", "Prefabs/Items/Key",
                                        "Prefabs/Items/Star"}));
}

TEST_F(ResourcesTest, PathsWorkWithOrWithoutTheJsonExtension) {
    EXPECT_EQ(NameOf("Prefabs/Items/Star.json"), "Star");
    EXPECT_EQ(resources->Locate("Prefabs/Items/Star").file, base / "Prefabs/Items/Star.json");
    EXPECT_EQ(resources->LoadText("Audio/click.txt").value_or(""), "tone 440");
    std::string error;
    // A text load does not fill in an extension: the file is click.txt, so the bare name finds
    // nothing and the error has to quote the path asked for.
    EXPECT_FALSE(resources->LoadText("Audio/click", &error));
    EXPECT_NE(error.find("Audio/click"), std::string::npos);
}

TEST_F(ResourcesTest, ADamagedFileIsReportedNotThrown) {
    // Three kinds of damage: text that stops early, a number too large for a double (the limit is
    // about 1.8e308), and the byte 0xC3 followed by 0x28, which is not valid UTF-8.
    const std::pair<const char*, const char*> damaged[] = {
        {"Cut", "{\"name\": "},
        {"Huge", "{\"name\": \"Gear\",\n \"scale\": 1e400}"},
        {"Bytes", "{\"name\": \"\xc3\x28\"}"},
    };
    for (const auto& [name, text] : damaged) {
        Write(base / (std::string(name) + ".json"), text);
        std::string error;
        EXPECT_EQ(resources->LoadJson(name, &error), nullptr) << name;
        EXPECT_NE(error.find("not valid JSON at line"), std::string::npos) << error;
    }
}

struct RefusedPath {
    const char* name;
    std::string path;
    const char* why;
    friend void PrintTo(const RefusedPath& c, std::ostream* os) { *os << c.name; }
};

class RefusedPathTest : public ResourcesTest, public ::testing::WithParamInterface<RefusedPath> {};

TEST_P(RefusedPathTest, CannotLeaveTheAssetRoot) {
    // Every refused path names a file that does exist, so only the check stops it.
    fs::create_symlink(dir / "outside.json", base / "Prefabs/Linked.json");
    // Up/outside reaches outside.json through this folder link, although the path itself contains
    // no parent step.
    fs::create_symlink(dir, base / "Up");
    const Resources::Found found = resources->Locate(GetParam().path);
    EXPECT_TRUE(found.file.empty());
    EXPECT_NE(found.error.find(GetParam().why), std::string::npos) << found.error;
    EXPECT_EQ(resources->LoadJson(GetParam().path), nullptr);
    EXPECT_FALSE(resources->Exists(GetParam().path));
}

// From base, Prefabs/../../outside.json goes into Prefabs, back to base and then one folder
// higher, so looking for a leading ".." would not be enough to catch it.
INSTANTIATE_TEST_SUITE_P(
    Resources, RefusedPathTest,
    ::testing::Values(
        RefusedPath{"ParentStep", "../outside", "leaves the asset root"},
        RefusedPath{"ParentStepInside", "Prefabs/../../outside.json", "leaves the asset root"},
        RefusedPath{"Absolute", (fs::temp_directory_path() / "x.json").string(), "absolute"},
        RefusedPath{"LinkToAFileOutside", "Prefabs/Linked", "links outside"},
        RefusedPath{"LinkToAFolderOutside", "Up/outside", "links outside"},
        RefusedPath{"Empty", "", "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, ALinkThatStaysInsideIsFollowed) {
    // A link is judged by where it ends: this one leads from base to another file in base, so it
    // loads like a plain file.
    fs::create_symlink(base / "Prefabs/Items/Star.json", base / "Prefabs/Alias.json");
    EXPECT_EQ(NameOf("Prefabs/Alias"), "Star");
}

TEST(DefaultAssetRootTest, IsTheBuiltInAssetsFolder) {
    EXPECT_TRUE(fs::is_regular_file(DefaultAssetRoot() / "Settings/Game.json"));
    // No roots are passed in, yet Settings/Game is found, so the built-in folder is searched
    // without being listed.
    Resources builtIn({});
    EXPECT_TRUE(builtIn.Exists("Settings/Game"));
}

}  // namespace
}  // namespace vm
