#pragma once
#include <limits>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Whether a query sees trigger volumes; Default follows the project setting.
enum class QueryTriggers { Default, Ignore, Collide };

/// Where a ray met a collider. Pointers are valid until objects change; keep a Ref
/// to hold on to anything.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

/// Game code's view of the current engine's physics world. Queries see the world
/// as the transforms stand now (moved objects are synced first).
class Physics {
  public:
    /// The nearest hit along `direction` within `maxDistance`.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfiniteDistance,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Default);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Default);
    /// Every collider the ray meets, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = kInfiniteDistance,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggers triggers = QueryTriggers::Default);
    /// The colliders touching or inside the sphere, in the order they joined the world.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Default);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace vm
