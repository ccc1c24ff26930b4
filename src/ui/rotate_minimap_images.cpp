/*
 * Holds one shared list of minimap icons and turns them on request. Start fills the list from a
 * scene search, and later icons are added and removed one by one. References that no longer
 * resolve are skipped when turning and dropped at the next removal.
 */
#include "ui/rotate_minimap_images.h"

#include "platform/core/engine.h"
#include "ui/minimap_image.h"

VM_REGISTER_COMPONENT(RotateMinimapImages, vm::Component)

void RotateMinimapImages::Start() {
    // Anything added before this runs is dropped here and must come back through the search.
    miniImagesList.clear();
    for (MinimapImage* image : vm::FindObjectsOfType<MinimapImage>(true))
        miniImagesList.emplace_back(image);
}

void RotateMinimapImages::AddImage(MinimapImage* minimapImage) {
    for (const vm::Ref<MinimapImage>& image : miniImagesList) {
        if (image.Get() == minimapImage) return;
    }
    miniImagesList.emplace_back(minimapImage);
}

void RotateMinimapImages::RotateImages() {
    for (const vm::Ref<MinimapImage>& image : miniImagesList) {
        if (MinimapImage* i = image.Get()) i->Rotate();
    }
}

void RotateMinimapImages::RemoveImageFromArray(MinimapImage* minimapImage) {
    std::vector<vm::Ref<MinimapImage>> kept;
    for (const vm::Ref<MinimapImage>& image : miniImagesList) {
        if (image.Get() && image.Get() != minimapImage) kept.push_back(image);
    }
    miniImagesList = std::move(kept);
}

void RotateMinimapImages::Reflect(vm::FieldList<RotateMinimapImages>& f) {
    f.Add("miniImagesList", &RotateMinimapImages::miniImagesList);
}
