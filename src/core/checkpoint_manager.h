#pragma once
#include <vector>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}
class Hero;
class CheckpointText;

/// Remembers where the heroes stood and how they fared each time a checkpoint
/// is taken in this level, and puts the party back at the latest one after a
/// death. Nothing of it outlives the level scene.
class CheckpointManager : public vm::Component {
  public:
    /// One hero at one recording.
    struct CheckpointHeroInformation {
        HeroName heroName = HeroName::AlieonorTheMessenger;
        vm::Vec3 heroPosition{0};
        vm::Quat heroRotation{1, 0, 0, 0};
        float heroEnergy = 0;
        float heroHealth = 0;
    };

    static constexpr vm::Singleton<CheckpointManager> Instance{};

    vm::Ref<vm::GameObject> checkpointButton;
    /// Shown on the controlled hero for two seconds when a checkpoint is taken.
    vm::Prefab takenPrefab;
    std::vector<vm::Ref<Hero>> heroes;
    /// Every recording of the level, oldest first, one record per hero each.
    std::vector<CheckpointHeroInformation> checkpointInformation;
    bool isCheckpointReached = false;
    vm::Ref<CheckpointText> checkpointText;
    /// Raised at the start of every restore: the heroes leave their dying state and
    /// the level's resettable pieces put themselves back.
    vm::Event<> checkpointed;

    /// Records every hero as it stands now.
    void SaveCheckpointInformation();
    /// Puts every hero back as the latest recording left it (a restore with no
    /// recording only resumes the level), then resumes play.
    void LoadCheckpointInformation();
    bool IsChecpointReached() const { return isCheckpointReached; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<CheckpointManager>& f);

  private:
    void ShowTakenEffect();
    void Restore(Hero& hero, const CheckpointHeroInformation& record);
    Hero* FirstHeroNamed(HeroName name) const;
};
