#pragma once
#include "enemies/patrol_ai.h"
#include "platform/audio/audio_clip_ref.h"

/// A snowman's senses. It walks a straight line and turns about at an obstacle
/// ahead ("isTouchObstackle"); touched by anything on the alarm layer or hit by
/// a fireball, it wakes every snowman of the level at once ("isTouched"). A woken
/// snowman shows its mark and cries out, once.
class SnowmanAI : public PatrolAI {
  public:
    /// The mark over its head while it is awake (hidden until then).
    vm::Ref<vm::GameObject> alarmMark;
    vm::AudioClipRef alarmSound;
    /// How far ahead an obstacle makes the snowman turn about.
    float obstacleDistance = 1;

    void Alarm();
    bool IsAlarmed() const { return alarmed_; }
    void AttackedByWizard() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const vm::Collision& collision) override;

    static constexpr int kAlarmLayer = 13;
    static void Reflect(vm::FieldList<SnowmanAI>& f);

  private:
    void AlarmEveryone();
    bool ObstacleAhead() const;
    bool alarmed_ = false;
};
