#include "heroes/alienor_the_messenger.h"

VM_REGISTER_COMPONENT(AlienorTheMessenger, Hero)

void AlienorTheMessenger::Awake() {
    Hero::Awake();
    initialSpeed = kInitialSpeed;
    secondActionReloadTime = kSecondActionReloadTime;
    accelerationTime = kAccelerationTime;
}
