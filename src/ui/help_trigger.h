#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// Shows a help screen when the level object it sits on goes away: whatever
/// collects, uses up or removes the object explains what just happened.
/// Objects torn down by a scene change or at shutdown show nothing.
class HelpTrigger : public vm::Component {
  public:
    HelpType type = HelpType::FirstHelp;

    void OnDestroy() override;

    /// Configured as "helpType": in templates and scenes "type" names the component's class.
    static void Reflect(vm::FieldList<HelpTrigger>& f) { f.Add("helpType", &HelpTrigger::type); }
};
