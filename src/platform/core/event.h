#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ref.h"

namespace vm {

/// A multicast notification, invoked in subscription order. A subscription made with
/// an owner ends when that owner is destroyed.
template <class... Args>
class Event {
  public:
    using ListenerId = uint64_t;

    ListenerId AddListener(std::function<void(Args...)> fn) { return Add(Handle{}, std::move(fn)); }
    ListenerId AddListener(const Object* owner, std::function<void(Args...)> fn) {
        return Add(owner ? owner->handle() : Handle{}, std::move(fn));
    }
    /// Subscribes a member function of a component: it stops with the component.
    template <class T>
    ListenerId AddListener(T* owner, void (T::*method)(Args...)) {
        return Add(owner->handle(), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    /// Removes every subscription this owner made.
    void RemoveListeners(const Object* owner) {
        const Handle h = owner->handle();
        std::erase_if(listeners_, [h](const Listener& l) { return l.owned && l.owner == h; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        // A listener may subscribe or unsubscribe while we run: work on a snapshot.
        const std::vector<Listener> snapshot = listeners_;
        bool anyDead = false;
        for (const Listener& l : snapshot) {
            // An owner of another engine that is alive but not current is out of reach,
            // not gone: its subscription waits for its engine to run again.
            const HandleState owner = l.owned ? LookUpHandle(l.owner) : HandleState::Live;
            anyDead |= owner == HandleState::Dead;
            if (owner != HandleState::Live || !IsStillSubscribed(l.id)) continue;
            l.fn(args...);
        }
        if (anyDead) {
            std::erase_if(listeners_, [](const Listener& l) {
                return l.owned && LookUpHandle(l.owner) == HandleState::Dead;
            });
        }
    }

  private:
    struct Listener {
        ListenerId id;
        Handle owner;
        bool owned;
        std::function<void(Args...)> fn;
    };

    ListenerId Add(Handle owner, std::function<void(Args...)> fn) {
        const ListenerId id = ++nextId_;
        listeners_.push_back({id, owner, static_cast<bool>(owner), std::move(fn)});
        return id;
    }
    bool IsStillSubscribed(ListenerId id) const {
        for (const Listener& l : listeners_) {
            if (l.id == id) return true;
        }
        return false;
    }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace vm
