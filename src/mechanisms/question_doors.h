#pragma once
// The doors that slide open once: by a question mark of their colour, or by their lock.

#include "mechanisms/i_lock_connected.h"
#include "mechanisms/once_slider.h"
#include "mechanisms/question_driven.h"

/// Slides to the height `finalPointCoordY`, or along x to that x when
/// `isHorizontalDirectionX` is set.
class SlidingQuestionDoor : public OnceSlider, public QuestionDriven {
  public:
    float finalPointCoordY = 3;
    bool isHorizontalDirectionX = false;
    static void Reflect(vm::FieldList<SlidingQuestionDoor>& f);

  protected:
    vm::Vec3 OpenPoint(vm::Vec3 p) const override;
    void OnQuestionTaken() override { Open(&SoundManager::upDownDoorSound); }
};

/// A block or platform that moves to the height `finalPointCoordY`.
class UpDownMovingObject : public OnceSlider, public QuestionDriven {
  public:
    float finalPointCoordY = 3;
    static void Reflect(vm::FieldList<UpDownMovingObject>& f);

  protected:
    vm::Vec3 OpenPoint(vm::Vec3 p) const override { return {p.x, finalPointCoordY, p.z}; }
    void OnQuestionTaken() override { Open(&SoundManager::upDownDoorSound); }
};

/// A door its lock opens, rising to `finalPointCoordY`; the lock and key make the sound.
class SlidingLockDoor : public OnceSlider, public ILockConnected {
  public:
    float finalPointCoordY = 3;
    void Unlocked() override { Open(nullptr); }
    static void Reflect(vm::FieldList<SlidingLockDoor>& f);

  protected:
    vm::Vec3 OpenPoint(vm::Vec3 p) const override { return {p.x, finalPointCoordY, p.z}; }
};
