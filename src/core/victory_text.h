#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The closing words of the game on the final victory panel. The scene holds
/// the Russian text; other languages get the English one from the text table.
class VictoryText : public vm::Component {
  public:
    /// The key of the closing words in the text table.
    static constexpr const char* kTextKey = "Victory";

    void Start() override;

    static void Reflect(vm::FieldList<VictoryText>&) {}
};
