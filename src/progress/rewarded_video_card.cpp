/*
 * Runs the countdown of a rewarded video and reports how it ended through one callback. Show
 * stores the callback and starts the clock, Update counts it down, and both Update and Close
 * finish through End. The card object's active flag is what marks a video as running, so End hides
 * the card before it reports.
 */
#include "progress/rewarded_video_card.h"

#include <cmath>
#include <utility>

#include "core/text_table.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(RewardedVideoCard, vm::Component)

void RewardedVideoCard::Reflect(vm::FieldList<RewardedVideoCard>& f) {
    f.Add("card", &RewardedVideoCard::card);
    f.Add("countdownText", &RewardedVideoCard::countdownText);
    f.Add("tipText", &RewardedVideoCard::tipText);
    f.Add("closeButton", &RewardedVideoCard::closeButton);
    f.Add("length", &RewardedVideoCard::length);
    f.Add("tips", &RewardedVideoCard::tips);
}

void RewardedVideoCard::Awake() {
    if (vm::GameObject* c = card.Get()) c->SetActive(false);
    if (vm::Button* button = closeButton.Get())
        button->onClick.AddListener(this, [this] { Close(); });
}

bool RewardedVideoCard::IsReady() const {
    return SavedProgress::GetString(kSettingKey) != kNoVideo;
}

bool RewardedVideoCard::IsShowing() const {
    const vm::GameObject* c = card.Get();
    return c && c->activeSelf();
}

int RewardedVideoCard::SecondsLeft() const {
    // Rounds up, so 4.2 seconds left shows as 5 and 0 appears only when the time is used up; the
    // clamp keeps an overshoot from giving a negative count.
    return static_cast<int>(std::ceil(std::max(left_, 0.0f)));
}

void RewardedVideoCard::Show(std::function<void(RewardedVideoResult)> done) {
    // Returns without calling done, and a video already running keeps its own callback and its
    // remaining time.
    if (!IsReady() || IsShowing()) return;
    // The failing case reports before the card or done_ is touched, so nothing needs to be closed
    // afterwards.
    if (SavedProgress::GetString(kSettingKey) == kFails) {
        done(RewardedVideoResult::Failed);
        return;
    }
    done_ = std::move(done);
    left_ = length;
    if (vm::Text* tip = tipText.Get(); tip && !tips.empty())
        tip->text = TextTable::Line(tips[vm::Random::Range(0, static_cast<int>(tips.size()))]);
    if (vm::GameObject* c = card.Get()) c->SetActive(true);
    ShowCountdown();
}

void RewardedVideoCard::Update() {
    if (!IsShowing()) return;
    // The shop stops the game's time; the video runs on the clock on the wall.
    left_ -= vm::Time::unscaledDeltaTime();
    if (left_ <= 0) {
        End(RewardedVideoResult::Finished);
        return;
    }
    ShowCountdown();
}

void RewardedVideoCard::ShowCountdown() {
    if (vm::Text* t = countdownText.Get()) t->text = vm::Concat(SecondsLeft());
}

void RewardedVideoCard::Close() {
    if (IsShowing()) End(RewardedVideoResult::Skipped);
}

void RewardedVideoCard::End(RewardedVideoResult result) {
    if (vm::GameObject* c = card.Get()) c->SetActive(false);
    // Taken out of the member before the call, so that a callback which starts another video with
    // Show does not have its new done_ wiped afterwards.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
}
