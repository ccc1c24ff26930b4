/*
 * Advances the clock that normalizedTime() divides by clipLength; the result runs past 1, leaving
 * any wrapping to PoseMatrix().
 */
#include "platform/render/pose_preview.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace vm {

void PosePreview::Reflect(FieldList<PosePreview>& f) {
    f.Add("pose", &PosePreview::pose);
    f.Add("clipLength", &PosePreview::clipLength);
}

void PosePreview::Update() {
    clock_ += Time::deltaTime();
}

VM_REGISTER_COMPONENT(PosePreview, Component)

}  // namespace vm
