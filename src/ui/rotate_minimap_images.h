#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class MinimapImage;

/// Keeps the minimap's icons, collected on the first frame, and lays them flat.
class RotateMinimapImages : public vm::Component {
  public:
    std::vector<vm::Ref<MinimapImage>> miniImagesList;

    void RotateImages();
    /// Adds an icon made after the first frame's collection; one already listed stays once.
    void AddImage(MinimapImage* minimapImage);
    /// Replaces the list by a copy without `minimapImage`.
    void RemoveImageFromArray(MinimapImage* minimapImage);

    void Start() override;

    static void Reflect(vm::FieldList<RotateMinimapImages>& f);
};
