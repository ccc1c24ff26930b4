/*
 * Connects the shop's request for a rewarded video to the card that plays it. The card is looked
 * up in the scene on each request, and its result comes back through a callback that picks the
 * matching response on the shop panel.
 */
#include "progress/advertisment_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/text.h"
#include "progress/checkpoint_panel.h"
#include "progress/rewarded_video_card.h"

VM_REGISTER_COMPONENT(AdvertismentManager, vm::Component)

void AdvertismentManager::Awake() {
    Instance.Claim(*this);
}

void AdvertismentManager::OnDestroy() {
    Instance.Release(*this);
}

RewardedVideoCard* AdvertismentManager::Service() {
    return vm::FindObjectOfType<RewardedVideoCard>(true);
}

bool AdvertismentManager::IsReady() const {
    const RewardedVideoCard* service = Service();
    return service && service->IsReady();
}

void AdvertismentManager::ShowRewardableAds() {
    RewardedVideoCard* service = Service();
    // Readiness is checked again here, so a caller need not ask IsReady() first.
    if (!service || !service->IsReady()) return;
    vm::Ref<CheckpointPanel> shop = vm::FindObjectOfType<CheckpointPanel>(true);
    // Captures a Ref to the shop and not this manager; the shop may be gone when the result
    // arrives, and then the result is only logged.
    service->Show([shop](RewardedVideoResult result) {
        vm::Log::Info(vm::Concat("rewarded video \"", kPlacement, "\": ", EnumName(result)));
        CheckpointPanel* panel = shop.Get();
        if (!panel) return;
        switch (result) {
            case RewardedVideoResult::Failed:
                panel->AdsProblems();
                return;
            case RewardedVideoResult::Skipped:
                panel->AdsSkipped();
                return;
            case RewardedVideoResult::Finished:
                panel->GetReward();
                return;
        }
    });
}
