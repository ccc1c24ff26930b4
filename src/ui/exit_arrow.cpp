/*
 * Places and draws a triangle that leads the player to an exit outside the view. Start gathers the
 * rectangles of the controls once; after that Populate asks Place for a fresh placement each time
 * it draws. Place projects the exit to the screen, pushes the tip out to an inset frame and then
 * pulls it back while OnAControl reports an overlap. Drawing and overlap test both take their
 * shape from Corners, so the box that is tested matches what is painted.
 */
#include "ui/exit_arrow.h"

#include <algorithm>
#include <cmath>

#include "core/exit_point.h"
#include "heroes/active_hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_painter.h"
#include "ui/action_button.h"
#include "ui/direction_joystick_script.h"

VM_REGISTER_COMPONENT(ExitArrow, vm::Graphic)

namespace {

/// Adds the rectangles of every object that carries a `T`.
template <class T>
void AddRectsOf(std::vector<vm::Ref<vm::RectTransform>>& rects) {
    // Whether a control is active is not settled here: OnAControl asks on each call, so controls
    // may come and go during play.
    for (T* c : vm::FindObjectsOfType<T>(true)) {
        if (auto* r = c->template GetComponent<vm::RectTransform>()) rects.emplace_back(r);
    }
}

}  // namespace

const ExitPoint* ExitArrow::ExitToShow() const {
    const std::vector<ExitPoint*>& exits = exits_.Get();
    if (exits.empty()) return nullptr;
    if (const ActiveHero* active = ActiveHero::Instance) {
        // With several exits for one hero the first in the list wins; without an active hero the
        // search is skipped.
        for (const ExitPoint* e : exits) {
            if (e->heroName == active->GetActiveHeroName()) return e;
        }
    }
    return exits.front();
}

void ExitArrow::Start() {
    AddRectsOf<vm::Button>(controls_);
    AddRectsOf<ActionButton>(controls_);
    for (DirectionJoystickScript* knob : vm::FindObjectsOfType<DirectionJoystickScript>(true)) {
        // The knob travels over the whole pad round it: the pad is the control.
        const vm::Transform* pad = knob->transform().parent();
        auto* r = pad ? pad->gameObject().GetComponent<vm::RectTransform>() : nullptr;
        // Without a usable pad the knob's own rectangle stands in. Should that be missing too,
        // OnAControl skips the empty entry.
        controls_.emplace_back(r ? r : knob->GetComponent<vm::RectTransform>());
    }
}

bool ExitArrow::OnAControl(const Placement& at) const {
    const vm::Rect box = ScreenBox(at);
    for (const vm::Ref<vm::RectTransform>& ref : controls_) {
        const vm::RectTransform* control = ref.Get();
        if (!control || !control->gameObject().activeInHierarchy()) continue;
        const vm::Rect r = control->screenRect();
        // The comparisons are strict, so boxes that merely touch count as clear: an arrow ending
        // at x = 100 does not hit a control starting there.
        if (box.min.x < r.max.x && r.min.x < box.max.x && box.min.y < r.max.y &&
            r.min.y < box.max.y)
            return true;
    }
    return false;
}

float ExitArrow::Scale() const {
    const vm::RectTransform* rect = rectTransform();
    const vm::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Without a canvas one unit counts as one pixel.
    return canvas ? canvas->scaleFactor() : 1.0f;
}

ExitArrow::Placement ExitArrow::Place() const {
    Placement out;
    // Panels, help screens and the map stop the game; the arrow waits for play.
    if (vm::Time::timeScale() <= 0) return out;
    const vm::Camera* camera = vm::Camera::main();
    const ExitPoint* exit = ExitToShow();
    if (!camera || !exit) return out;
    const vm::Vec4 view = camera->pixelRect();
    const vm::Vec2 low{view.x, view.y}, extent{view.z, view.w};
    const float inset = margin * Scale();
    const vm::Vec3 s =
        camera->WorldToScreenPoint(exit->transform().position() + vm::Vec3(0, aimHeight, 0));
    const vm::Vec2 at{s.x, s.y};
    // A point behind the camera projects mirrored through the middle. It can therefore land inside
    // the view without being visible, and its direction has to be turned round below.
    const bool inFront = s.z > 0;
    if (inFront && at.x >= low.x && at.x <= low.x + extent.x && at.y >= low.y &&
        at.y <= low.y + extent.y)
        return out;
    const vm::Vec2 middle = low + extent * 0.5f;
    vm::Vec2 d = (at - middle) * (inFront ? 1.0f : -1.0f);
    // An exit behind the camera can project right onto the middle. Normalizing a zero vector would
    // give NaN, so the arrow points up instead.
    if (glm::length(d) < 1e-4f) d = {0, 1};
    d = glm::normalize(d);
    // Run from the middle along the direction until the inset frame is met.
    const vm::Vec2 half = glm::max(extent * 0.5f - vm::Vec2(inset), vm::Vec2(1));
    // Distances along d to the frame's sides and to its top or bottom; the nearer one is where the
    // ray leaves. With half = (900, 500) and d = (0.6, 0.8) they are 1500 and 625, so the tip lies
    // 625 pixels out, on the top edge. The huge value means that side is never met.
    const float tx = std::abs(d.x) > 1e-5f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-5f ? half.y / std::abs(d.y) : 1e9f;
    out.shown = true;
    out.direction = d;
    float reach = std::min(tx, ty);
    out.tip = middle + d * reach;
    const float step = 4 * Scale();
    // Stops at the last step before the middle even if the whole line is covered, so the arrow may
    // then still overlap a control.
    while (reach > step && OnAControl(out)) {
        reach -= step;
        out.tip = middle + d * reach;
    }
    // A name without an entry in heroColors leaves the placement's default white; a negative one
    // turns huge in the cast and fails the same test.
    const auto hero = static_cast<size_t>(exit->heroName);
    if (hero < heroColors.size()) out.color = heroColors[hero];
    return out;
}

// Growing moves the tip forward, the base back and both wings outward. For a tip at (100, 100)
// pointing up, length 46 and grow 3, the corners are (100, 103), (68.48, 51) and (131.48, 51).
std::array<vm::Vec2, 3> ExitArrow::Corners(const Placement& at, float grow) const {
    const float length = size * Scale();
    const vm::Vec2 side{-at.direction.y, at.direction.x};
    const vm::Vec2 back = at.tip - at.direction * (length + grow);
    const float wing = length * 0.62f + grow;
    return {at.tip + at.direction * grow, back + side * wing, back - side * wing};
}

vm::Rect ExitArrow::ScreenBox(const Placement& at) const {
    const std::array<vm::Vec2, 3> c = Corners(at, EdgeWidth());
    return {glm::min(c[0], glm::min(c[1], c[2])), glm::max(c[0], glm::max(c[1], c[2]))};
}

void ExitArrow::Populate(vm::UiPainter& painter, const vm::Rect&) const {
    const Placement p = Place();
    if (!p.shown) return;
    auto arrow = [&](float grow, vm::Color color) {
        const std::array<vm::Vec2, 3> c = Corners(p, grow);
        painter.Triangle(c[0], c[1], c[2], color);
    };
    // A dark edge keeps the arrow readable over grass, sky and panels alike.
    arrow(EdgeWidth(), {0.05f, 0.05f, 0.08f, 0.6f * drawColor().a});
    // Both layers multiply in the graphic's own alpha, so they fade together. The coloured one
    // comes second, to cover the inside of the larger dark one.
    vm::Color c = p.color;
    c.a *= drawColor().a;
    arrow(0, c);
}
