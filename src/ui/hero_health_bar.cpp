/*
 * Registers a component with no members of its own; only its type matters.
 */
#include "ui/hero_health_bar.h"

VM_REGISTER_COMPONENT(HeroHealthBar, vm::Component)
