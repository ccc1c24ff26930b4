/*
 * Draws colliders and navigation cells as coloured wire shapes for debugging. InstallDebugViews
 * registers one painter with the renderer, and the painter asks physics and navigation for their
 * shapes every time it runs, so nothing is stored here.
 */
#include "app/debug_views.h"

#include "platform/core/engine.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"

namespace vm::app {
namespace {

// The order of the tests decides: a trigger is yellow whatever body it has, and sleeping matters
// only for a body that is not kinematic, dark green asleep and bright green awake.
Color ShapeColor(const ColliderDebugShape& s) {
    if (s.isTrigger) return {1, 0.85f, 0.2f, 1};
    if (!s.hasBody) return {0.7f, 0.7f, 0.75f, 1};
    if (s.kinematic) return {0.35f, 0.6f, 1, 1};
    return s.sleeping ? Color{0.2f, 0.5f, 0.25f, 1} : Color{0.3f, 1, 0.4f, 1};
}

void DrawCollider(DebugDraw& draw, const ColliderDebugShape& s) {
    const Color color = ShapeColor(s);
    switch (s.kind) {
        case ColliderKind::Box:
            draw.WireBox(s.center, s.rotation, s.size, color);
            break;
        case ColliderKind::Sphere:
            draw.WireSphere(s.center, s.radius, color);
            break;
        case ColliderKind::Capsule: {
            // The drawing stands along y; lay it along the capsule's own axis.
            const Quat toAxis = s.direction == 0   ? EulerToQuat({0, 0, 90})
                                : s.direction == 2 ? EulerToQuat({90, 0, 0})
                                                   : Quat(1, 0, 0, 0);
            draw.WireCapsule(s.center, s.rotation * toAxis, s.radius, s.height, color);
            break;
        }
    }
}

// A carved cell is drawn red even if it is also walkable; a cell that is neither is left out.
void DrawCell(DebugDraw& draw, const NavCellDebug& cell) {
    if (!cell.walkable && !cell.carved) return;
    const Color color = cell.carved ? Color{1, 0.3f, 0.3f, 1} : Color{0.3f, 0.9f, 1, 0.6f};
    // This is half a side: a cell of size 1 gets a square 0.84 wide, which leaves 0.16 between
    // neighbours.
    const float h = cell.size * 0.42f;  // a small gap shows the cells apart
    const Vec3 c = cell.center + Vec3(0, 0.03f, 0);
    const Vec3 corners[4] = {c + Vec3(-h, 0, -h), c + Vec3(h, 0, -h), c + Vec3(h, 0, h),
                             c + Vec3(-h, 0, h)};
    // The modulo joins the last corner back to the first.
    for (int i = 0; i < 4; ++i) draw.Line(corners[i], corners[(i + 1) % 4], color);
}

}  // namespace

void InstallDebugViews(Engine& engine) {
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    if (!render) return;
    Engine* e = &engine;
    // The painter keeps a pointer to the engine, which must therefore outlive it. The systems are
    // looked up on each call, so a missing one is skipped.
    render->AddDebugPainter([e](DebugDraw& draw) {
        if (auto* physics = e->GetSystem<PhysicsSystem>()) {
            for (const ColliderDebugShape& s : physics->DebugShapes()) DrawCollider(draw, s);
        }
        if (auto* nav = e->GetSystem<NavSystem>()) {
            for (const NavCellDebug& cell : nav->DebugCells()) DrawCell(draw, cell);
        }
    });
}

}  // namespace vm::app
