#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/journal.h"
#include "platform/core/object_table.h"
#include "platform/core/random.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/singleton_slots.h"
#include "platform/core/time.h"

namespace vm {

class GameObject;
class Component;
class Transform;
class InputState;
class Resources;
class Preferences;
class JointCommit;
class PlatformInfo;
class SceneManager;
class TemplateLibrary;

struct EngineOptions {
    /// Searched first to last: overlays (--assets) before the built-in root.
    std::vector<std::filesystem::path> assetRoots;
    /// Where preferences and saves live; empty means a fresh temporary folder.
    std::filesystem::path dataDir;
    std::string language;  // "en", "ru"; empty asks the device
    uint32_t seed = 1;
    bool headless = true;
    /// The frame time of headless runs.
    float fixedFrameTime = 1.0f / 60.0f;
};

/// Owns every service of one running game: objects, time, sequences, input,
/// resources, storage, scenes and the registered systems. Game code reaches it
/// through the static facades (Time, Random, Input, Scenes …) bound to the current
/// engine, so each test builds its own and nothing else is global.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();
    /// Makes this engine the one the facades speak to (the newest one is by default).
    void MakeCurrent();
    /// The live engine with this id, or null once it is gone.
    static Engine* FindById(uint32_t id);
    /// Unique in the process and never reused: every handle names its engine by it.
    uint32_t id() const { return id_; }

    const EngineOptions& options() const { return options_; }

    // ---- objects
    /// A new active object at the scene root (or under `parent`); its components
    /// wake as they are added unless a build batch is open.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of this frame, or after `delay` seconds of scaled time.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    /// Destroys at once; for scene changes and teardown, not for game code.
    void DestroyImmediate(GameObject* object);
    /// Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    /// Every live object in creation order (includes inactive ones).
    const std::vector<GameObject*>& objects() const { return objects_; }
    GameObject* FindObjectById(int64_t id) const;
    /// A root-first path of names: "Heroes/Nora/Hat".
    GameObject* FindObjectByPath(std::string_view path) const;
    std::vector<GameObject*> RootObjects() const;

    /// Opens a build batch: components created inside wake when the outermost
    /// batch of this nesting level closes (templates wake whole, after configuring).
    void BeginBuild();
    void EndBuild();

    // ---- frame loop
    /// Runs one whole frame of `realDelta` seconds (headless runs pass the fixed frame time).
    void RunFrame(float realDelta);
    /// Runs one frame of the headless frame time.
    void Step() { RunFrame(options_.fixedFrameTime); }
    void StepFrames(int frames);
    /// Steps whole frames until `seconds` of scaled time have passed (at least one frame).
    void StepSeconds(double seconds);

    // ---- services
    TimeState& time() { return time_; }
    SequenceScheduler& sequences() { return sequences_; }
    ObjectTable& objectTable() { return table_; }
    SingletonSlots& singletons() { return singletons_; }
    RandomSource& random() { return random_; }
    Journal& journal() { return journal_; }
    InputState& input() { return *input_; }
    Resources& resources() { return *resources_; }
    Preferences& prefs() { return *prefs_; }
    /// How the stores of the data folder write; see JointCommit.
    JointCommit& storeCommit() { return *commit_; }
    PlatformInfo& platform() { return *platform_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateLibrary& templates() { return *templates_; }

    /// The registered system of type T (null when its module is not linked).
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

    // ---- used by GameObject and Component
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    void NotifySceneLoaded();
    void NotifySceneUnloading();

  private:
    friend class GameObject;
    void WakeComponent(Component& component);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunUpdateList(unsigned hookBit);
    void ProcessTimedDestroys();
    void ProcessEndOfFrameDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    /// Runs OnDisable and OnDestroy and ends the sequences of a component that goes.
    void RetireComponent(Component& component);
    void NotifyEnabledState(Component& component);
    void RemoveDeadFromLists();
    void FreeDead();
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);

    EngineOptions options_;
    uint32_t id_;
    TimeState time_;
    SequenceScheduler sequences_;
    ObjectTable table_;
    SingletonSlots singletons_;
    RandomSource random_;
    Journal journal_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<JointCommit> commit_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<PlatformInfo> platform_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::unordered_map<int64_t, std::unique_ptr<GameObject>> owned_;  // by creation order
    std::vector<GameObject*> objects_;                                // creation order, live only
    // Destroyed things stay allocated until no list can still point at them.
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    int64_t nextCreationOrder_ = 1;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updateList_, fixedList_, lateList_;
    bool listsDirty_ = false;
    std::vector<std::vector<Component*>> buildBatches_;
    struct TimedDestroy {
        Handle target;
        double when;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Handle> endOfFrameDestroys_;
    std::filesystem::path tempDataDir_;
};

/// Game-facing helpers bound to the current engine.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
/// A root-first path or a bare name (first match in creation order).
GameObject* FindGameObject(std::string_view nameOrPath);

}  // namespace vm

#include "platform/core/game_object.h"

namespace vm {

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* o : Engine::Current().objects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* o : Engine::Current().objects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* t : o->GetComponents<T>()) found.push_back(t);
    }
    return found;
}

}  // namespace vm
