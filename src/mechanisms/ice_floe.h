#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class DrawningLilly;

/// An ice floe: a floating piece that sinks like a lily, but comes back afloat at
/// its start whenever the level is restored from a checkpoint.
class IceFloe : public vm::Component {
  public:
    vm::Ref<DrawningLilly> drawnigScript;

    void Awake() override;
    void Start() override;
    void Checkpointed();

    static void Reflect(vm::FieldList<IceFloe>& f);
};
