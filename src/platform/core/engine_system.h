#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace vm {

class Engine;

/// A module's hook into the frame loop (physics, animation, audio, rendering).
/// Systems register a factory once; every engine builds one of each.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// Lower runs first within a phase.
    virtual int order() const { return 0; }
    /// Fixed step, after FixedUpdate: animators in physics mode.
    virtual void OnFixedAnimation() {}
    /// Fixed step, after the sequences waiting for it: simulation and its callbacks.
    virtual void OnFixedSimulation(float /*dt*/) {}
    /// After Update and the frame's sequences: animators in normal mode.
    virtual void OnFrameAnimation() {}
    /// After LateUpdate and end-of-frame destroys.
    virtual void OnEndOfFrame() {}
    /// Draws the frame (only the renderer).
    virtual void OnRender() {}
    /// A scene finished building (before its first frame).
    virtual void OnSceneLoaded() {}
    /// The objects of a scene are about to be destroyed for a scene change.
    virtual void OnSceneUnloading() {}
};

struct EngineSystemFactory {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
};

std::vector<EngineSystemFactory>& EngineSystemFactories();

template <class T>
bool RegisterEngineSystem(const char* name) {
    EngineSystemFactories().push_back(
        {name, typeid(T), [](Engine& e) { return std::make_unique<T>(e); }});
    return true;
}

}  // namespace vm

#define VM_REGISTER_SYSTEM(Type)                              \
    namespace {                                               \
    [[maybe_unused]] const bool VM_SYSTEM_REGISTERED_##Type = \
        ::vm::RegisterEngineSystem<Type>(#Type);              \
    }
