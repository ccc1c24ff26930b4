#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The label of the help screens' switch-off: the scene holds the Russian words,
/// other languages get the English line of the text table.
class DontShowText : public vm::Component {
  public:
    /// The text table with the label (key "DontShow").
    std::string helpTexts = "Settings/Texts";

    void Awake() override;

    static void Reflect(vm::FieldList<DontShowText>& f) {
        f.Add("helpTexts", &DontShowText::helpTexts);
    }
};
