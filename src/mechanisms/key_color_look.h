#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// Shows the look of a key's, lock's, jewel's or rim's colour: of its children,
/// the one named after the colour stays and the others go. Each colour has its
/// own shape too (a yellow ring, a purple square, an orange triangle; a round
/// orange, a square purple and a pointed green jewel), so a player who cannot
/// tell the colours apart still sees which key fits which lock.
class KeyColorLook : public vm::Component {
  public:
    void Awake() override;
};
