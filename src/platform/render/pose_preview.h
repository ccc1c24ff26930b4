#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/render/pose_source.h"

namespace vm {

template <class T>
class FieldList;

/// Plays one pose on a loop without an animator: display models on menus and
/// preview scenes.
class PosePreview : public Component, public PoseSource {
  public:
    std::string pose = "Walk";
    /// Seconds per loop of the pose.
    float clipLength = 0.8f;

    static void Reflect(FieldList<PosePreview>& f);
    void Update() override;
    std::string_view poseName() const override { return pose; }
    float normalizedTime() const override { return clipLength > 0 ? clock_ / clipLength : 0; }

  private:
    float clock_ = 0;
};

}  // namespace vm
