/*
 * Resolves anchors, pivot and offsets into rectangles. canvasRect recurses up to the layout root
 * and works back down, caching nothing, so a change to a parent shows on the next call. The
 * pivot-relative and screen forms are both derived from that one result.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace vm {

void RectTransform::Reflect(FieldList<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::anchorMin);
    f.Add("anchorMax", &RectTransform::anchorMax);
    f.Add("pivot", &RectTransform::pivot);
    f.Add("anchoredPosition", &RectTransform::anchoredPosition);
    f.Add("sizeDelta", &RectTransform::sizeDelta);
}

// Null ends the recursion in canvasRect: at a canvas, at an object without a parent, or below a
// parent that has no RectTransform.
RectTransform* RectTransform::parentRect() const {
    if (gameObject().GetComponent<Canvas>()) return nullptr;  // a canvas is a layout root
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect RectTransform::rect() const {
    const Rect r = canvasRect();
    const Vec2 size = r.size();
    return {-pivot * size, (Vec2(1) - pivot) * size};
}

Rect RectTransform::canvasRect() const {
    Rect parent;
    if (RectTransform* p = parentRect()) {
        parent = p->canvasRect();
    } else if (Canvas* c = canvas()) {
        parent = {Vec2(0), c->canvasSize()};
        // The canvas's own element covers the whole canvas; its anchors, pivot and size fields are
        // ignored.
        if (gameObject().GetComponent<Canvas>()) return parent;
    } else {
        parent = {Vec2(0), Vec2(0)};
    }
    const Vec2 lo = parent.min + anchorMin * parent.size();
    const Vec2 hi = parent.min + anchorMax * parent.size();
    const Vec2 size = hi - lo + sizeDelta;
    // With a parent 800 wide, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the size is 780, the
    // pivot lands at 400 and the element spans 10 to 790.
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    return {r.min * s, r.max * s};
}

void RectTransform::SetSize(Vec2 size) {
    Rect parent{Vec2(0), Vec2(0)};
    if (RectTransform* p = parentRect()) parent = p->canvasRect();
    // This solves canvasRect's size formula for sizeDelta: width 300 in a parent rectangle 800
    // wide with anchors 0 and 1 stores -500.
    sizeDelta = size - (anchorMax - anchorMin) * parent.size();
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                       Vec2* localPoint) {
    const Canvas* c = rect.canvas();
    if (!c) return false;
    const Rect r = rect.canvasRect();
    const Vec2 pivotAt = r.min + r.size() * rect.pivot;
    // The point is written even when it lies outside the rectangle, so a true result does not mean
    // a hit.
    if (localPoint) *localPoint = screenPoint / c->scaleFactor() - pivotAt;
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
    return rect.canvas() && rect.screenRect().Contains(screenPoint);
}

VM_REGISTER_COMPONENT(RectTransform, Component)

}  // namespace vm
