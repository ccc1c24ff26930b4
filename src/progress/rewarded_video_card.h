#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Button;
class GameObject;
class Text;
}  // namespace vm

/// How a rewarded video ended.
enum class RewardedVideoResult { Failed, Skipped, Finished };

/// The game's own rewarded video: there is no advertising network, so a "video" is a
/// full-screen card of the game's art and a tip, with a countdown of a few seconds of
/// real time and a close button. Closing it early skips the video; waiting to the end
/// finishes it. The stored setting "RewardedVideo" makes every video fail ("failed") or
/// makes none ready ("none"), so that each outcome can be played and tested.
class RewardedVideoCard : public vm::Component {
  public:
    /// The setting's key and its two values besides the card itself.
    static constexpr const char* kSettingKey = "RewardedVideo";
    static constexpr const char* kFails = "failed";
    static constexpr const char* kNoVideo = "none";

    vm::Ref<vm::GameObject> card;
    vm::Ref<vm::Text> countdownText;
    vm::Ref<vm::Text> tipText;
    vm::Ref<vm::Button> closeButton;
    /// Seconds of real time the card runs.
    float length = 5;
    /// Keys of the text table, one picked for each video.
    std::vector<std::string> tips;

    /// Whether a video can be shown now.
    bool IsReady() const;
    /// Shows a video; `done` hears how it ended (at once when it fails).
    void Show(std::function<void(RewardedVideoResult)> done);
    /// The close button: skips a running video.
    void Close();
    bool IsShowing() const;
    /// Whole seconds left on the countdown, as the card shows them.
    int SecondsLeft() const;

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<RewardedVideoCard>& f);

  private:
    void End(RewardedVideoResult result);
    void ShowCountdown();

    std::function<void(RewardedVideoResult)> done_;
    float left_ = 0;
};

VM_ENUM_NAMES(RewardedVideoResult, "Failed", "Skipped", "Finished")
