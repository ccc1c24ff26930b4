#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace vm {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };
enum class SystemLanguage { English, Russian };

/// Facts about the device the game runs on, and the few things it asks of it.
class PlatformInfo {
  public:
    /// `languageOverride` ("en", "ru") wins over the device's own language.
    explicit PlatformInfo(std::string_view languageOverride = "");

    SystemLanguage language() const { return language_; }
    RuntimePlatform kind() const { return kind_; }
    /// The quality preset chosen by the game; the renderer applies it.
    int qualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level) { qualityLevel_ = level; }
    /// Opens an address in the system browser (only http and https).
    bool OpenUrl(std::string_view url) const;

    /// SDL's per-user folder for this game, created when missing.
    static std::filesystem::path DefaultDataDir();
    static SystemLanguage ParseLanguage(std::string_view code);

  private:
    SystemLanguage language_ = SystemLanguage::English;
    RuntimePlatform kind_ = RuntimePlatform::Desktop;
    int qualityLevel_ = 2;
};

/// Game code's view of the platform facts of the current engine.
class Application {
  public:
    static SystemLanguage systemLanguage();
    static RuntimePlatform platform();
    /// The folder of the preferences and the save files.
    static std::filesystem::path persistentDataPath();
    static void OpenURL(std::string_view url);
};

class QualitySettings {
  public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
};

}  // namespace vm
