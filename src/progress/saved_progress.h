#pragma once
// Every preference key the game stores, in one place, each read with its default
// (0 or the empty string when never written).

#include <string>

#include "data/shared_types.h"

namespace PrefKeys {
inline constexpr const char* CompletedLevel = "CompletedLevel";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* Gears = "Gears";
inline constexpr const char* TestGears = "TestGears";
inline constexpr const char* FirstEnergyHeal = "FIRST_ENERGY_HEAL";
inline constexpr const char* HealAmmount = "HealAmmount";
inline constexpr const char* AlieonorsRenewer = "AlieonorsRenewer";
inline constexpr const char* PiereRenewer = "PiereRenewer";
inline constexpr const char* LambertRenewer = "LambertRenewer";
inline constexpr const char* AdsCounter = "AdsCounter";
inline constexpr const char* IntroStatus = "IntroStatus";
inline constexpr const char* SoundStatus = "SoundStatus";
inline constexpr const char* Camera = "Camera";
inline constexpr const char* YCameraOffset = "yCameraOffset";
inline constexpr const char* ZCameraOffset = "zCameraOffset";
}  // namespace PrefKeys

/// Typed reads and writes of the stored progress.
class SavedProgress {
  public:
    static int GetInt(const char* key);
    static void SetInt(const char* key, int value);
    static float GetFloat(const char* key);
    static void SetFloat(const char* key, float value);
    static std::string GetString(const char* key);
    static void SetString(const char* key, const std::string& value);

    /// Raises "CompletedLevel" to `level`; it is never lowered.
    static void RaiseCompletedLevel(int level);
    /// The energy renewer key of a hero ("AlieonorsRenewer" …).
    static const char* RenewerKey(HeroName hero);
    /// The don't-show-again key of a help screen: the help type's name.
    static const char* HelpKey(HelpType type) { return EnumName(type); }
};
