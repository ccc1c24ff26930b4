#include "heroes/hero.h"

VM_REGISTER_COMPONENT(Hero, vm::Component)
