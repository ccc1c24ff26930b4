#pragma once
#include <optional>

#include "platform/input/input.h"

namespace vm::app {

/// The game's key for an SDL key code; nullopt for keys the game does not use.
std::optional<KeyCode> KeyFromSdl(int sdlKeycode);
/// The game's key for an SDL game-controller button.
std::optional<KeyCode> KeyFromPadButton(int sdlButton);

}  // namespace vm::app
