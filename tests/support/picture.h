#pragma once
// Reading back the game's screenshots in tests.

#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace vm::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int yFromTop) const {
        return &rgba[(static_cast<size_t>(yFromTop) * width + x) * 4];
    }
    /// How many distinct colours a coarse sample of the picture holds.
    size_t DistinctColours() const {
        std::set<uint32_t> colours;
        for (int y = 0; y < height; y += 7) {
            for (int x = 0; x < width; x += 7) {
                const uint8_t* p = At(x, y);
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        }
        return colours.size();
    }
};

/// Whether two pixels differ by more than the rendering's own noise.
inline bool Differs(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 36;
}

inline Picture ReadPng(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
    }
    return p;
}

}  // namespace vm::test
