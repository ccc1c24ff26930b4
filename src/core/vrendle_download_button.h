#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/storage/platform_info.h"

/// The promotion panel's download button: opens the promoted game's store page
/// on phones. The addresses are settings ("Settings/Promotion"); on other
/// platforms, or with no address set, the button does nothing.
class VrendleDownloadButton : public vm::Component {
  public:
    /// The store address for a platform, from the settings; empty off Android and iOS.
    static std::string StoreUrlFor(vm::RuntimePlatform platform);
    void Download() const;

    void Awake() override;

    static void Reflect(vm::FieldList<VrendleDownloadButton>&) {}
};
