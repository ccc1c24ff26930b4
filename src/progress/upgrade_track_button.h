#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

/// One of the three track buttons: opens the details of its track.
class UpgradeTrackButton : public vm::Component {
  public:
    /// "Health", "Energy" or "Action".
    std::string typeString = "Health";

    void Awake() override;

    static void Reflect(vm::FieldList<UpgradeTrackButton>& f) {
        f.Add("typeString", &UpgradeTrackButton::typeString);
    }
};
