#include "progress/save_notice.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/storage/joint_commit.h"

VM_REGISTER_COMPONENT(SaveNotice, vm::Component)

namespace {
int FailedWrites() {
    return vm::Engine::Current().storeCommit().failedWrites();
}
}  // namespace

void SaveNotice::Awake() {
    // Failures of an earlier scene were told there.
    seenFailures_ = FailedWrites();
    if (vm::GameObject* line = notice.Get()) line->SetActive(false);
}

bool SaveNotice::IsShown() const {
    const vm::GameObject* line = notice.Get();
    return line && line->activeSelf();
}

void SaveNotice::Update() {
    const int failures = FailedWrites();
    if (failures != seenFailures_) {
        seenFailures_ = failures;
        left_ = shownSeconds;
    }
    // Panels and help stop the game's time; the line keeps the clock on the wall.
    if (left_ > 0) left_ -= vm::Time::unscaledDeltaTime();
    if (vm::GameObject* line = notice.Get(); line && line->activeSelf() != (left_ > 0))
        line->SetActive(left_ > 0);
}
