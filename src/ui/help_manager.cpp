/*
 * Shows illustrated help screens that stop the game until the player closes them. A request comes
 * from a hero's event or from the choice Start makes for the current level or scene; OpenHelpPanel
 * drops it if that help was switched off, otherwise fills in texts and pictures and sets the time
 * scale to 0. Closing sets it back to 1. Switching a help off takes a second panel, whose
 * acceptance stores a flag for currentHelpType before closing.
 */
#include "ui/help_manager.h"

#include <array>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "heroes/alienor_the_messenger.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/platform_info.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(HelpManager, vm::Component)

namespace {

using SpritePair = std::pair<vm::Sprite HelpManager::*, vm::Sprite HelpManager::*>;

// In help type order: the first and second picture of each help screen.
constexpr std::array<SpritePair, 15> kSprites = {{
    {&HelpManager::fistHelpSprite1st, &HelpManager::fistHelpSprite2nd},
    {&HelpManager::energySprite1st, &HelpManager::energySprite2nd},
    {&HelpManager::accelerationSprite1st, &HelpManager::accelerationSprite2nd},
    {&HelpManager::piereSprite1st, &HelpManager::piereSprite2nd},
    {&HelpManager::handSprite1st, &HelpManager::handSprite2nd},
    {&HelpManager::lambertSprite1st, &HelpManager::lambertSprite2nd},
    {&HelpManager::questionSprite1st, &HelpManager::questionSprite2nd},
    {&HelpManager::weightTileSprite1st, &HelpManager::weightTileSprite2nd},
    {&HelpManager::ghostSprite1st, &HelpManager::ghostSprite2nd},
    {&HelpManager::poisonSprite1st, &HelpManager::poisonSprite2nd},
    {&HelpManager::cannonSprite1st, &HelpManager::cannonSprite2nd},
    {&HelpManager::jewelSprite1st, &HelpManager::jewelSprite2nd},
    {&HelpManager::mapSprite1st, &HelpManager::mapSprite2nd},
    {&HelpManager::shopSprite1st, &HelpManager::shopSprite2nd},
    {&HelpManager::upgradeSprite1st, &HelpManager::upgradeSprite2nd},
}};

// Field names for kSprites, matched by index: Reflect binds row i here to row i there. A new help
// type needs a row at the same position in both tables, or scene data would fill the wrong
// picture.
constexpr const char* kSpriteFields[15][2] = {
    {"fistHelpSprite1st", "fistHelpSprite2nd"},
    {"energySprite1st", "energySprite2nd"},
    {"accelerationSprite1st", "accelerationSprite2nd"},
    {"piereSprite1st", "piereSprite2nd"},
    {"handSprite1st", "handSprite2nd"},
    {"lambertSprite1st", "lambertSprite2nd"},
    {"questionSprite1st", "questionSprite2nd"},
    {"weightTileSprite1st", "weightTileSprite2nd"},
    {"ghostSprite1st", "ghostSprite2nd"},
    {"poisonSprite1st", "poisonSprite2nd"},
    {"cannonSprite1st", "cannonSprite2nd"},
    {"jewelSprite1st", "jewelSprite2nd"},
    {"mapSprite1st", "mapSprite2nd"},
    {"shopSprite1st", "shopSprite2nd"},
    {"upgradeSprite1st", "upgradeSprite2nd"},
};

// Pairs a level with the help it opens. A level without an entry, such as 5, opens none.
struct LevelHelp {
    int level;
    HelpType type;
};
// The levels that introduce something new on arrival.
constexpr LevelHelp kLevelHelps[] = {
    {1, HelpType::FirstHelp}, {2, HelpType::Acceleration}, {3, HelpType::Hand},
    {4, HelpType::Question},  {8, HelpType::WeightTile},   {11, HelpType::PoisonAndSpawn},
    {12, HelpType::Ghost},    {18, HelpType::Cannon},      {20, HelpType::JewelsAndShama},
};

/// The two lines of a help type in one language, or empty lines and a content
/// error naming the missing place.
std::pair<std::string, std::string> ReadLines(const std::string& file, HelpType type,
                                              const char* language) {
    std::string error;
    auto json = vm::Engine::Current().resources().LoadJson(file, &error);
    // An unreadable file is reported and gives empty lines, so the caller goes on without text.
    if (!json) {
        vm::Log::Content(file, "", error);
        return {};
    }
    // The place inside the file, built for the error message below.
    const std::string where = vm::Concat("/help/", EnumName(type), "/", language);
    const nlohmann::json* lines = nullptr;
    // Each step checks for an object and a present key before going deeper, because operator[] on
    // a const json must not be given a missing key.
    if (json->is_object() && json->contains("help") && (*json)["help"].is_object()) {
        const nlohmann::json& help = (*json)["help"];
        if (help.contains(EnumName(type)) && help[EnumName(type)].is_object() &&
            help[EnumName(type)].contains(language))
            lines = &help[EnumName(type)][language];
    }
    // Every shape other than an array of exactly two strings counts as missing; one line or three
    // are reported just the same.
    if (!lines || !lines->is_array() || lines->size() != 2 || !(*lines)[0].is_string() ||
        !(*lines)[1].is_string()) {
        vm::Log::Content(file, where, "two lines of text: [\"first line\", \"second line\"]");
        return {};
    }
    return {(*lines)[0].get<std::string>(), (*lines)[1].get<std::string>()};
}

}  // namespace

