/*
 * Draws a sprite by passing the rectangle it receives, already in screen pixels, to the painter
 * call that matches the image type.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/registry.h"

namespace vm {

void Image::Reflect(FieldList<Image>& f) {
    f.Add("sprite", &Image::sprite);
    f.Add("imageType", &Image::imageType);
    f.Add("fillMethod", &Image::fillMethod);
    f.Add("fillOrigin", &Image::fillOrigin);
    f.Add("fillAmount", &Image::fillAmount);
    f.Add("preserveAspect", &Image::preserveAspect);
    f.Add("sliceBorder", &Image::sliceBorder);
}

void Image::Populate(UiPainter& painter, const Rect& screen) const {
    Rect r = screen;
    if (preserveAspect) {
        // The square takes the shorter side and stays centred: 200 by 80 becomes 80 by 80, with 60
        // free on the left and right.
        const float side = std::min(r.size().x, r.size().y);
        const Vec2 c = r.center();
        r = {c - Vec2(side * 0.5f), c + Vec2(side * 0.5f)};
    }
    switch (imageType) {
        case ImageType::Simple:
            painter.Quad(r, sprite.name, drawColor());
            break;
        case ImageType::Sliced:
            // The border is stored in canvas units, so it is scaled to match the rectangle's
            // pixels.
            painter.Sliced(r, sprite.name, sliceBorder * painter.scale(), drawColor());
            break;
        case ImageType::Filled:
            painter.Filled(r, sprite.name, fillMethod, fillOrigin, fillAmount, drawColor());
            break;
    }
}

VM_REGISTER_COMPONENT(Image, Graphic)

}  // namespace vm
