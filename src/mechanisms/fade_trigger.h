#pragma once
#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "ui/hero_switch_listeners.h"

namespace vm {
class MeshRenderer;
}

/// The see-through volume between the camera and the controlled hero: scenery
/// inside it is drawn with the fade material, so a tree or wall never hides the
/// hero, and gets its own look back once the volume has moved past it.
class FadeTrigger : public vm::Component, public IHeroFadingFollower, public IMechanismState {
  public:
    vm::Ref<vm::GameObject> mainCamera;
    vm::Material fadeMaterial;
    vm::Vec3 offsetVector{0};
    vm::Ref<vm::GameObject> activeHero;

    /// Lays the volume along the line of sight from the camera to Nora; the
    /// camera calls it on its first frame.
    void SetPosition();
    void ChangeHero(vm::GameObject* newHero) override;
    /// Objects drawn faded now.
    size_t fadedCount() const { return faded_.size(); }
    bool IsFaded(const vm::GameObject& object) const;

    void Update() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;
    void OnDisable() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<FadeTrigger>& f);

  private:
    /// One faded object, kept until its last collider leaves.
    struct Faded {
        vm::Ref<vm::GameObject> object;
        const vm::GameObject* identity;
        int colliders;
        std::vector<const vm::MeshRenderer*> renderers;
    };
    /// A renderer's own look while it is faded. A renderer may be faded through
    /// two objects (a wall and the collider of one of its stones): it gets its
    /// look back when neither holds it any more.
    struct Look {
        vm::Ref<vm::MeshRenderer> renderer;
        const vm::MeshRenderer* identity;
        vm::Material material;
        int holders;
    };
    std::vector<Faded> faded_;
    std::vector<Look> looks_;

    vm::GameObject* Camera() const;
    void Fade(vm::GameObject& object);
    void Restore(const Faded& faded);
};
