#pragma once
// Layout of UI elements. Sizes and positions are in canvas units (pixels of the
// canvas's reference resolution); a canvas maps them to screen pixels.

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

template <class T>
class FieldList;

class Canvas;

/// An axis-aligned rectangle.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

/// Where an element sits inside its parent: the anchors pick a point or a
/// stretch of the parent (0..1 shares), the pivot is the element's own reference
/// point, and the anchored position moves the pivot from the anchors. sizeDelta
/// is the size when the anchors meet, or the growth beyond the anchors' stretch.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void Reflect(FieldList<RectTransform>& f);

    /// The rectangle relative to the pivot, in canvas units.
    Rect rect() const;
    /// The rectangle in canvas units from the canvas's bottom-left corner.
    Rect canvasRect() const;
    /// The rectangle in screen pixels (origin bottom-left).
    Rect screenRect() const;
    /// The canvas this element belongs to (on this object or a parent).
    Canvas* canvas() const;
    /// Sets the size along both axes whatever the anchors.
    void SetSize(Vec2 size);

    /// Screen pixels to a point relative to `rect`'s pivot, in canvas units; false
    /// when the element has no canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   Vec2* localPoint);
    /// Whether a screen point lies inside the element.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);

  private:
    RectTransform* parentRect() const;
};

}  // namespace vm
