#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The closing words of the game on the final victory panel. The scene holds
/// the Russian text; other languages get the English one.
class VictoryText : public vm::Component {
  public:
    static const char* const kEnglishText;

    void Start() override;

    static void Reflect(vm::FieldList<VictoryText>&) {}
};
