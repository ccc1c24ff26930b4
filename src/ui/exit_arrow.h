#pragma once
#include <array>
#include <vector>

#include "core/exit_point.h"
#include "platform/core/enabled_components.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

/// A small arrow at the edge of the screen that points to the controlled
/// hero's exit point while the exit is out of view, in that hero's colour. It
/// covers the whole canvas and draws nothing while the exit is on screen. Where
/// the edge runs under a control (the joystick, the action buttons) the arrow
/// draws in along its line until it is clear, so it never hides one.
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

    /// The screen box the arrow covers when placed so, its dark edge included.
    vm::Rect ScreenBox(const Placement& at) const;

    void Start() override;
    /// An exit point was switched on or off: the next frame looks for the exits again.
    void OnExitsChanged() { exits_.MarkStale(); }
    void Populate(vm::UiPainter& painter, const vm::Rect& r) const override;

    static void Reflect(vm::FieldList<ExitArrow>& f) {
        f.Add("heroColors", &ExitArrow::heroColors);
        f.Add("margin", &ExitArrow::margin);
        f.Add("size", &ExitArrow::size);
        f.Add("aimHeight", &ExitArrow::aimHeight);
    }

  private:
    float Scale() const;
    /// Tip and the two back corners of the arrow, grown by `grow` pixels all round.
    std::array<vm::Vec2, 3> Corners(const Placement& at, float grow) const;
    /// Pixels of the dark edge round the arrow.
    float EdgeWidth() const { return 3 * Scale(); }
    /// Whether the arrow placed so would lie on a control in use.
    bool OnAControl(const Placement& at) const;
    /// The exit of the controlled hero, or the first exit when none is its own.
    const ExitPoint* ExitToShow() const;

    /// Everything on the level's canvases that a finger presses or drags.
    std::vector<vm::Ref<vm::RectTransform>> controls_;
    /// The level's exits, looked for again only after one was switched on or off.
    mutable vm::EnabledComponents<ExitPoint> exits_;
};
