#pragma once
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/scene/template_library.h"

namespace vm {

class GameObject;
template <class T>
class FieldList;

/// A soft round shadow on the ground right under its object, so a player can
/// tell where a jumping hero will come down and how high it is. The blot is a
/// scene object of its own (not a child) so it neither bobs with the body's
/// poses nor turns with it; it shrinks and fades as the object rises.
class ContactShadow : public Component {
  public:
    /// The blot: a flat shape with a soft edge, one metre across at scale 1.
    Prefab shadowPrefab;
    /// Surfaces the shadow falls on.
    LayerMask groundMask = LayerMask::Only(9);
    /// Width of the blot on the ground under a standing object, in metres.
    float size = 0.9f;
    /// Above this height over the ground the shadow has faded out.
    float fadeHeight = 6;
    /// Lifts the blot off the ground so it never flickers into it.
    float lift = 0.03f;

    static void Reflect(FieldList<ContactShadow>& f);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// The blot in the scene, empty before the first frame.
    GameObject* shadow() const { return shadow_.Get(); }

  private:
    void Place();
    Ref<GameObject> shadow_;
    float baseAlpha_ = 1;
};

}  // namespace vm
