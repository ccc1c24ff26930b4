#pragma once
// Pressing a UI element the way a finger does, through the UI's own hit-testing.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace vm::test {

/// Clicks the element at `path`; fails the test when it is missing or covered.
inline void PressElement(Engine& engine, const std::string& path) {
    GameObject* o = engine.FindObjectByPath(path);
    ASSERT_NE(o, nullptr) << path;
    std::string error;
    ASSERT_TRUE(engine.GetSystem<UiSystem>()->Act(*o, "click", &error)) << path << ": " << error;
}

/// Whether the object at `path` exists and is active in the hierarchy.
inline bool ElementShown(Engine& engine, const std::string& path) {
    const GameObject* o = engine.FindObjectByPath(path);
    return o && o->activeInHierarchy();
}

}  // namespace vm::test
