#pragma once
#include <string>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/ui/sprite.h"

namespace vm {
class Button;
class Image;
class Text;
}  // namespace vm

/// The help screens of a scene: two illustrated lines that explain a mechanism
/// the first time it matters. A help screen stops the game's time while open and
/// can be switched off for good, per help type, in the preferences.
class HelpManager : public vm::Component {
  public:
    static constexpr vm::Singleton<HelpManager> Instance{};

    vm::Ref<vm::GameObject> helpPanel;
    vm::Ref<vm::GameObject> helpAcceptancePanel;
    vm::Ref<vm::Text> firstText;
    vm::Ref<vm::Image> firstImage;
    vm::Ref<vm::Text> secondText;
    vm::Ref<vm::Image> secondImage;

    vm::Sprite fistHelpSprite1st, fistHelpSprite2nd;
    vm::Sprite energySprite1st, energySprite2nd;
    vm::Sprite accelerationSprite1st, accelerationSprite2nd;
    vm::Sprite piereSprite1st, piereSprite2nd;
    vm::Sprite handSprite1st, handSprite2nd;
    vm::Sprite lambertSprite1st, lambertSprite2nd;
    vm::Sprite questionSprite1st, questionSprite2nd;
    vm::Sprite weightTileSprite1st, weightTileSprite2nd;
    vm::Sprite ghostSprite1st, ghostSprite2nd;
    vm::Sprite poisonSprite1st, poisonSprite2nd;
    vm::Sprite cannonSprite1st, cannonSprite2nd;
    vm::Sprite jewelSprite1st, jewelSprite2nd;
    vm::Sprite mapSprite1st, mapSprite2nd;
    vm::Sprite shopSprite1st, shopSprite2nd;
    vm::Sprite upgradeSprite1st, upgradeSprite2nd;

    HelpType currentHelpType = HelpType::FirstHelp;
    /// Where the lines of every help type live, in both languages.
    std::string helpTexts = "Settings/Texts";
    /// The help screen's close button, its switch-off button and the
    /// confirmation's button; each optional.
    vm::Ref<vm::Button> closeButton;
    vm::Ref<vm::Button> switchOffButton;
    vm::Ref<vm::Button> acceptButton;

    /// Shows the help of `type` and stops time, unless that help is switched off.
    void OpenHelpPanel(HelpType type);
    /// Fills both lines (in the device's language) and both pictures of `type`.
    void SetText(HelpType type);
    /// Plays the panel sound, restarts time and hides the help and its confirmation.
    void CloseHelpPanel();
    /// Asks whether the current help should be switched off for good.
    void OpenAcceptancePanel();
    /// Switches the current help off for good, then closes it.
    void DontShowAndClosePanel();

    bool IsOpen() const;
    /// The first and second picture of a help type.
    const vm::Sprite& FirstSprite(HelpType type) const;
    const vm::Sprite& SecondSprite(HelpType type) const;
    /// The help a scene opens on its first frame: by level number in a level,
    /// by scene name elsewhere. False when that scene opens none.
    static bool AutomaticHelp(int level, std::string_view sceneName, HelpType& out);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<HelpManager>& f);

  private:
    /// The two sprite fields of each help type, in help type order.
    std::pair<const vm::Sprite*, const vm::Sprite*> Sprites(HelpType type) const;
};
