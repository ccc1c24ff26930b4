#pragma once
// Checks of a shot screen: which controls a finger can reach, and whether each lies
// on the screen, clear of the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace vm::test {

inline bool IsUnderObject(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

inline bool RectOnScreen(const Rect& r, Vec2 size) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= size.x && r.max.y <= size.y;
}

/// Touching edges are fine; a shared strip of a pixel or more is not.
inline bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.min.x + 1 < b.max.x && b.min.x + 1 < a.max.x && a.min.y + 1 < b.max.y &&
           b.min.y + 1 < a.max.y;
}

/// Whether an object is a control a finger presses: by default, a button.
using IsControl = bool (*)(const GameObject&);
inline bool IsButton(const GameObject& o) {
    return o.GetComponent<Button>() != nullptr;
}

/// Every control whose centre a finger reaches (nothing covers it there).
inline std::vector<GameObject*> ReachableControls(Engine& engine, IsControl isControl = IsButton) {
    std::vector<GameObject*> controls;
    for (RectTransform* r : FindObjectsOfType<RectTransform>()) {
        GameObject& o = r->gameObject();
        if (!isControl(o)) continue;
        const auto hits = engine.GetSystem<UiSystem>()->RaycastAll(r->screenRect().center());
        if (!hits.empty() && IsUnderObject(hits.front()->gameObject(), o)) controls.push_back(&o);
    }
    return controls;
}

/// Each of `required` can be pressed, and every reachable control lies on screen,
/// clear of every other.
inline void ExpectButtonsFit(Engine& engine, Vec2 size, const std::vector<std::string>& required,
                             const std::string& where, IsControl isControl = IsButton) {
    const std::vector<GameObject*> controls = ReachableControls(engine, isControl);
    for (const std::string& path : required) {
        GameObject* o = engine.FindObjectByPath(path);
        EXPECT_TRUE(o && std::find(controls.begin(), controls.end(), o) != controls.end())
            << where << ": " << path << " cannot be pressed";
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const Rect a = controls[i]->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(RectOnScreen(a, size))
            << where << ": " << controls[i]->name() << " leaves the screen";
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (IsUnderObject(*controls[j], *controls[i]) ||
                IsUnderObject(*controls[i], *controls[j]))
                continue;
            const Rect b = controls[j]->GetComponent<RectTransform>()->screenRect();
            EXPECT_FALSE(RectsOverlap(a, b)) << where << ": " << controls[i]->name() << " and "
                                             << controls[j]->name() << " lie on each other";
        }
    }
}

}  // namespace vm::test
