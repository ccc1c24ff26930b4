#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/enabled_components.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_draw_list.h"

namespace vm {

class Engine;
class Font;
class GameObject;
class Canvas;
class Graphic;
class IconAtlas;

/// The UI's event system and its drawing. Each frame, after Update, it turns the
/// frame's touches and mouse into pointer events on UI elements; every pointer
/// (finger) is tracked on its own, so a drag on the joystick and a press on a
/// button happen at once. Tests and the automation inject pointers directly.
class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void OnFrameAnimation() override;
    void OnSceneUnloading() override;

    /// Every raycast-target graphic under a screen point, topmost first. Inactive
    /// objects, disabled graphics and graphics with raycastTarget off are skipped.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
    /// Whether a screen point is over any UI element that takes pointers.
    bool IsPointerOverUi(Vec2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }

    // Pointer injection: each call is delivered at once, as a real pointer would be.
    void PointerDown(int pointerId, Vec2 screenPoint);
    void PointerMove(int pointerId, Vec2 screenPoint);
    void PointerUp(int pointerId, Vec2 screenPoint);
    /// The pointer id injected actions use unless told otherwise.
    static constexpr int kInjectedPointer = 1000;

    /// The centre of a UI element in screen pixels; nullopt when it has no
    /// rectangle on a canvas or is not active.
    std::optional<Vec2> ScreenCenterOf(const GameObject& element) const;
    /// Presses ("down"), releases ("up") or clicks (both) an element at its centre,
    /// through the same hit-testing a finger goes through: an element covered by
    /// another one is not reached. False with `error` when it cannot be pointed at.
    bool Act(const GameObject& element, std::string_view action, std::string* error);

    /// Pixels moved before a press turns into a drag.
    float dragThreshold = 8;

    /// A canvas was enabled or disabled: the draw order is gathered again.
    void OnCanvasesChanged() { canvases_.MarkStale(); }

    // Drawing (used by the renderer).
    UiDrawList& BuildDrawList(Vec2 screenSize);
    void AddOverlayText(UiDrawList& list, const std::string& text, Vec2 screenSize);
    UiImage iconImage();
    UiImage fontImage();
    const IconAtlas& icons();
    /// The game's font (regular and bold faces), loaded on first use; null when
    /// Fonts/ is missing.
    Font* font();

  private:
    /// Lays every graphic out into drawList_.
    void FillDrawList();
    struct PointerState {
        Ref<GameObject> pressTarget;  // took the down
        Ref<GameObject> clickTarget;  // would take the click
        Ref<GameObject> dragTarget;   // takes drags
        Vec2 pressPosition{0};
        Vec2 position{0};
        bool dragging = false;
    };
    void ProcessInput();
    void Visit(GameObject& object, std::vector<Graphic*>& out) const;
    std::vector<Graphic*> DrawOrder() const;

    Engine& engine_;
    mutable EnabledComponents<Canvas> canvases_;
    std::map<int, PointerState> pointers_;
    std::vector<int> touchesSeen_;
    std::unique_ptr<IconAtlas> icons_;
    std::unique_ptr<Font> font_;
    bool fontTried_ = false;
    UiDrawList drawList_;
};

}  // namespace vm
