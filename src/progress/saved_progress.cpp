/*
 * Passes typed reads and writes of the progress straight to PlayerPrefs and keeps no copy of its
 * own. Two helpers add rules on top: one guards the highest completed level, the other picks a
 * hero's key.
 */
#include "progress/saved_progress.h"

#include "platform/storage/preferences.h"

int SavedProgress::GetInt(const char* key) {
    return vm::PlayerPrefs::GetInt(key);
}
void SavedProgress::SetInt(const char* key, int value) {
    vm::PlayerPrefs::SetInt(key, value);
}
float SavedProgress::GetFloat(const char* key) {
    return vm::PlayerPrefs::GetFloat(key);
}
void SavedProgress::SetFloat(const char* key, float value) {
    vm::PlayerPrefs::SetFloat(key, value);
}
std::string SavedProgress::GetString(const char* key) {
    return vm::PlayerPrefs::GetString(key);
}
void SavedProgress::SetString(const char* key, const std::string& value) {
    vm::PlayerPrefs::SetString(key, value);
}

void SavedProgress::RaiseCompletedLevel(int level) {
    // With 7 stored, finishing level 3 again writes nothing, and neither does finishing 7.
    if (GetInt(PrefKeys::CompletedLevel) < level) SetInt(PrefKeys::CompletedLevel, level);
}

const char* SavedProgress::RenewerKey(HeroName hero) {
    switch (hero) {
        case HeroName::AlieonorTheMessenger:
            return PrefKeys::AlieonorsRenewer;
        case HeroName::PiereTheBlacksmith:
            return PrefKeys::PiereRenewer;
        case HeroName::LambertTheWizard:
            return PrefKeys::LambertRenewer;
    }
    // Reached when hero matches no case, so the caller still gets a usable key and not a null
    // pointer.
    return PrefKeys::AlieonorsRenewer;
}
