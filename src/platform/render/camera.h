#pragma once
// Cameras see the world through a viewport rectangle of the screen. Screen points
// are pixels with the origin at the bottom-left corner, like touches and the mouse.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "platform/render/ray.h"

namespace vm {

template <class T>
class FieldList;

enum class CameraProjection { Perspective, Orthographic };
enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
  public:
    CameraProjection projection = CameraProjection::Perspective;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    /// Half the vertical extent in metres (orthographic).
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 300;
    /// The part of the screen drawn into, as shares of its width and height.
    Vec2 viewportPosition{0, 0};
    Vec2 viewportSize{1, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    /// The clear colour; the scene's theme replaces it on cameras that keep the default.
    Color backgroundColor{0.55f, 0.7f, 0.85f, 1};
    /// Cameras draw from low to high depth; the highest one is drawn last.
    float depth = 0;
    /// Layers this camera draws.
    LayerMask cullingMask = LayerMask::Everything();

    static void Reflect(FieldList<Camera>& f);

    /// The viewport in screen pixels: x, y (bottom-left), width, height.
    Vec4 pixelRect() const;
    /// Width over height of the viewport.
    float aspect() const;
    /// World to the camera's frame (+z ahead, +y up).
    Mat4 viewMatrix() const;
    /// The camera frame to GL clip space; the one place where the left-handed
    /// world meets GL's conventions.
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    /// The ray from the near plane through a screen pixel (z is ignored).
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    Ray ScreenPointToRay(Vec2 screenPoint) const { return ScreenPointToRay(Vec3(screenPoint, 0)); }
    /// Screen pixels of a world point; z is its distance in front of the camera
    /// (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point `screen.z` metres in front of the camera under a screen pixel.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Viewport shares (0..1 inside) of a world point; z as in WorldToScreenPoint.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// Whether world bounds touch this camera's view volume.
    bool CanSee(const Bounds& worldBounds) const;
    /// CanSee for a view-projection matrix worked out once for many boxes.
    static bool BoxInView(const Mat4& viewProjection, const Bounds& box);

    /// The enabled camera tagged "MainCamera", else the first enabled one; null if none.
    static Camera* main();
    /// Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vm

VM_ENUM_NAMES(vm::CameraProjection, "Perspective", "Orthographic")
VM_ENUM_NAMES(vm::CameraClear, "SolidColor", "DepthOnly", "Nothing")
