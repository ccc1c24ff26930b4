#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A button that reloads the scene it lives in at once, without the loading gate.
class RestartButtonScript : public vm::Component {
  public:
    std::string sceneName;

    void RestartScene();

    void Awake() override;

    static void Reflect(vm::FieldList<RestartButtonScript>& f) {
        f.Add("sceneName", &RestartButtonScript::sceneName);
    }
};
