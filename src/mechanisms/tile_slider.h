#pragma once
#include "audio/sound_manager.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

/// A piece that slides in a straight line to its open place while any of its
/// tiles is held, and back (when it returns) once every tile is left: a sliding
/// door, a bridge that slides out. It counts the tiles that hold it.
class TileSlider : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    float speed = 1;
    bool isReturningDoor = true;
    int heroesOnButtons = 0;
    vm::Vec3 finalPoint{0};
    vm::Vec3 initialPoint{0};
    bool isMoving = false;
    vm::SequenceHandle travelSequence;

    void Awake() override;
    void HeroOnButton() override;
    void HeroNotOnButton() override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<TileSlider>& f);

  protected:
    /// The open place, from the place at creation.
    virtual vm::Vec3 OpenPoint(vm::Vec3 start) const = 0;
    /// The clip played when it starts to open or to close.
    virtual vm::AudioClipRef SoundManager::*Sound() const = 0;

  private:
    void TravelTo(vm::Vec3 destination);
};
