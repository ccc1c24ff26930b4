/*
 * Shows or hides its whole game object on a tile's press and release; isTurningOn picks which of
 * the two calls activates it.
 */
#include "mechanisms/tile_connected_off_object.h"

#include "platform/core/game_object.h"

VM_REGISTER_COMPONENT(TileConnectedOffObject, vm::Component)

void TileConnectedOffObject::HeroOnButton() {
    gameObject().SetActive(isTurningOn);
}

void TileConnectedOffObject::HeroNotOnButton() {
    gameObject().SetActive(!isTurningOn);
}

nlohmann::json TileConnectedOffObject::MechanismState() const {
    return {{"shown", gameObject().activeSelf()}};
}
