// Quality presets: the shipped list reads, a bad one says where and what, and the
// device's ceiling holds the game's choice down.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/quality_preset.h"
#include "platform/render/render_system.h"
#include "platform/resources/resources.h"
#include "platform/storage/platform_info.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

using nlohmann::json;

/// The presets as the game ships them; a fatal failure when they do not read.
void ReadShippedPresets(QualityPresets& presets) {
    Resources resources({DefaultAssetRoot()});
    std::string error;
    auto j = resources.LoadJson("Settings/Quality", &error);
    ASSERT_TRUE(j) << error;
    ASSERT_TRUE(presets.Apply(*j, &error)) << error;
}

TEST(QualityPresetTest, TheShippedPresetsReadAndGrowInCost) {
    QualityPresets presets;
    // A fatal assertion inside the helper only returns from the helper, so this wrapper is what
    // ends the test before front() and back() are taken from a list that did not read.
    ASSERT_NO_FATAL_FAILURE(ReadShippedPresets(presets));
    // With a single preset, cheap and fine would be the same one, which cannot have both at most 1
    // sample and at least 4.
    ASSERT_GE(presets.presets().size(), 2u);
    const QualityPreset& cheap = presets.presets().front();
    const QualityPreset& fine = presets.presets().back();
    EXPECT_LE(cheap.msaaSamples, 1) << "a software renderer pays for every sample";
    // The grid is squared to count taps: a grid of 2 makes 4 and passes, a grid of 3 makes 9 and
    // fails.
    EXPECT_LE(cheap.shadowGrid * cheap.shadowGrid, 4) << "and for every shadow tap";
    EXPECT_GE(fine.msaaSamples, 4);
    EXPECT_FLOAT_EQ(fine.renderScale, 1.0f) << "the finest preset shades every pixel";
    EXPECT_TRUE(fine.shadowBlend) << "and blends its shadows' edges";
    EXPECT_GE(fine.shadowResolution, cheap.shadowResolution);
}

TEST(QualityPresetTest, ABadListSaysWhereAndChangesNothing) {
    struct Case {
        json input;
        std::string message;
    };
    // In nlohmann's brace lists, pairs that start with a string make an object and other lists
    // make an array. The expected messages start with the path to the fault and count presets from
    // 0, so the bad msaa of the second preset, B, is at /presets/1. The range for softwarePreset
    // depends on the same input: with A as the one preset the last index is 0, so 1 is refused as
    // outside 0 to 0.
    const Case cases[] = {
        {json::array(), "/presets: expected a list of at least one preset"},
        {{{"presets", json::array()}}, "/presets: expected a list of at least one preset"},
        {{{"presets", {{{"msaa", 2}}}}}, "/presets/0/name: expected the preset's name"},
        {{{"presets", {{{"name", "A"}}, {{"name", "B"}, {"msaa", -1}}}}},
         "/presets/1/msaa: expected a whole number from 0 to 16"},
        {{{"presets", {{{"name", "A"}, {"shadowGrid", 2.5}}}}},
         "/presets/0/shadowGrid: expected a whole number from 1 to 4"},
        {{{"presets", {{{"name", "A"}, {"shadowSpread", "wide"}}}}},
         "/presets/0/shadowSpread: expected a number from 0.25 to 2"},
        {{{"presets", {{{"name", "A"}, {"renderScale", 0.2}}}}},
         "/presets/0/renderScale: expected a number from 0.5 to 1"},
        {{{"presets", {{{"name", "A"}, {"shadows", true}}}}},
         "/presets/0/shadows: not a quality setting"},
        {{{"presets", {{{"name", "A"}, {"depthPrepass", 1}}}}},
         "/presets/0/depthPrepass: expected true or false"},
        {{{"presets", {{{"name", "A"}, {"shadowBlend", "soft"}}}}},
         "/presets/0/shadowBlend: expected true or false"},
        {{{"presets", {{{"name", "A"}}}}, {"softwarePreset", 1}},
         "/softwarePreset: expected a whole number from 0 to 0"},
        {{{"presets", {{{"name", "A"}}}}, {"softwareRenderers", "llvmpipe"}},
         "/softwareRenderers: expected a list of renderer names"},
    };
    for (const Case& c : cases) {
        QualityPresets presets;
        // This is a copy, not a reference, because comparing the list with itself after Apply
        // would pass whatever Apply did. A new QualityPresets must already hold a preset, as
        // back() on an empty vector is undefined.
        const std::vector<QualityPreset> before = presets.presets();
        std::string error;
        EXPECT_FALSE(presets.Apply(c.input, &error)) << c.input.dump();
        EXPECT_EQ(error, c.message) << c.input.dump();
        ASSERT_EQ(presets.presets().size(), before.size());
        EXPECT_EQ(presets.presets().back().name, before.back().name);
    }
}

