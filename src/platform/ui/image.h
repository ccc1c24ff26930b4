#pragma once
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_painter.h"

namespace vm {

template <class T>
class FieldList;

enum class ImageType { Simple, Sliced, Filled };

/// A sprite of the icon atlas (or a plain rectangle), stretched, sliced or filled.
class Image : public Graphic {
  public:
    Sprite sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0: fill from the left or bottom; 1: from the right or top.
    int fillOrigin = 0;
    float fillAmount = 1;
    /// Keep the sprite square inside the rectangle.
    bool preserveAspect = false;
    /// Corner size of sliced images in canvas units.
    float sliceBorder = 14;

    static void Reflect(FieldList<Image>& f);
    void Populate(UiPainter& painter, const Rect& r) const override;
};

}  // namespace vm

VM_ENUM_NAMES(vm::ImageType, "Simple", "Sliced", "Filled")
