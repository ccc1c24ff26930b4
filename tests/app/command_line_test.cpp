/*
 * Checks that the command-line parser accepts the level tools, turns on headless mode for them,
 * and refuses an option without its value with an error that names it.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace vm::test {
namespace {

std::optional<app::AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    // The parser takes a full argv, so a program name goes in front and the first real option
    // lands at index 1.
    args.insert(args.begin(), "vassenmoor");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

// The level tools run without a window, whatever else the line asks for.
TEST(CommandLine, TheLevelToolsAreReadAndRunHeadless) {
    std::string error;
    auto o = Parse({"--check-level", "all"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->checkLevel, "all");
    EXPECT_TRUE(o->headless);
    o = Parse({"--walkthrough", "w.json", "--overview", "out/level.png"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->overviewFile, "out/level.png");
    EXPECT_EQ(o->walkthroughFile, "w.json");
    EXPECT_TRUE(o->headless);

    for (const char* option : {"--check-level", "--overview"}) {
        // Cleared so that the message compared below comes from this option alone.
        error.clear();
        EXPECT_FALSE(Parse({option}, error)) << option;
        EXPECT_EQ(error, std::string(option) + " needs a value");
    }
    const std::string usage = app::UsageText();
    EXPECT_NE(usage.find("--check-level NAME"), std::string::npos);
    EXPECT_NE(usage.find("--overview FILE"), std::string::npos);
}

}  // namespace
}  // namespace vm::test
