/*
 * Keeps the game objects, drives their component hooks and runs the frame. Components wake once,
 * are told of changes in their enabled state, then get Start and their per-frame hooks from lists
 * of raw pointers. Destruction has two stages: an object or component first gets its last hooks
 * and leaves the handle table, and its memory is freed later by FreeDead, after those lists are
 * purged. Several engines can be alive, and the free functions at the end act on the current one,
 * so an engine must be current before they are called.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <random>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/storage/joint_commit.h"
#include "platform/storage/platform_info.h"
#include "platform/storage/preferences.h"

namespace vm {
namespace {
// Returned by reference so that callers can assign to it. The pointer is one for the whole
// process, not one per thread.
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

// Engines alive now, oldest first: closing the current one hands over to the newest.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

uint32_t NextEngineId() {
    static std::atomic<uint32_t> next{1};  // 0 is the id of no engine
    return next++;
}

std::filesystem::path MakeTempDataDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("vassenmoor-data-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

VM_REGISTER_COMPONENT(Component, Component)
VM_REGISTER_COMPONENT(Transform, Component)

std::vector<EngineSystemFactory>& EngineSystemFactories() {
    // Built on first use, so a factory can be registered during static initialization of another
    // source file, whatever order those files are initialized in.
    static std::vector<EngineSystemFactory> factories;
    return factories;
}

// Asks only the current engine's table; without a current engine the result is null.
Object* ResolveHandle(Handle handle) {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->objectTable().Resolve(handle) : nullptr;
}

// Tells a handle whose target is gone from one that belongs to another running engine. With engine
// 3 current, a handle of engine 2 is Elsewhere while engine 2 lives and Dead once it is destroyed.
// A handle with engine id 0 is Dead, because ids start at 1.
HandleState LookUpHandle(Handle handle) {
    Engine* current = Engine::TryCurrent();
    if (current && current->id() == handle.engine)
        return current->objectTable().Resolve(handle) ? HandleState::Live : HandleState::Dead;
    const auto& live = LiveEngines();
    const bool issuerLives = std::any_of(live.begin(), live.end(),
                                         [&](const Engine* e) { return e->id() == handle.engine; });
    return issuerLives ? HandleState::Elsewhere : HandleState::Dead;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      id_(NextEngineId()),
      sequences_(time_),
      table_(id_),
      random_(options_.seed) {
    // From here on Current() gives this engine, also to the services and system factories
    // constructed below.
    LiveEngines().push_back(this);
    CurrentEngine() = this;
    if (options_.dataDir.empty()) {
        tempDataDir_ = MakeTempDataDir();
        options_.dataDir = tempDataDir_;
    }
    std::filesystem::create_directories(options_.dataDir);
    input_ = std::make_unique<InputState>();
    resources_ = std::make_unique<Resources>(options_.assetRoots);
    // A change a killed run left half-done is finished before any store is read.
    commit_ = std::make_unique<JointCommit>(options_.dataDir);
    commit_->Recover();
    // Preferences holds a raw pointer to commit_. The member order in the class keeps this valid:
    // commit_ is declared first and so is destroyed after prefs_.
    prefs_ = std::make_unique<Preferences>(options_.dataDir / "prefs.json", commit_.get());
    platform_ = std::make_unique<PlatformInfo>(options_.language);
    templates_ = std::make_unique<TemplateLibrary>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    for (const EngineSystemFactory& factory : EngineSystemFactories())
        systems_.push_back(factory.create(*this));
    // The sort is stable, so systems with the same order() keep the order in which their factories
    // were registered.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

Engine::~Engine() {
    Engine* const wasCurrent = CurrentEngine();
    // The hooks run during teardown may use the static facades, which must reach this engine even
    // if another one was current.
    CurrentEngine() = this;
    sequences_.Clear();
    // RootObjects returns a copy, so DestroyNow can erase from objects_ during the loop. Scenes,
    // systems and templates still exist while these hooks run.
    for (GameObject* root : RootObjects()) DestroyNow(*root);
    FreeDead();
    scenes_.reset();
    systems_.clear();
    templates_.reset();
    // Must come before the newest engine is picked, or this one could be chosen. With engines 1, 2
    // and 3 alive and 3 current, destroying 3 makes 2 current, while destroying 1 leaves 3
    // current.
    std::erase(LiveEngines(), this);
    Engine* const newest = LiveEngines().empty() ? nullptr : LiveEngines().back();
    CurrentEngine() = wasCurrent != this ? wasCurrent : newest;
    if (!tempDataDir_.empty()) {
        // The overload with an error code does not throw when the folder cannot be removed, which
        // matters inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(tempDataDir_, ignored);
    }
}

Engine& Engine::Current() {
    // Callers need a running engine: without assertions a null pointer would be dereferenced. Code
    // that may run with no engine uses TryCurrent.
    assert(CurrentEngine() && "no engine is running");
    return *CurrentEngine();
}

Engine* Engine::TryCurrent() {
    return CurrentEngine();
}

void Engine::MakeCurrent() {
    CurrentEngine() = this;
}

Engine* Engine::FindById(uint32_t id) {
    for (Engine* engine : LiveEngines()) {
        if (engine->id_ == id) return engine;
    }
    return nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* object = owned.get();
    object->engine_ = this;
    object->name_ = std::move(name);
    // This number is also the key in owned_ and what FindObjectById looks up. It only grows, so
    // appending to objects_ keeps that list in creation order.
    object->creationOrder_ = nextCreationOrder_++;
    table_.Add(*object);
    owned_.emplace(object->creationOrder_, std::move(owned));
    objects_.push_back(object);
    object->transform_ = object->AddComponent<Transform>();
    if (parent) object->transform_->SetParent(parent, false);
    return object;
}

void Engine::OnComponentAttached(Component& component) {
    // The component enters the table before it can wake, so its handle already resolves inside
    // Awake.
    table_.Add(component);
    if (!buildBatches_.empty()) {
        component.waitingForBuild_ = true;
        buildBatches_.back().push_back(&component);
        return;
    }
    WakeComponent(component);
}

void Engine::BeginBuild() {
    buildBatches_.emplace_back();
}

// Wakes the components of the innermost open batch, even if an outer batch is still open. The
// batch is popped first, so components added by an Awake join the outer batch, or wake at once if
// there is none.
void Engine::EndBuild() {
    assert(!buildBatches_.empty() && "EndBuild without BeginBuild");
    std::vector<Component*> batch = std::move(buildBatches_.back());
    buildBatches_.pop_back();
    // All flags are cleared before the first Awake. If that Awake activates another object of the
    // batch, its components can wake right then, and the second loop passes over them because they
    // are already awoken.
    for (Component* c : batch) c->waitingForBuild_ = false;
    for (Component* c : batch) {
        if (!c->destroyed_) WakeComponent(*c);
    }
}

// Wakes a component at most once. One on an inactive object stays asleep until OnActiveChanged
// tries again. A disabled component still gets Awake, just not OnEnable.
void Engine::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_ || c.waitingForBuild_ || !c.gameObject_->activeInHierarchy())
        return;
    // Set before Awake, so a nested call for the same component does nothing and cannot enter it
    // in the lists twice.
    c.awoken_ = true;
    if (c.hooks_ & Component::kUpdate) updateList_.push_back(&c);
    if (c.hooks_ & Component::kFixedUpdate) fixedList_.push_back(&c);
    if (c.hooks_ & Component::kLateUpdate) lateList_.push_back(&c);
    pendingStart_.push_back(&c);
    c.Awake();
    // Reads the flags afresh, so a component that disabled itself in Awake gets no OnEnable.
    NotifyEnabledState(c);
}

// Compares the state the component should have with the one it was last told, so OnEnable and
// OnDisable alternate. Enabling a component on an inactive object changes neither value and calls
// nothing.
void Engine::NotifyEnabledState(Component& c) {
    const bool should =
        c.awoken_ && !c.destroyed_ && c.enabled_ && c.gameObject_->activeInHierarchy();
    if (should == c.enableNotified_) return;
    // Stored before the hook runs, so a hook that switches the component again compares against
    // the new state.
    c.enableNotified_ = should;
    if (should) {
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

void Engine::OnComponentEnabledChanged(Component& component) {
    NotifyEnabledState(component);
}

void Engine::OnActiveChanged(GameObject& object) {
    // Components may be added by the hooks we call: index, do not iterate.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            WakeComponent(c);
            continue;
        }
        NotifyEnabledState(c);
        // Sequences end when the object becomes inactive. Disabling just the component goes
        // through OnComponentEnabledChanged and leaves them running.
        if (!object.activeInHierarchy()) sequences_.StopOwnedBy(c.handle());
    }
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0) {
        // A handle is kept instead of a pointer, since the object may be destroyed and freed
        // before the delay is over.
        timedDestroys_.push_back({object->handle(), time_.time + delay});
        return;
    }
    object->destroyRequested_ = true;
    endOfFrameDestroys_.push_back(object->handle());
}

void Engine::Destroy(Component* component, float delay) {
    if (!component || component->destroyed_) return;
    assert(dynamic_cast<Transform*>(component) == nullptr &&
           "a transform goes only with its object");
    if (delay > 0) {
        timedDestroys_.push_back({component->handle(), time_.time + delay});
        return;
    }
    component->destroyRequested_ = true;
    endOfFrameDestroys_.push_back(component->handle());
}

void Engine::DestroyImmediate(GameObject* object) {
    if (object && !object->destroyed_) DestroyNow(*object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag below is set on this object alone, so a child first leaves its parent and does not
    // depend on the parent's survival.
    if (object->transform().parent()) object->transform().SetParent(nullptr, true);
    object->persistent_ = true;
}

// Parents come before their children, which is also the order in which DestroyNow runs their
// hooks.
void Engine::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Works in phases: mark the whole subtree, run the last hooks, then detach it and take it out of
// the table. During the hooks every doomed object already counts as destroyed, so Destroy ignores
// it, yet its handles have not been removed from the table.
void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    CollectSubtree(root, doomed);
    for (GameObject* o : doomed) o->destroyed_ = true;
    for (GameObject* o : doomed) {
        // OnDestroy may add components: index, do not iterate.
        for (size_t i = 0; i < o->components_.size(); ++i) RetireComponent(*o->components_[i]);
    }
    root.transform().DetachFromParent();
    for (GameObject* o : doomed) {
        for (auto& c : o->components_) table_.Remove(*c);
        table_.Remove(*o);
        auto it = owned_.find(o->creationOrder_);
        // Ownership moves instead of ending, because the update lists, pending starts and build
        // batches may still hold raw pointers to these components until FreeDead.
        deadObjects_.push_back(std::move(it->second));
        owned_.erase(it);
    }
    std::erase_if(objects_, [](GameObject* o) { return o->destroyed_; });
    listsDirty_ = true;
}

// OnDisable runs only if the component was last told it is enabled, and OnDestroy only if it ever
// woke. Setting destroyed_ first keeps NotifyEnabledState from calling OnEnable again if a hook
// touches the enabled state.
void Engine::RetireComponent(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    sequences_.StopOwnedBy(c.handle());
    if (c.awoken_) c.OnDestroy();
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    RetireComponent(c);
    table_.Remove(c);
    auto& list = c.gameObject_->components_;
    // Searched only after RetireComponent, whose hooks may add components and so move the entries
    // of this list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
    listsDirty_ = true;
}

GameObject* Engine::FindObjectById(int64_t id) const {
    auto it = owned_.find(id);
    return it == owned_.end() ? nullptr : it->second.get();
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_) {
        if (!o->transform().parent()) roots.push_back(o);
    }
    return roots;
}

// Tries every root with the first name, not just the first such root. For "Heroes/Nora" with two
// roots named Heroes, the second is searched if the first has no Nora. Inactive roots are
// considered too.
GameObject* Engine::FindObjectByPath(std::string_view path) const {
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    for (GameObject* root : RootObjects()) {
        if (root->name() != parts[0]) continue;
        Transform* t = &root->transform();
        for (size_t i = 1; t && i < parts.size(); ++i) t = t->Find(parts[i]);
        if (t) return &t->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------- frame loop

void Engine::RunPendingStarts() {
    // Start may spawn objects whose Start must also run before their first update.
    for (int pass = 0; pass < 8 && !pendingStart_.empty(); ++pass) {
        // Taking the list leaves an empty one for components that wake during this pass; the next
        // pass picks them up. What is left after eight passes waits for the next call.
        std::vector<Component*> batch = std::move(pendingStart_);
        pendingStart_.clear();
        bool startedAny = false;
        for (Component* c : batch) {
            if (c->destroyed_) continue;
            if (!c->isActiveAndEnabled()) {
                pendingStart_.push_back(c);  // starts when it is first enabled
                continue;
            }
            if (c->started_) continue;
            c->started_ = true;
            startedAny = true;
            c->Start();
        }
        // Only components that cannot start yet are left. Say A and a disabled C are pending and A
        // spawns B: pass one starts A, pass two starts B, and pass three finds only C and stops.
        if (!startedAny) break;
    }
}

void Engine::RunUpdateList(unsigned hookBit) {
    std::vector<Component*>& list = hookBit == Component::kUpdate        ? updateList_
                                    : hookBit == Component::kFixedUpdate ? fixedList_
                                                                         : lateList_;
    // The count is taken up front, so components that wake during the pass wait for the next one.
    // Access by index survives the list growing, and nothing is removed here because the lists are
    // purged only in FreeDead.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        if (hookBit == Component::kUpdate) {
            c->Update();
        } else if (hookBit == Component::kFixedUpdate) {
            c->FixedUpdate();
        } else {
            c->LateUpdate();
        }
    }
}

void Engine::RunFixedSteps() {
    // Frame time is saved up and spent in whole steps. With a step of 0.02, a frame of 0.05 runs
    // two steps and carries 0.01 into the next frame.
    time_.fixedAccumulator += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    const float frameDelta = time_.deltaTime;
    const double frameTime = time_.time;
    // The tolerance lets a step run when rounding leaves the sum a hair short. That can make the
    // remainder slightly negative, which is why it is set back to zero after the loop.
    while (time_.fixedAccumulator >= step - 1e-7) {
        time_.fixedAccumulator -= step;
        ++time_.fixedStepCount;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Code run inside the step reads fixed values from the ordinary time fields. The frame's
        // own values are put back after each step, because Update and the timed destroys rely on
        // them.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.time = time_.fixedTime;
        // Runs before each step, so an object spawned in one step can take part in the next step
        // of the same frame.
        RunPendingStarts();
        RunUpdateList(Component::kFixedUpdate);
        for (auto& s : systems_) s->OnFixedAnimation();
        sequences_.RunFixedWaits();
        for (auto& s : systems_) s->OnFixedSimulation(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        time_.time = frameTime;
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

void Engine::ProcessTimedDestroys() {
    if (timedDestroys_.empty()) return;
    std::vector<TimedDestroy> waiting;
    for (const TimedDestroy& d : timedDestroys_) {
        if (time_.time + 1e-9 < d.when) {
            waiting.push_back(d);
            continue;
        }
        // A target that died before its time no longer resolves, and its entry is dropped.
        if (Object* target = table_.Resolve(d.target)) {
            target->destroyRequested_ = true;
            endOfFrameDestroys_.push_back(d.target);
        }
    }
    timedDestroys_ = std::move(waiting);
}

void Engine::ProcessEndOfFrameDestroys() {
    // OnDestroy may ask for more destroys: keep going until none are left.
    while (!endOfFrameDestroys_.empty()) {
        std::vector<Handle> batch = std::move(endOfFrameDestroys_);
        endOfFrameDestroys_.clear();
        for (Handle h : batch) {
            // A child queued together with its parent, or a target queued twice, no longer
            // resolves the second time. Both casts then give null and the entry is passed over.
            Object* target = table_.Resolve(h);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*component);
            }
        }
    }
}

void Engine::RemoveDeadFromLists() {
    if (!listsDirty_) return;
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(updateList_, dead);
    std::erase_if(fixedList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(pendingStart_, dead);
    for (auto& batch : buildBatches_) std::erase_if(batch, dead);
    listsDirty_ = false;
}

void Engine::FreeDead() {
    // Must precede the two clears: the purge reads destroyed_ through the very pointers whose
    // memory is freed next.
    RemoveDeadFromLists();
    deadComponents_.clear();
    deadObjects_.clear();
}

// The order of the calls is the contract of a frame: starts, fixed steps, Update, sequences,
// animation, LateUpdate, destroys, scene change, freeing, and last the end-of-frame and render
// hooks.
void Engine::RunFrame(float realDelta) {
    MakeCurrent();
    // A negative delta becomes zero and a long stall is cut to the maximum, which also limits how
    // many fixed steps one frame must catch up on.
    const float real = std::clamp(realDelta, 0.0f, Time::kMaxFrameTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // With a time scale of 0 the scaled clock stands still and no new fixed steps fall due, but
    // Update still runs, with a delta of 0.
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;

    input_->BeginFrame();
    RunPendingStarts();
    RunFixedSteps();
    // Objects spawned by the fixed steps get their Start before the first Update.
    RunPendingStarts();
    RunUpdateList(Component::kUpdate);
    sequences_.RunFrameWaits();
    for (auto& s : systems_) s->OnFrameAnimation();
    RunUpdateList(Component::kLateUpdate);
    // Comes before the end-of-frame destroys, so a delay that has run out takes effect in this
    // same frame.
    ProcessTimedDestroys();
    ProcessEndOfFrameDestroys();
    // Placed before FreeDead, so objects destroyed by a scene change are freed in this frame too.
    scenes_->ApplyPendingLoad();
    FreeDead();
    for (auto& s : systems_) s->OnEndOfFrame();
    for (auto& s : systems_) s->OnRender();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    // The goal is in scaled time. Asking for 0.05 seconds at 60 frames a second and normal speed
    // takes three frames. A time scale of 0 would never get there, so the loop ends after the
    // frame that leaves it at 0, and the guard bounds very slow clocks.
    const double end = time_.time + seconds;
    int guard = 0;
    do {
        Step();
    } while (time_.time + 1e-9 < end && ++guard < 10'000'000 && time_.timeScale > 0);
}

void Engine::NotifySceneLoaded() {
    for (auto& s : systems_) s->OnSceneLoaded();
}

void Engine::NotifySceneUnloading() {
    for (auto& s : systems_) s->OnSceneUnloading();
}

// ---------------------------------------------------------------- facades

GameObject* CreateGameObject(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent);
}
void Destroy(GameObject* object, float delay) {
    Engine::Current().Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
    Engine::Current().Destroy(component, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

// Gives the first match in creation order and passes over objects that are inactive or under an
// inactive parent.
GameObject* FindWithTag(std::string_view tag) {
    for (GameObject* o : Engine::Current().objects()) {
        if (o->activeInHierarchy() && o->CompareTag(tag)) return o;
    }
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* o : Engine::Current().objects()) {
        if (o->activeInHierarchy() && o->CompareTag(tag)) found.push_back(o);
    }
    return found;
}

GameObject* FindGameObject(std::string_view nameOrPath) {
    Engine& engine = Engine::Current();
    // A slash selects the path search, which does not check whether objects are active; a bare
    // name finds only active ones.
    if (nameOrPath.find('/') != std::string_view::npos) return engine.FindObjectByPath(nameOrPath);
    for (GameObject* o : engine.objects()) {
        if (o->activeInHierarchy() && o->name() == nameOrPath) return o;
    }
    return nullptr;
}

}  // namespace vm
