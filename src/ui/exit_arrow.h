#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/graphic.h"

/// A small arrow at the edge of the screen that points to the controlled
/// hero's exit point while the exit is out of view, in that hero's colour. It
/// covers the whole canvas and draws nothing while the exit is on screen.
class ExitArrow : public vm::Graphic {
  public:
    /// One per hero, in the order of the hero names.
    std::vector<vm::Color> heroColors;
    /// Distance of the arrow's tip from the screen's edge, in canvas units.
    float margin = 40;
    /// Length of the arrow, in canvas units.
    float size = 46;
    /// The arrow aims at this height over the exit point: the middle of its arch.
    float aimHeight = 2;

    struct Placement {
        bool shown = false;
        vm::Vec2 tip{0};        // screen pixels, origin bottom-left
        vm::Vec2 direction{0};  // unit, from the screen's middle toward the exit
        vm::Color color{1, 1, 1, 1};
    };
    /// Where the arrow goes this frame, for the exit of the controlled hero.
    Placement Place() const;

    void Populate(vm::UiPainter& painter, const vm::Rect& r) const override;

    static void Reflect(vm::FieldList<ExitArrow>& f) {
        f.Add("heroColors", &ExitArrow::heroColors);
        f.Add("margin", &ExitArrow::margin);
        f.Add("size", &ExitArrow::size);
        f.Add("aimHeight", &ExitArrow::aimHeight);
    }

  private:
    float Scale() const;
};
