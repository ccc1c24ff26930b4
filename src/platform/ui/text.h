#pragma once
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace vm {

template <class T>
class FieldList;

/// Words in the game's font (Latin and Cyrillic), laid out inside the rectangle.
class Text : public Graphic {
  public:
    std::string text;
    /// Letter height in canvas units.
    float fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Break lines at word ends to fit the width.
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;
    /// A soft dark copy under the letters, for text over the 3D world.
    bool shadow = true;

    static void Reflect(FieldList<Text>& f);
    void Populate(UiPainter& painter, const Rect& r) const override;
    /// Text takes no pointer hits unless asked: labels must not block buttons.
    Text() { raycastTarget = false; }
};

}  // namespace vm
