#pragma once
// A reference to a controller file, as a configurable field:
// "controller": "Controllers/Nora" in a template.

#include <memory>
#include <string>

#include "platform/core/field_codec.h"

namespace vm {

class AnimatorController;

struct ControllerAsset {
    std::string path;  // resource path; empty for none
    std::shared_ptr<const AnimatorController> controller;

    explicit operator bool() const { return controller != nullptr; }
};

template <>
struct FieldCodec<ControllerAsset> {
    static constexpr FieldKind kKind = FieldKind::Controller;
    static std::string Expected() {
        return "a controller path such as \"Controllers/Nora\", or null";
    }
    static nlohmann::json Write(const ControllerAsset& c);
    /// Loads the controller through the current engine's animation system; a missing
    /// or broken file is a FieldError that carries the reason.
    static void Read(ControllerAsset& c, const nlohmann::json& j, FieldContext& ctx);
};

}  // namespace vm
