/*
 * Maps points between the world, the viewport and the screen, and tells which boxes and cameras
 * matter for drawing. Everything spatial rests on pixelRect and viewProjectionMatrix, worked out
 * anew on each call, so a changed field or moved transform counts at once. The camera lists come
 * from the render system, which is told whenever a camera is enabled or disabled.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace vm {

void Camera::Reflect(FieldList<Camera>& f) {
    f.Add("projection", &Camera::projection);
    f.Add("fieldOfView", &Camera::fieldOfView);
    f.Add("orthographicSize", &Camera::orthographicSize);
    f.Add("nearClipPlane", &Camera::nearClipPlane);
    f.Add("farClipPlane", &Camera::farClipPlane);
    f.Add("viewportPosition", &Camera::viewportPosition);
    f.Add("viewportSize", &Camera::viewportSize);
    f.Add("clearFlags", &Camera::clearFlags);
    f.Add("backgroundColor", &Camera::backgroundColor);
    f.Add("depth", &Camera::depth);
    f.Add("cullingMask", &Camera::cullingMask);
}

Vec4 Camera::pixelRect() const {
    const Vec2 screen = Engine::Current().input().screenSize;
    return {viewportPosition.x * screen.x, viewportPosition.y * screen.y, viewportSize.x * screen.x,
            viewportSize.y * screen.y};
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    // A viewport without height gets a square aspect instead of a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The scale is fixed at 1, so a scaled camera object does not stretch the view.
    return glm::inverse(TRS(t.position(), t.rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (projection == CameraProjection::Orthographic) {
        // The size is half the height: 5 at an aspect of 2 shows 10 metres by 20. Both branches
        // map depth to -1..1, near to far, which ScreenPointToRay and BoxInView count on.
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    const Vec4 r = pixelRect();
    // Pixels become clip coordinates from -1 to 1 within the viewport: x = 600 in one 800 wide
    // that starts at 0 gives 0.5.
    const float nx = (screenPoint.x - r.x) / r.z * 2 - 1;
    const float ny = (screenPoint.y - r.y) / r.w * 2 - 1;
    const Mat4 inv = glm::inverse(viewProjectionMatrix());
    Vec4 nearPoint = inv * Vec4(nx, ny, -1, 1);
    Vec4 farPoint = inv * Vec4(nx, ny, 1, 1);
    // The inverse projection leaves a w other than 1 in perspective, so both points must be
    // divided before they are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), SafeNormalize(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1);
    // Depth is measured along the view axis because clip.w stays 1 in an orthographic view.
    const float depthAhead = glm::dot(world - transform().position(), transform().forward());
    // In perspective a point level with the camera has no place on the screen; it answers the
    // centre. Points behind the camera come out mirrored, so callers should look at z first.
    if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, depthAhead};
    return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, depthAhead};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Ray ray = ScreenPointToRay(screen);
    // The ray's length along the view axis grows with its slant from the axis.
    const Vec3 forward = transform().forward();
    const float along = glm::dot(ray.direction, forward);
    // The ray starts on the near plane, so that depth comes off first. With near at 0.3, z = 10
    // and along = 0.8, the point lies 9.7 / 0.8 = 12.125 along the ray.
    const float fromNear = screen.z - glm::dot(ray.origin - transform().position(), forward);
    return ray.origin + ray.direction * (along > 1e-6f ? fromNear / along : fromNear);
}

bool Camera::CanSee(const Bounds& b) const {
    return BoxInView(viewProjectionMatrix(), b);
}

bool Camera::BoxInView(const Mat4& m, const Bounds& b) {
    // A box is out of view when all its corners lie beyond one clip plane.
    std::array<int, 6> outside{};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose min or max per axis: 5 takes max x, min y and max z.
        const Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                     (i & 4) ? b.max.z : b.min.z};
        const Vec4 p = m * Vec4(c, 1);
        // Comparing with w instead of dividing by it keeps the test valid for corners behind the
        // camera.
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    return std::none_of(outside.begin(), outside.end(), [](int n) { return n == 8; });
}

namespace {

RenderSystem* System() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<RenderSystem>() : nullptr;
}

// In creation order; without a render system (a build without one) by a scan.
std::vector<Camera*> EnabledCameras() {
    if (RenderSystem* system = System()) return system->cameras();
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->enabled()) cameras.push_back(c);
    }
    return cameras;
}

}  // namespace

void Camera::OnEnable() {
    if (RenderSystem* system = System()) system->OnCamerasChanged();
}

void Camera::OnDisable() {
    if (RenderSystem* system = System()) system->OnCamerasChanged();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = EnabledCameras();
    // The sort is stable so that cameras of equal depth stay in creation order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    // Depth plays no part here: the first tagged camera wins, and the first untagged one is kept
    // as the fallback.
    for (Camera* c : EnabledCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

VM_REGISTER_COMPONENT(Camera, Component)

}  // namespace vm
