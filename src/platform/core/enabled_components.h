#pragma once
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace vm {

/// The enabled components of one type on active objects, in creation order, as
/// FindObjectsOfType gives them; the scan of every object runs again only after
/// such a component was enabled or disabled (its OnEnable and OnDisable call
/// MarkStale), not every frame.
template <class T>
class EnabledComponents {
  public:
    void MarkStale() { stale_ = true; }

    const std::vector<T*>& Get() {
        if (stale_) {
            refs_.clear();
            for (T* t : FindObjectsOfType<T>()) refs_.emplace_back(t);
            stale_ = false;
        }
        current_.clear();
        for (const Ref<T>& ref : refs_) {
            T* t = ref.Get();
            if (t && t->isActiveAndEnabled()) current_.push_back(t);
        }
        return current_;
    }

  private:
    std::vector<Ref<T>> refs_;
    std::vector<T*> current_;
    bool stale_ = true;
};

}  // namespace vm
