/*
 * Keeps a health bar over an enemy while living outside that enemy's hierarchy. Awake finds the
 * owner and then moves the bar to the shared canvas, Start records full health, and from then on
 * Update places the bar while LateUpdate refreshes its fill. Damage also refreshes the fill
 * directly through the owner's event. The bar destroys itself once the owner is gone or its health
 * is spent.
 */
#include "enemies/enemy_life_bar.h"

#include "enemies/enemy.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/bar_display.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

VM_REGISTER_COMPONENT(EnemyLifeBar, vm::Component)

void EnemyLifeBar::Reflect(vm::FieldList<EnemyLifeBar>& f) {
    f.Add("canvas", &EnemyLifeBar::canvas);
    f.Add("enemy", &EnemyLifeBar::enemy);
    f.Add("enemyScript", &EnemyLifeBar::enemyScript);
    f.Add("energyBar", &EnemyLifeBar::energyBar);
    f.Add("initialHealth", &EnemyLifeBar::initialHealth);
    f.Add("offset", &EnemyLifeBar::offset);
}

vm::GameObject* EnemyLifeBar::FindOrMakeCanvas() {
    // The first bar to find no canvas makes it, and later bars find that one by name.
    if (vm::GameObject* found = vm::FindGameObject(kCanvasName)) return found;
    vm::GameObject* made = vm::CreateGameObject(kCanvasName);
    made->AddComponent<vm::RectTransform>();
    // Beneath the level's own HUD, so buttons and panels cover the bars.
    made->AddComponent<vm::Canvas>()->sortingOrder = -1;
    return made;
}

void EnemyLifeBar::Awake() {
    canvas = FindOrMakeCanvas();
    // The owner must be looked up before the SetParent below, which takes the bar out from under
    // the enemy.
    enemyScript = GetComponentInParent<Enemy>();
    if (Enemy* owner = enemyScript.Get()) {
        owner->OnDamageRecieve.AddListener(this, &EnemyLifeBar::UpdateLifeBar);
        enemy = &owner->gameObject();
    }
    energyBar = GetComponentInChildren<vm::BarDisplay>(true);
    if (vm::GameObject* layer = canvas.Get()) transform().SetParent(&layer->transform(), false);
}

void EnemyLifeBar::Start() {
    // Read in Start because the enemy kinds set their health in Awake.
    if (const Enemy* owner = enemyScript.Get()) initialHealth = owner->GetHealth();
}

void EnemyLifeBar::Update() {
    FollowEnemy();
}

const vm::Camera* EnemyLifeBar::MainCamera() {
    const vm::Camera* kept = camera_.Get();
    // A camera that was switched off is replaced too, not only one that was destroyed.
    if (kept && kept->enabled()) return kept;
    camera_ = vm::Camera::main();
    return camera_.Get();
}

void EnemyLifeBar::FollowEnemy() {
    const vm::GameObject* owner = enemy.Get();
    const vm::Camera* camera = MainCamera();
    auto* rect = GetComponent<vm::RectTransform>();
    const vm::GameObject* layer = canvas.Get();
    const vm::Canvas* hud = layer ? layer->GetComponent<vm::Canvas>() : nullptr;
    if (!owner || !camera || !rect || !hud) return;
    const vm::Vec3 head = owner->transform().position() + vm::Vec3{0, offset, 0};
    const vm::Vec3 screen = camera->WorldToScreenPoint(head);
    const float scale = hud->scaleFactor();
    // With both anchors in the lower left corner, the position counts from there. Dividing by the
    // scale turns pixels into canvas units: 960 pixels at scale 2 become 480.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = vm::Vec2{screen.x, screen.y} / (scale > 0 ? scale : 1.0f);
    // Behind the camera the projection mirrors; the bar is simply not shown then.
    if (vm::BarDisplay* bar = energyBar.Get()) bar->SetEnabled(screen.z > 0);
}

void EnemyLifeBar::LateUpdate() {
    // Runs every frame since health can change without the damage event, as when a heal restores
    // it.
    UpdateLifeBar();
}

void EnemyLifeBar::UpdateLifeBar() {
    const Enemy* owner = enemyScript.Get();
    vm::BarDisplay* bar = energyBar.Get();
    if (!owner) {
        // The body was removed without its health running out (a golem on the deadly layer).
        vm::Destroy(&gameObject());
        return;
    }
    // Health is still 0 here until Start has run, and dividing by it would give no usable fill.
    if (initialHealth == 0) return;
    // With 100 at the start and 25 left the bar shows 0.25; health below 0 gives a negative value
    // and removes the bar.
    const float progress = owner->GetHealth() / initialHealth;
    if (bar) bar->progress = progress;
    if (progress <= 0) vm::Destroy(&gameObject());
}
