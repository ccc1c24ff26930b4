/*
 * Adds up frame time and spawns a copy whenever the interval is reached.
 */
#include "mechanisms/instantiation_point.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(InstantiationPoint, vm::Component)

void InstantiationPoint::Update() {
    timer += vm::Time::deltaTime();
    if (timer < instantiationTime) return;
    // The excess is dropped: with an interval of 3, a timer at 3.2 restarts from 0, not 0.2.
    timer = 0;
    if (objectPrefab) vm::Instantiate(objectPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
}
