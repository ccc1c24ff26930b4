/*
 * Works out the language, the platform kind and the data folder, and opens web addresses.
 * PlatformInfo settles language and kind once, in its constructor. The static Application and
 * QualitySettings calls hold no state and ask the current engine each time.
 */
#include "platform/storage/platform_info.h"

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/web/web_storage.h"

namespace vm {
namespace {
SystemLanguage DeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    SystemLanguage language = SystemLanguage::English;
    // SDL lists locales by preference, so only the first counts. With no list, English stays.
    if (locales && locales[0].language) language = PlatformInfo::ParseLanguage(locales[0].language);
    SDL_free(locales);
    return language;
}
}  // namespace

PlatformInfo::PlatformInfo(std::string_view languageOverride) {
    language_ = languageOverride.empty() ? DeviceLanguage() : ParseLanguage(languageOverride);
#if defined(__ANDROID__)
    // Builds that match neither branch keep the Desktop default of the member.
    kind_ = RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    kind_ = RuntimePlatform::IPhonePlayer;
#endif
}

SystemLanguage PlatformInfo::ParseLanguage(std::string_view code) {
    // Only the prefix is tested: "ru" and "ru_RU" give Russian, while "de" falls back to English.
    return StartsWith(code, "ru") ? SystemLanguage::Russian : SystemLanguage::English;
}

bool PlatformInfo::OpenUrl(std::string_view url) const {
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) {
        Log::Warning(Concat("refused to open \"", url, "\": only web addresses are opened"));
        return false;
    }
    // The copy supplies the terminating zero that a string_view does not promise. SDL returns 0 on
    // success.
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

std::filesystem::path PlatformInfo::DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return WebStorage::DataDir();
#else
    char* path = SDL_GetPrefPath("Vassenmoor", "Vassenmoor");
    // The path copies SDL's string before it is freed. When SDL has no folder to give, a relative
    // one in the working directory is used.
    std::filesystem::path dir = path ? path : ".vassenmoor";
    SDL_free(path);
    return dir;
#endif
}

SystemLanguage Application::systemLanguage() {
    return Engine::Current().platform().language();
}
RuntimePlatform Application::platform() {
    return Engine::Current().platform().kind();
}
std::filesystem::path Application::persistentDataPath() {
    // This is the folder the engine was started with, which need not be DefaultDataDir.
    return Engine::Current().options().dataDir;
}
void Application::OpenURL(std::string_view url) {
    Engine::Current().platform().OpenUrl(url);
}
int QualitySettings::GetQualityLevel() {
    return Engine::Current().platform().qualityLevel();
}
void QualitySettings::SetQualityLevel(int level) {
    Engine::Current().platform().SetQualityLevel(level);
}

}  // namespace vm
