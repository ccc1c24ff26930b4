#include "ui/exit_arrow.h"

#include <algorithm>
#include <cmath>

#include "core/exit_point.h"
#include "heroes/active_hero.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_painter.h"

VM_REGISTER_COMPONENT(ExitArrow, vm::Graphic)

namespace {

/// The exit of the controlled hero, or the first exit when none is its own.
ExitPoint* ExitToShow() {
    const std::vector<ExitPoint*> exits = vm::FindObjectsOfType<ExitPoint>();
    if (exits.empty()) return nullptr;
    if (const ActiveHero* active = vm::FindObjectOfType<ActiveHero>()) {
        for (ExitPoint* e : exits) {
            if (e->heroName == active->GetActiveHeroName()) return e;
        }
    }
    return exits.front();
}

}  // namespace

float ExitArrow::Scale() const {
    const vm::RectTransform* rect = rectTransform();
    const vm::Canvas* canvas = rect ? rect->canvas() : nullptr;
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
    const bool inFront = s.z > 0;
    if (inFront && at.x >= low.x && at.x <= low.x + extent.x && at.y >= low.y &&
        at.y <= low.y + extent.y)
        return out;
    const vm::Vec2 middle = low + extent * 0.5f;
    vm::Vec2 d = (at - middle) * (inFront ? 1.0f : -1.0f);
    if (glm::length(d) < 1e-4f) d = {0, 1};
    d = glm::normalize(d);
    // Run from the middle along the direction until the inset frame is met.
    const vm::Vec2 half = glm::max(extent * 0.5f - vm::Vec2(inset), vm::Vec2(1));
    const float tx = std::abs(d.x) > 1e-5f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-5f ? half.y / std::abs(d.y) : 1e9f;
    out.shown = true;
    out.direction = d;
    out.tip = middle + d * std::min(tx, ty);
    const auto hero = static_cast<size_t>(exit->heroName);
    if (hero < heroColors.size()) out.color = heroColors[hero];
    return out;
}

void ExitArrow::Populate(vm::UiPainter& painter, const vm::Rect&) const {
    const Placement p = Place();
    if (!p.shown) return;
    const float length = size * painter.scale();
    const vm::Vec2 side{-p.direction.y, p.direction.x};
    auto arrow = [&](float grow, vm::Color color) {
        const vm::Vec2 tip = p.tip + p.direction * grow;
        const vm::Vec2 back = p.tip - p.direction * (length + grow);
        const float wing = length * 0.62f + grow;
        painter.Triangle(tip, back + side * wing, back - side * wing, color);
    };
    // A dark edge keeps the arrow readable over grass, sky and panels alike.
    arrow(3 * painter.scale(), {0.05f, 0.05f, 0.08f, 0.6f * drawColor().a});
    vm::Color c = p.color;
    c.a *= drawColor().a;
    arrow(0, c);
}
