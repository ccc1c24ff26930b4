#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// Marks a portrait's health bar, to tell it from the energy bar.
class HeroHealthBar : public vm::Component {};