TEST(QualityPresetTest, TheDeviceCeilingHoldsTheChoiceDown) {
    QualityPresets presets;
    std::string error;
    // The indices run Low 0, Mid 1, High 2, so softwarePreset 1 makes Mid the finest preset a
    // listed renderer may draw with.
    ASSERT_TRUE(presets.Apply(json::parse(R"({
        "presets": [{"name": "Low"}, {"name": "Mid"}, {"name": "High"}],
        "softwareRenderers": ["llvmpipe"], "softwarePreset": 1})"),
                              &error))
        << error;
    struct Case {
        const char* renderer;
        int asked;
        const char* drawn;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits) | 4.5 (Core Profile) Mesa 22.3.6", 2, "Mid"},
        {"llvmpipe (LLVM 15.0.6, 256 bits) | 4.5 (Core Profile) Mesa 22.3.6", 0, "Low"},
        {"Mali-G78 | OpenGL ES 3.2", 2, "High"},
        {"Mali-G78 | OpenGL ES 3.2", 7, "High"},
        {"Mali-G78 | OpenGL ES 3.2", -3, "Low"},
    };
    for (const Case& c : cases) {
        // CeilingFor turns the renderer's text into the highest index allowed, and At holds the
        // asked index between 0 and that. For llvmpipe the ceiling is 1: asking 2 gives Mid, while
        // 0 stays Low because a ceiling does not raise a choice. The Mali is not listed, so its
        // ceiling is 2: 7 gives High and -3 gives Low.
        EXPECT_EQ(presets.At(c.asked, presets.CeilingFor(c.renderer)).name, c.drawn)
            << c.renderer << " asked for " << c.asked;
    }
}

// In a browser the GL renderer's name is the browser's own; the build adds the device
// WebGL's debug extension reports. The shipped list of software renderers must know
// that device by the name the browser gives it, and leave a phone's GPU alone.
TEST(QualityPresetTest, TheShippedListKnowsTheDeviceBehindABrowser) {
    QualityPresets presets;
    ASSERT_NO_FATAL_FAILURE(ReadShippedPresets(presets));
    const std::string browser = "WebKit WebGL | OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))";
    struct Case {
        std::string renderer;
        bool software;
    };
    const Case cases[] = {
        {browser + " | ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
                   "SwiftShader driver)",
         true},
        {browser + " | ANGLE (Qualcomm, Adreno (TM) 640, OpenGL ES 3.2)", false},
        {browser + " | Apple GPU", false},
        // A browser that does not tell the device keeps the whole choice.
        {browser, false},
    };
    // The expected index comes from the shipped list itself, so the test holds when presets are
    // added or reordered. If it equalled top(), the loop below could not tell a listed device from
    // an unlisted one.
    const int cheapest = presets.CeilingFor("llvmpipe (LLVM 15.0.6, 256 bits)");
    ASSERT_LT(cheapest, presets.top()) << "the desktop's software renderer is held down";
    for (const Case& c : cases) {
        EXPECT_EQ(presets.CeilingFor(c.renderer), c.software ? cheapest : presets.top())
            << c.renderer;
    }
}

TEST(QualityPresetTest, TheRendererDrawsWithThePresetTheGameAskedFor) {
    Engine engine(TestOptions());
    auto* render = engine.GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    const auto& presets = render->qualityPresets().presets();
    // No frame is stepped before quality() is read, so a new level has to count at once.
    engine.platform().SetQualityLevel(0);
    EXPECT_EQ(render->quality().name, presets.front().name);
    engine.platform().SetQualityLevel(2);
    // The ceiling arrives after the level was chosen and must still hold it down: level 2 under
    // ceiling 1 draws with index 1.
    render->SetQualityCeiling(1);
    EXPECT_EQ(render->quality().name, presets[1].name);
}

}  // namespace
}  // namespace vm::test
