/*
 * Passes a component's requests on to its game object, which supplies the transform, name and
 * active state, and to the engine behind that object, which is told of enable changes and runs the
 * sequences. Apart from type(), these calls need gameObject_ to be set when they reach it.
 */
#include "platform/core/component.h"

#include <typeindex>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace vm {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag has already changed here, so isActiveAndEnabled() gives the new answer to whatever
    // the engine calls.
    gameObject_->engine_->OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

const ComponentType* Component::type() const {
    // typeid on *this gives the most derived class, not Component.
    return ComponentRegistry::Instance().Find(std::type_index(typeid(*this)));
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning(Concat("a sequence was started on \"", name(),
                            "\", which is inactive; it does not run"));
        return {};
    }
    return gameObject_->engine_->sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (handle) gameObject_->engine_->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    gameObject_->engine_->sequences().StopOwnedBy(handle());
}

}  // namespace vm
