#pragma once
#include "platform/core/field_codec.h"

/// What fills a river bed. Every kind drowns or burns a hero; they differ in look
/// and in the sound of the death.
enum class FluidType { River = 0, Swamp = 1, Lava = 2 };

VM_ENUM_NAMES(FluidType, "River", "Swamp", "Lava")
