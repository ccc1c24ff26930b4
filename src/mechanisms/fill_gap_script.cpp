/*
 * Builds a row of copies from a template, each placed relative to the one before, starting from
 * this object. Start records the object's own pose and builds the first row; a checkpoint destroys
 * the copies, returns the object to that pose and builds again. previousObject carries the end of
 * the row through the loop, and objectsList holds the copies to destroy next time.
 */
#include "mechanisms/fill_gap_script.h"

#include "core/checkpoint_manager.h"
#include "mechanisms/drawning_lilly.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(FillGapScript, vm::Component)

namespace {
/// The x size of an object's own box collider, before any scale (0 without one).
float BoxWidth(const vm::GameObject& object) {
    const auto* box = object.GetComponent<vm::BoxCollider>();
    return box ? box->size.x : 0;
}
}  // namespace

void FillGapScript::Reflect(vm::FieldList<FillGapScript>& f) {
    f.Add("numberOfObjects", &FillGapScript::numberOfObjects);
    f.Add("sizeOffset", &FillGapScript::sizeOffset);
    f.Add("distanceBetweeObjects", &FillGapScript::distanceBetweeObjects);
    f.Add("fillObjetPrefab", &FillGapScript::fillObjetPrefab);
    f.Add("objectsList", &FillGapScript::objectsList);
    f.Add("initialPosition", &FillGapScript::initialPosition);
    f.Add("initialRotation", &FillGapScript::initialRotation);
    f.Add("previousObject", &FillGapScript::previousObject);
}

void FillGapScript::Awake() {
    // The list is a reflected field, so it may arrive filled; only copies made in this run belong
    // in it.
    objectsList.clear();
    StartSequence(SubscribeWhenCheckpointsExist());
}

vm::Sequence FillGapScript::SubscribeWhenCheckpointsExist() {
    while (!CheckpointManager::Instance) co_await vm::NextFrame();
    CheckpointManager::Instance->checkpointed.AddListener(this,
                                                          &FillGapScript::StartFromCheckpoint);
}

void FillGapScript::Start() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
    if (numberOfObjects > 0 && !fillObjetPrefab) {
        vm::Log::Content(transform().Path(), "FillGapScript/fillObjetPrefab",
                         vm::Concat("expected the template of the chain's pieces, got none; the "
                                    "chain is its first piece alone instead of ",
                                    numberOfObjects + 1));
    }
    BuildChain();
}

void FillGapScript::BuildChain() {
    previousObject = &gameObject();
    if (!fillObjetPrefab) return;
    for (int i = 0; i < numberOfObjects; ++i) {
        vm::GameObject* copy = vm::Instantiate(fillObjetPrefab);
        if (!copy) return;
        objectsList.emplace_back(copy);
        // One random amount goes to all three axes: an offset of 0.2 on a scale of 1 gives 0.8 to
        // 1.2.
        const float r = vm::Random::Range(-sizeOffset, sizeOffset);
        vm::Transform& t = copy->transform();
        t.SetLocalScale(t.localScale() + vm::Vec3{r, r, r});
        const vm::Transform& previous = previousObject->transform();
        // Box widths are taken unscaled, so the random sizes don't shift the spacing. A distance
        // of 0.5 with two boxes 1 wide gives 0.5 + 2 + 2 = 4.5 between centres.
        const float d = distanceBetweeObjects + 2 * BoxWidth(*previousObject) + 2 * BoxWidth(*copy);
        t.SetPositionAndRotation(previous.position() + previous.forward() * d, previous.rotation());
        previousObject = copy;
    }
}

void FillGapScript::StartFromCheckpoint() {
    for (const auto& piece : objectsList) {
        if (vm::GameObject* object = piece.Get()) vm::Destroy(object);
    }
    objectsList.clear();
    // A first piece that sinks like a pad is put back afloat whole (its look, its
    // drift, no sinking still to come), not only its pose.
    if (auto* floating = GetComponent<DrawningLilly>()) floating->Chekpointed();
    // The pose must be back before BuildChain, which measures the row from this transform. Setting
    // it after the pad's own reset gives the recorded pose the last word.
    transform().SetPositionAndRotation(initialPosition, initialRotation);
    if (auto* body = GetComponent<vm::Rigidbody>()) body->isKinematic = true;
    BuildChain();
}
