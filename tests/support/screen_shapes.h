#pragma once
// The shapes of screen a player may bring, from 4:3 to 21:9 and upright, each in
// both languages: the cases of every picture check of the screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/text.h"

namespace vm::test {

struct Shape {
    const char* name;
    int width, height;
};

struct ShapeCase {
    Shape shape;
    const char* language;
};

inline std::vector<ShapeCase> AllShapeCases() {
    constexpr Shape kShapes[] = {{"4x3", 960, 720},
                                 {"16x9", 1280, 720},
                                 {"19.5x9", 1560, 720},
                                 {"21x9", 1680, 720},
                                 {"portrait", 720, 1280}};
    std::vector<ShapeCase> cases;
    for (const Shape& s : kShapes)
        for (const char* language : {"en", "ru"}) cases.push_back({s, language});
    return cases;
}

/// "19_5x9_ru": a test name of the case.
inline std::string ShapeCaseName(const ::testing::TestParamInfo<ShapeCase>& info) {
    std::string name = Concat(info.param.shape.name, "_", info.param.language);
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

}  // namespace vm::test
