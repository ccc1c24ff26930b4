#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A short line on screen when progress could not be written to the disk (a full
/// disk, a folder that refuses the file): the log already names the file and why;
/// the player learns that what just happened is not kept.
class SaveNotice : public vm::Component {
  public:
    vm::Ref<vm::GameObject> notice;
    /// Seconds of real time the line stays, from the last failed save.
    float shownSeconds = 4;

    bool IsShown() const;

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<SaveNotice>& f) {
        f.Add("notice", &SaveNotice::notice);
        f.Add("shownSeconds", &SaveNotice::shownSeconds);
    }

  private:
    int seenFailures_ = 0;
    float left_ = 0;
};
