/*
 * Drives three independent motions that share no state: a spin about chosen axes, a steady turn
 * about x, and a turn combined with a vertical bob. The first advances in Update, the other two in
 * FixedUpdate. Each scales its speed by the elapsed time, so speeds are per second. The bob also
 * needs Awake to set its limits before the first step.
 */
#include "mechanisms/self_rotations.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(AutoRotate, vm::Component)
VM_REGISTER_COMPONENT(SimpleRotation, vm::Component)
VM_REGISTER_COMPONENT(RotateAndVertMove, vm::Component)

void AutoRotate::Reflect(vm::FieldList<AutoRotate>& f) {
    f.Add("m_Speed", &AutoRotate::m_Speed);
    f.Add("isRotateX", &AutoRotate::isRotateX);
    f.Add("isRotateY", &AutoRotate::isRotateY);
    f.Add("isRotateZ", &AutoRotate::isRotateZ);
}

void AutoRotate::Update() {
    // At m_Speed 10 and a frame of 0.02 s this is 0.2 degrees.
    const float turn = m_Speed * vm::Time::deltaTime();
    if (isRotateX) transform().Rotate({turn, 0, 0});
    // Each turn is applied on top of the one before, so the order matters once two or more axes
    // are chosen.
    if (isRotateY) transform().Rotate({0, turn, 0});
    if (isRotateZ) transform().Rotate({0, 0, turn});
}

void SimpleRotation::Reflect(vm::FieldList<SimpleRotation>& f) {
    f.Add("speed", &SimpleRotation::speed);
}

void SimpleRotation::FixedUpdate() {
    transform().Rotate({speed * vm::Time::deltaTime(), 0, 0});
}

void RotateAndVertMove::Reflect(vm::FieldList<RotateAndVertMove>& f) {
    f.Add("rotationSpeed", &RotateAndVertMove::rotationSpeed);
    f.Add("verticalSpeed", &RotateAndVertMove::verticalSpeed);
    f.Add("offset", &RotateAndVertMove::offset);
    f.Add("upperLimit", &RotateAndVertMove::upperLimit);
    f.Add("bottomLimit", &RotateAndVertMove::bottomLimit);
    f.Add("currentLimit", &RotateAndVertMove::currentLimit);
}

void RotateAndVertMove::Awake() {
    const vm::Vec3 start = transform().localPosition();
    // The limits are worked out here from offset, whatever was loaded for them. A start height of
    // 2 with offset 0.5 gives 1.5 and 2.5, and the first move goes up. They are local, so the bob
    // follows a moving parent.
    bottomLimit = start - vm::Vec3{0, offset, 0};
    upperLimit = start + vm::Vec3{0, offset, 0};
    currentLimit = upperLimit;
}

void RotateAndVertMove::FixedUpdate() {
    const float dt = vm::Time::deltaTime();
    vm::Transform& t = transform();
    t.Rotate({rotationSpeed * dt, 0, 0});
    const vm::Vec3 next = vm::MoveTowards(t.localPosition(), currentLimit, verticalSpeed * dt);
    t.SetLocalPosition(next);
    // The direction turns only on exact arrival, so MoveTowards must land on the limit and not
    // stop just short of it. With offset 0 both limits coincide and the object turns in place.
    if (next == currentLimit) currentLimit = currentLimit == upperLimit ? bottomLimit : upperLimit;
}
