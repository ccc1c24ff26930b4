#pragma once
#include <type_traits>

#include "platform/core/object.h"

namespace vm {

/// Looks a handle up in the current engine's object table; a handle another engine
/// issued reads as nothing.
Object* ResolveHandle(Handle handle);

/// Whether a handle's object lives, is gone, or belongs to another engine that is
/// alive but not current (its object cannot be reached now, yet it is not dead).
enum class HandleState { Live, Dead, Elsewhere };
HandleState LookUpHandle(Handle handle);

/// A reference kept across frames: reads as empty once its target is destroyed and
/// never dangles. Its handle names the engine that made the target, so while another
/// engine is current it reads as empty too. T may be a component, GameObject, or an
/// interface a component implements (resolved with dynamic_cast).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }  // NOLINT: implicit like a pointer
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        if (!target) {
            handle_ = {};
        } else if constexpr (std::is_base_of_v<Object, T>) {
            handle_ = static_cast<const Object*>(target)->handle();
        } else {
            const auto* object = dynamic_cast<const Object*>(target);
            handle_ = object ? object->handle() : Handle{};
        }
    }

    T* Get() const {
        Object* object = ResolveHandle(handle_);
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle handle() const { return handle_; }

    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    Handle handle_{};
};

}  // namespace vm
