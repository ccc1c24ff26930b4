/*
 * Tints the panel in the active hero's colour and passes on which track was chosen. Start paints
 * the first tint itself and then follows heroChanged; a click arrives as a name, is matched to an
 * UpgradeType and goes out through upgradeClicked.
 */
#include "progress/upgrade_panel.h"

#include <cctype>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/ui/image.h"
#include "progress/panel_sound.h"
#include "ui/active_hero_trigger.h"

VM_REGISTER_COMPONENT(UpgradePanel, vm::Component)

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<UpgradeType> TypeNamed(const std::string& name) {
    for (UpgradeType t : {UpgradeType::Health, UpgradeType::Energy, UpgradeType::Action}) {
        if (Lower(EnumName(t)) == Lower(name)) return t;
    }
    return std::nullopt;
}
}  // namespace

void UpgradePanel::Start() {
    ChangePanelColor(HeroName::AlieonorTheMessenger);
    if (ActiveHeroTrigger* t = vm::FindObjectOfType<ActiveHeroTrigger>())
        t->heroChanged.AddListener(this, &UpgradePanel::ChangePanelColor);
}

void UpgradePanel::ChangePanelColor(HeroName heroName) {
    const vm::Color tint = heroName == HeroName::PiereTheBlacksmith ? piereColor
                           : heroName == HeroName::LambertTheWizard ? lambertColor
                                                                    : alieonorColor;
    for (vm::Image* image : gameObject().GetComponentsInChildren<vm::Image>(true)) {
        // The tag is how an image under the panel opts out of the tint; without it, every child
        // picture would be recoloured.
        if (image->gameObject().tag() != "NotChangeableColor") image->color = tint;
    }
}

void UpgradePanel::UpgradeButtonClicked(const std::string& typeString) {
    PanelSound::Play();
    const std::optional<UpgradeType> type = TypeNamed(typeString);
    // An unknown name has already played the sound but goes no further: no event and no panel.
    if (!type) return;
    // The event goes out before the panel is switched on.
    upgradeClicked.Invoke(*type);
    if (vm::GameObject* panel = informationalPanel.Get()) panel->SetActive(true);
}