void HelpManager::Reflect(vm::FieldList<HelpManager>& f) {
    f.Add("helpPanel", &HelpManager::helpPanel);
    f.Add("helpAcceptancePanel", &HelpManager::helpAcceptancePanel);
    f.Add("firstText", &HelpManager::firstText);
    f.Add("firstImage", &HelpManager::firstImage);
    f.Add("secondText", &HelpManager::secondText);
    f.Add("secondImage", &HelpManager::secondImage);
    // The pointers to members in kSprites let one loop register all the pictures; both tables must
    // have the same length.
    for (size_t i = 0; i < kSprites.size(); ++i) {
        f.Add(kSpriteFields[i][0], kSprites[i].first);
        f.Add(kSpriteFields[i][1], kSprites[i].second);
    }
    f.Add("currentHelpType", &HelpManager::currentHelpType);
    f.Add("helpTexts", &HelpManager::helpTexts);
    f.Add("closeButton", &HelpManager::closeButton);
    f.Add("switchOffButton", &HelpManager::switchOffButton);
    f.Add("acceptButton", &HelpManager::acceptButton);
}

void HelpManager::Awake() {
    Instance.Claim(*this);
    // Hidden here, before Start may open it; hiding it later could close a help that has just been
    // opened.
    if (vm::GameObject* panel = helpPanel.Get()) panel->SetActive(false);
    if (vm::Button* b = closeButton.Get())
        b->onClick.AddListener(this, [this] { CloseHelpPanel(); });
    if (vm::Button* b = switchOffButton.Get())
        b->onClick.AddListener(this, [this] { OpenAcceptancePanel(); });
    if (vm::Button* b = acceptButton.Get())
        b->onClick.AddListener(this, [this] { DontShowAndClosePanel(); });
}

void HelpManager::Start() {
    // Nora asks for the energy help on her first jump of the first level.
    for (AlienorTheMessenger* nora : vm::FindObjectsOfType<AlienorTheMessenger>(true))
        nora->helpRequested.AddListener(this, [this](HelpType type) { OpenHelpPanel(type); });
    const GameManager* level = GameManager::Instance;
    HelpType type;
    // A game manager decides by its level alone, since the scene name is then passed empty;
    // without one the level is 0 and the scene name decides. The variable type is written only
    // when the answer is true, so it must not be read otherwise.
    if (AutomaticHelp(level ? level->GetLevel() : 0, level ? "" : vm::Scenes::GetActiveSceneName(),
                      type))
        OpenHelpPanel(type);
}

