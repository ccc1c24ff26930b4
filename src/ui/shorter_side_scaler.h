#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

/// Sizes the canvas on its object by the screen's shorter side, so a layout
/// written for a landscape screen keeps its proportions on every shape: the
/// shorter side always shows `referenceShorterSide` units. Where that would cut
/// the layout (a 4:3 screen, a phone held upright) the canvas shrinks further
/// until `minimumSize` units fit across each side, so that nothing anchored to
/// the corners and the centre leaves the screen or runs into its neighbours.
class ShorterSideScaler : public vm::Component {
  public:
    float referenceShorterSide = 720;
    /// The smallest canvas, in units, that the layout needs to fit.
    vm::Vec2 minimumSize{1040, 700};

    /// Screen pixels per canvas unit for a screen of that size.
    static float ScaleFor(vm::Vec2 screen, float referenceShorterSide, vm::Vec2 minimumSize);

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<ShorterSideScaler>& f);

  private:
    void Apply();
};
