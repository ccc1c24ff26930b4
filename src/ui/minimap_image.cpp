/*
 * Lets an icon find the shared icon list on waking, take its flat orientation on request and leave
 * the list when destroyed.
 */
#include "ui/minimap_image.h"

#include "core/exit_point.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "ui/rotate_minimap_images.h"

VM_REGISTER_COMPONENT(MinimapImage, vm::Component)

void MinimapImage::Awake() {
    // A list that is already set wins; the search runs only when the reference is empty.
    if (!rotateMinimapImages) rotateMinimapImages = vm::FindObjectOfType<RotateMinimapImages>(true);
}

void MinimapImage::Rotate() {
    transform().SetRotation(GetComponent<ExitPoint>() ? glm::identity<vm::Quat>() : rotatiton);
}

void MinimapImage::OnDestroy() {
    if (RotateMinimapImages* list = rotateMinimapImages.Get()) list->RemoveImageFromArray(this);
}

void MinimapImage::Reflect(vm::FieldList<MinimapImage>& f) {
    f.Add("rotatiton", &MinimapImage::rotatiton);
    f.Add("rotateMinimapImages", &MinimapImage::rotateMinimapImages);
}
