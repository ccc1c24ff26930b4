#pragma once
#include <string_view>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

/// The level state controller: which level this is, its state, the exit points
/// still waiting for their hero, and the level clock.
class GameManager : public vm::Component {
  public:
    static constexpr vm::Singleton<GameManager> Instance{};

    int level = 0;
    int exitPointsLeft = 0;
    GameState state = GameState::OnStart;
    float totalTime = 0;

    int GetLevel() const { return level; }
    float GetTotallTime() const { return totalTime; }
    /// Plays the panel sound, then sets the state.
    void ChangeState(GameState newState);
    void InExitPoint();
    void OutExitPoint();

    /// "Level7" → 7, "Level12" → 12; 0 (and a content error) when the name has no number there.
    static int ParseLevelNumber(std::string_view sceneName);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<GameManager>& f) {
        f.Add("level", &GameManager::level);
        f.Add("exitPointsLeft", &GameManager::exitPointsLeft);
        f.Add("state", &GameManager::state);
        f.Add("totalTime", &GameManager::totalTime);
    }

  private:
    void HandleState();
};
