#pragma once
#include <cstdint>

namespace vm {

/// A generational id: the engine that issued it, the slot index and the generation
/// it was issued for. A slot reused after a destroy has a new generation, so a stale
/// handle resolves to nothing; a handle of another engine resolves to nothing too.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    uint32_t engine = 0;
    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return generation != 0; }
};

/// Base of everything a Ref<T> can point at: game objects and components.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Handle handle() const { return handle_; }
    /// Set when Destroy was asked for; the object still answers until the end of the frame.
    bool isDestroyRequested() const { return destroyRequested_; }

  private:
    friend class ObjectTable;
    friend class Engine;
    Handle handle_{};
    bool destroyRequested_ = false;
};

}  // namespace vm
