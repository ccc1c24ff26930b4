#pragma once
#include "platform/core/singleton_slots.h"

namespace vm {

/// A game singleton's `Instance`: reads the running engine's one, so game code writes
/// `GameManager::Instance->ChangeState(…)` and `if (SoundManager::Instance)` as if it
/// were a pointer. The component claims it in Awake and releases it in OnDestroy;
/// a release by any other instance than the one held changes nothing.
///
///     static constexpr vm::Singleton<GameManager> Instance{};
template <class T>
class Singleton {
  public:
    constexpr Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    T* Get() const { return static_cast<T*>(CurrentSingleton(Slot())); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }  // NOLINT: reads like the pointer it stands for

    void Claim(T& instance) const { ClaimSingleton(Slot(), instance); }
    void Release(const T& instance) const { ReleaseSingleton(Slot(), instance); }

  private:
    static size_t Slot() { return SingletonSlots::SlotOf<T>(); }
};

}  // namespace vm