void HelpManager::OnDestroy() {
    Instance.Release(*this);
}

// A positive level looks only in the table and never falls back to the scene name: level 8 gives
// WeightTile, level 5 gives false. On false, out is left as it was.
bool HelpManager::AutomaticHelp(int level, std::string_view sceneName, HelpType& out) {
    if (level > 0) {
        for (const LevelHelp& help : kLevelHelps) {
            if (help.level != level) continue;
            out = help.type;
            return true;
        }
        return false;
    }
    if (sceneName == "MapScene") {
        out = HelpType::Map;
        return true;
    }
    if (sceneName == "UpgradeScene") {
        out = HelpType::Upgrade;
        return true;
    }
    return false;
}

void HelpManager::OpenHelpPanel(HelpType type) {
    // A stored value other than 0 means the player has switched this help off. Leaving here,
    // before anything is touched, keeps the game running.
    if (SavedProgress::GetInt(SavedProgress::HelpKey(type)) != 0) return;
    // Remembered because the accept button carries no type of its own; DontShowAndClosePanel
    // stores its flag under this one.
    currentHelpType = type;
    SetText(type);
    if (vm::GameObject* panel = helpPanel.Get()) panel->SetActive(true);
    vm::Time::SetTimeScale(0);
}

void HelpManager::SetText(HelpType type) {
    const bool russian = vm::Application::systemLanguage() == vm::SystemLanguage::Russian;
    // If reading fails both lines are empty: the panel still opens, with its pictures but blank
    // texts.
    const auto [first, second] = ReadLines(helpTexts, type, russian ? "ru" : "en");
    if (vm::Text* t = firstText.Get()) t->text = first;
    if (vm::Text* t = secondText.Get()) t->text = second;
    if (vm::Image* i = firstImage.Get()) i->sprite = FirstSprite(type);
    if (vm::Image* i = secondImage.Get()) i->sprite = SecondSprite(type);
}

void HelpManager::CloseHelpPanel() {
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->openPanelSound);
    // Sets normal speed outright instead of restoring the earlier value, so a scale other than 1
    // from before the help is not kept.
    vm::Time::SetTimeScale(1);
    if (vm::GameObject* panel = helpPanel.Get()) panel->SetActive(false);
    // The question panel closes as well, so it does not linger when the player closes the help
    // without accepting.
    if (vm::GameObject* panel = helpAcceptancePanel.Get()) panel->SetActive(false);
}

// Leaves the help panel open and time stopped; the help is not switched off until the player
// accepts.
void HelpManager::OpenAcceptancePanel() {
    if (vm::GameObject* panel = helpAcceptancePanel.Get()) panel->SetActive(true);
}

void HelpManager::DontShowAndClosePanel() {
    // Stored for this help type alone, so the other helps still appear.
    SavedProgress::SetInt(SavedProgress::HelpKey(currentHelpType), 1);
    CloseHelpPanel();
}

bool HelpManager::IsOpen() const {
    const vm::GameObject* panel = helpPanel.Get();
    // Counts as closed too when a parent of the panel is inactive, even if the panel itself is
    // switched on.
    return panel && panel->activeInHierarchy();
}

std::pair<const vm::Sprite*, const vm::Sprite*> HelpManager::Sprites(HelpType type) const {
    const auto i = static_cast<size_t>(type);
    // A type outside the table falls back to the first pair, so the lookup cannot run past its
    // end; a negative value becomes huge in the cast and takes the same way.
    const SpritePair& p = kSprites[i < kSprites.size() ? i : 0];
    // These point at the manager's own fields, not at copies, so they stay valid only as long as
    // the manager exists.
    return {&(this->*p.first), &(this->*p.second)};
}

const vm::Sprite& HelpManager::FirstSprite(HelpType type) const {
    return *Sprites(type).first;
}

const vm::Sprite& HelpManager::SecondSprite(HelpType type) const {
    return *Sprites(type).second;
}
