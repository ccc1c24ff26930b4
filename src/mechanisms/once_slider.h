#pragma once
#include "audio/sound_manager.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

/// A piece that slides once, for good, in a straight line to its open place: a
/// door opened by a question mark or a lock. It stops exactly there.
class OnceSlider : public vm::Component, public IMechanismState {
  public:
    float speed = 1;
    vm::Vec3 finalPoint{0};
    bool isMoving = false;

    void Awake() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<OnceSlider>& f);

  protected:
    /// The open place, from the place at creation.
    virtual vm::Vec3 OpenPoint(vm::Vec3 start) const = 0;
    /// Starts the slide, with a sound when `clip` is given.
    void Open(vm::AudioClipRef SoundManager::*clip);

  private:
    vm::Vec3 start_{0};
    vm::SequenceHandle travel_;
};
