#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The label of the help screens' switch-off: the scene holds the Russian words,
/// other languages get the English line from the help texts.
class DontShowText : public vm::Component {
  public:
    /// The resource with the English label (under "dontShow" / "en").
    std::string helpTexts = "Settings/HelpTexts";

    void Awake() override;

    static void Reflect(vm::FieldList<DontShowText>& f) {
        f.Add("helpTexts", &DontShowText::helpTexts);
    }
};
