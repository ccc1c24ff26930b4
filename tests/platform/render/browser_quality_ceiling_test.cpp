// In a browser the GL renderer's name is the browser's own; the build adds the device
// WebGL's debug extension reports. The shipped list of software renderers must know
// that device by the name the browser gives it, and leave a phone's GPU alone.

#include <gtest/gtest.h>

#include "platform/render/quality_preset.h"
#include "platform/resources/resources.h"
#include "platform/storage/platform_info.h"

namespace vm::test {
namespace {

TEST(BrowserQualityCeilingTest, TheShippedListKnowsTheDeviceBehindTheBrowser) {
    Resources resources({DefaultAssetRoot()});
    std::string error;
    auto j = resources.LoadJson("Settings/Quality", &error);
    ASSERT_TRUE(j) << error;
    QualityPresets presets;
    ASSERT_TRUE(presets.Apply(*j, &error)) << error;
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
    const int cheapest = presets.CeilingFor("llvmpipe (LLVM 15.0.6, 256 bits)");
    ASSERT_LT(cheapest, presets.top()) << "the desktop's software renderer is held down";
    for (const Case& c : cases) {
        EXPECT_EQ(presets.CeilingFor(c.renderer), c.software ? cheapest : presets.top())
            << c.renderer;
    }
}

}  // namespace
}  // namespace vm::test
