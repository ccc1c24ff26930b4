#pragma once
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace vm {

template <class T>
class FieldList;

class UiPainter;

/// A visible UI element. Graphics take pointer hits inside their rectangle when
/// raycastTarget is on; they draw in hierarchy order, later ones on top.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    static void Reflect(FieldList<Graphic>& f);

    RectTransform* rectTransform() const;
    /// Adds its shapes for the screen rectangle `r`.
    virtual void Populate(UiPainter& painter, const Rect& r) const = 0;

    /// Multiplied into the colour; buttons set it to show their state.
    Color tint{1, 1, 1, 1};
    /// color × tint.
    Color drawColor() const;
};

}  // namespace vm
