#pragma once
#include "mechanisms/hero_contacts.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "mechanisms/linked.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

/// A stone plate set into the floor. It sinks under the first hero who steps on
/// and tells the object it drives; it rises when the last hero has left and tells
/// it again. Each hero counts once, however many colliders it stands on it with,
/// and the object hears of changes only, so a second hero joining changes nothing.
class TileButtonSimple : public vm::Component, public IMechanismState {
  public:
    // ---- configuration
    Linked<ITileConnected> tileConnectedObject;

    // ---- state
    float topY = 0.03f;
    float bottomY = -0.32f;
    bool isMoving = false;
    vm::Vec3 direction{0};
    float massOnTile = 0;
    float speed = 0.2f;
    vm::Ref<ITileConnected> tileConnected;

    bool pressed() const { return heroes_.count() > 0; }
    size_t heroesOnTile() const { return heroes_.count(); }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnCollisionExit(const vm::Collision& collision) override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<TileButtonSimple>& f);

  private:
    void TravelTo(float height);
    /// A hero has stepped on; the first one sinks the plate.
    void Arrived();
    /// A hero has stepped off; the last one lets the plate rise.
    void Release();
    HeroContacts heroes_;
};
