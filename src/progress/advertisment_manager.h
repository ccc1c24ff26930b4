#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

class RewardedVideoCard;

/// Rewarded videos of a level: the shop's video button asks for one, and how it ended
/// goes back to the scene's shop (finished gives the item; skipped and failed say so).
/// Nothing is ever shown unless the player pressed a video button.
class AdvertismentManager : public vm::Component {
  public:
    static constexpr vm::Singleton<AdvertismentManager> Instance{};
    /// The one placement the game shows.
    static constexpr const char* kPlacement = "rewardedVideo";

    /// Whether a video is ready for the placement.
    bool IsReady() const;
    /// Shows a video when one is ready; otherwise does nothing.
    void ShowRewardableAds();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<AdvertismentManager>&) {}

  private:
    static RewardedVideoCard* Service();
};
