#pragma once
// Pointer callbacks of UI elements. A component implements the interfaces it
// wants; the event system finds, from the element under the pointer upward, the
// first object with a component that handles each kind of event.

#include "platform/core/math.h"

namespace vm {

class GameObject;

/// One pointer's state as an event is delivered. Valid only during the call.
struct PointerEventData {
    /// The finger id, -1 for the mouse, or the id an injected pointer was given.
    int pointerId = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
    /// Movement since the previous event of this pointer.
    Vec2 delta{0};
    /// The object that took the press (null before it).
    GameObject* pointerPress = nullptr;
    /// The topmost element under the pointer now.
    GameObject* pointerEnter = nullptr;
    bool dragging = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// A press and a release over the same handler, with no drag between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace vm
