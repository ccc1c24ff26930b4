#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class BarDisplay;
class Camera;
class GameObject;
class RectTransform;
}  // namespace vm
class Enemy;

/// The bar that floats over an enemy's head. It lives in the HUD layer (moved
/// there on creation), follows the enemy's screen point every frame and shows
/// its health against the health of its first frame; it goes when that is spent.
class EnemyLifeBar : public vm::Component {
  public:
    vm::Ref<vm::GameObject> canvas;
    vm::Ref<vm::GameObject> enemy;
    vm::Ref<Enemy> enemyScript;
    vm::Ref<vm::BarDisplay> energyBar;
    float initialHealth = 0;
    /// Height of the bar above the enemy's position, in world units.
    float offset = 2.2f;

    void UpdateLifeBar();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static constexpr const char* kCanvasName = "DynamicElementsCanvas";
    static void Reflect(vm::FieldList<EnemyLifeBar>& f);

  private:
    /// The HUD layer of floating bars; made when the level has none.
    static vm::GameObject* FindOrMakeCanvas();
    /// The main camera, looked up again only when the one kept is gone: a search
    /// of the scene per bar per frame costs more than all the enemies' senses.
    const vm::Camera* MainCamera();
    vm::Ref<vm::Camera> camera_;
    void FollowEnemy();
};
