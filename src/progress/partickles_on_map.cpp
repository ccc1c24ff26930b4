/*
 * Registers ParticklesOnMap as a component type; its methods are inline in the header.
 */
#include "progress/partickles_on_map.h"

VM_REGISTER_COMPONENT(ParticklesOnMap, vm::Component)
