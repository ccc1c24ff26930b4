#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A text of a scene that reads its words from the text table, in the device's
/// language, when it is created.
class LocalizedText : public vm::Component {
  public:
    /// The key of the line in the text table.
    std::string key;

    void Awake() override;

    static void Reflect(vm::FieldList<LocalizedText>& f) { f.Add("key", &LocalizedText::key); }
};
