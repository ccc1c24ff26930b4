/*
 * Keeps a camera choice, 1 or 2, in the saved progress together with its height and distance, and
 * shows the number on the button's text. Start has to find the label before anything is written to
 * it; from then on a new choice goes through Store.
 */
#include "ui/change_camera_view_test.h"

#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(ChangeCameraViewTest, vm::Component)

namespace {
// The closer camera (choice 1) and the usual one (choice 2).
constexpr float kCloseHeight = 10, kCloseDistance = 5;
constexpr float kUsualHeight = 11.7f, kUsualDistance = 6.3f;
}  // namespace

void ChangeCameraViewTest::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { SwitchCamera(); });
}

void ChangeCameraViewTest::Start() {
    label_ = GetComponentInChildren<vm::Text>(true);
    const int chosen = SavedProgress::GetInt(PrefKeys::Camera);
    // Zero is taken as no choice yet, so camera 1 is stored with its offsets. For another value
    // the saved offsets stay as they are and just the label is filled in.
    if (chosen == 0) {
        Store(1, kCloseHeight, kCloseDistance);
        return;
    }
    if (vm::Text* text = label_.Get()) text->text = vm::Concat("CAMERA ", chosen);
}

void ChangeCameraViewTest::SwitchCamera() {
    // Whatever is not 1 leads to 1, so presses run 1, 2, 1, and an unexpected number also comes
    // back to 1.
    if (SavedProgress::GetInt(PrefKeys::Camera) != 1)
        Store(1, kCloseHeight, kCloseDistance);
    else
        Store(2, kUsualHeight, kUsualDistance);
}

void ChangeCameraViewTest::Store(int camera, float yOffset, float zOffset) {
    SavedProgress::SetInt(PrefKeys::Camera, camera);
    if (vm::Text* text = label_.Get()) text->text = vm::Concat("CAMERA ", camera);
    SavedProgress::SetFloat(PrefKeys::YCameraOffset, yOffset);
    SavedProgress::SetFloat(PrefKeys::ZCameraOffset, zOffset);
}
