/*
 * Turns the scene into a PNG: finds the render system, rounds the input's screen size to whole
 * pixels, renders into a memory buffer and writes that out. A failure before the last step leaves
 * the target file untouched.
 */
#include "platform/render/screenshot.h"

#include <cmath>
#include <vector>

#include <stb_image_write.h>

#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace vm {

bool CaptureScreenshot(Engine& engine, const std::filesystem::path& png, std::string* error) {
    auto* renderer = engine.GetSystem<RenderSystem>();
    if (!renderer) {
        if (error) *error = "this build has no renderer";
        return false;
    }
    const Vec2 size = engine.input().screenSize;
    const int width = static_cast<int>(std::lround(size.x)),
              height = static_cast<int>(std::lround(size.y));
    // Tested after rounding, so a side of 0.4 becomes 0 and is refused before rendering starts.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error) *error = Concat("cannot take a screenshot of ", width, "x", height, " pixels");
        return false;
    }
    std::vector<uint8_t> pixels;
    if (!renderer->RenderToPixels(width, height, pixels, error)) return false;
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    // Four bytes a pixel with no row padding: 1920 pixels make a stride of 7680 bytes.
    if (!stbi_write_png(png.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        if (error) *error = Concat("cannot write ", png.string());
        return false;
    }
    return true;
}

}  // namespace vm
