/*
 * Keeps a separate blot object on the ground below its owner. Start creates it from the prefab and
 * remembers its alpha, then Place casts a ray down after each frame's updates and sets the blot's
 * position, size and alpha. As the blot is no child, enabling, disabling and destroying the owner
 * must be passed on to it by hand.
 */
#include "platform/render/contact_shadow.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

namespace vm {
namespace {

// The ray starts a little above the object's feet so a foot sunk into the
// ground still finds the surface under it.
constexpr float kRayStart = 0.5f;

}  // namespace

void ContactShadow::Reflect(FieldList<ContactShadow>& f) {
    f.Add("shadowPrefab", &ContactShadow::shadowPrefab);
    f.Add("groundMask", &ContactShadow::groundMask);
    f.Add("size", &ContactShadow::size);
    f.Add("fadeHeight", &ContactShadow::fadeHeight);
    f.Add("lift", &ContactShadow::lift);
}

void ContactShadow::Start() {
    if (!shadowPrefab) return;
    GameObject* blot = Instantiate(shadowPrefab, transform().position(), Quat(1, 0, 0, 0));
    if (!blot) return;
    shadow_.Reset(blot);
    // The prefab's own alpha is saved as the full strength; Place scales from it each time, so
    // fading does not build up.
    if (auto* r = blot->GetComponentInChildren<MeshRenderer>()) baseAlpha_ = r->material.color.a;
    Place();
}

void ContactShadow::OnEnable() {
    if (GameObject* blot = shadow_.Get()) blot->SetActive(true);
}

void ContactShadow::OnDisable() {
    if (GameObject* blot = shadow_.Get()) blot->SetActive(false);
}

void ContactShadow::OnDestroy() {
    if (GameObject* blot = shadow_.Get()) Destroy(blot);
}

void ContactShadow::LateUpdate() {
    Place();
}

void ContactShadow::Place() {
    GameObject* blot = shadow_.Get();
    if (!blot) return;
    const Vec3 feet = transform().position();
    RaycastHit hit;
    const float reach = fadeHeight + kRayStart;
    const bool onGround = Physics::Raycast(feet + Vec3(0, kRayStart, 0), Vec3(0, -1, 0), hit, reach,
                                           groundMask, QueryTriggers::Ignore);
    // The ray's head start is taken off again, and ground above the feet counts as height 0.
    const float height = onGround ? std::max(0.0f, hit.distance - kRayStart) : fadeHeight;
    // With fadeHeight 6, a hit at distance 3.5 means height 3 and closeness 0.5; the blot is then
    // 0.775 of its size wide.
    const float closeness = 1 - std::min(height / std::max(fadeHeight, 0.01f), 1.0f);
    auto* renderer = blot->GetComponentInChildren<MeshRenderer>();
    if (renderer) {
        renderer->SetEnabled(onGround && closeness > 0);
        renderer->material.color.a = baseAlpha_ * closeness;
    }
    // Without a hit there is no point to place the blot at, and its renderer is already off.
    if (!onGround) return;
    // A higher jump casts a smaller, fainter blot.
    const float width = size * (0.55f + 0.45f * closeness);
    blot->transform().SetPositionAndRotation(hit.point + Vec3(0, lift, 0), Quat(1, 0, 0, 0));
    blot->transform().SetLocalScale({width, 1, width});
}

VM_REGISTER_COMPONENT(ContactShadow, Component)

}  // namespace vm
