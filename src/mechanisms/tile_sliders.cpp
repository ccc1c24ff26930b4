/*
 * Registers two components under TileSlider, the base that does their sliding.
 */
#include "mechanisms/sliding_tile_door.h"
#include "mechanisms/tile_connected_horizontal_bridge.h"

VM_REGISTER_COMPONENT(SlidingTileDoor, TileSlider)
VM_REGISTER_COMPONENT(TileConnectedHorizontalBridge, TileSlider)
