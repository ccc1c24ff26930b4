/*
 * Opens a store page when the button beside it is clicked. Download() asks StoreUrlFor() for the
 * running platform's address, which ReadUrl() takes from the settings; an empty string means
 * "nothing to open" all the way through. The address is looked up on each click and not kept here.
 */
#include "core/vrendle_download_button.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(VrendleDownloadButton, vm::Component)

namespace {
constexpr const char* kSettings = "Settings/Promotion";

std::string ReadUrl(const char* key) {
    const auto settings = vm::Engine::Current().resources().LoadJson(kSettings);
    // An absent file or key gives an empty address with no report from here; only a value of the
    // wrong kind is logged below.
    if (!settings || !settings->is_object() || !settings->contains(key)) return "";
    const nlohmann::json& value = (*settings)[key];
    if (!value.is_string()) {
        vm::Log::Content("assets/Settings/Promotion.json", vm::Concat("/", key),
                         "a store address as a string");
        return "";
    }
    return value.get<std::string>();
}
}  // namespace

void VrendleDownloadButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Download(); });
}

std::string VrendleDownloadButton::StoreUrlFor(vm::RuntimePlatform platform) {
    switch (platform) {
        case vm::RuntimePlatform::Android:
            return ReadUrl("androidStoreUrl");
        case vm::RuntimePlatform::IPhonePlayer:
            return ReadUrl("iosStoreUrl");
        case vm::RuntimePlatform::Desktop:
            return "";
    }
    return "";
}

void VrendleDownloadButton::Download() const {
    const std::string url = StoreUrlFor(vm::Application::platform());
    if (!url.empty()) vm::Application::OpenURL(url);
}
