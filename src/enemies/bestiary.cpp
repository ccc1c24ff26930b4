/*
 * Sets out a display of enemies and heroes with a name above each. Awake() places copies of the
 * prefabs slot by slot, stills them and records them in `figures`; Start() removes the life bars
 * and gives each figure a text on the `labels` canvas; LateUpdate() moves those texts to where the
 * camera shows the figures. The order matters: Start() works from the list Awake() fills, and
 * LateUpdate() from the one Start() fills.
 */
#include "enemies/bestiary.h"

#include <algorithm>

#include "core/localized_text.h"
#include "core/text_table.h"
#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "enemies/enemy_life_bar.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(Bestiary, vm::Component)

void Bestiary::Reflect(vm::FieldList<Bestiary>& f) {
    f.Add("kinds", &Bestiary::kinds);
    f.Add("heroes", &Bestiary::heroes);
    f.Add("perRow", &Bestiary::perRow);
    f.Add("spacing", &Bestiary::spacing);
    f.Add("rowSpacing", &Bestiary::rowSpacing);
    f.Add("facing", &Bestiary::facing);
    f.Add("displayController", &Bestiary::displayController);
    f.Add("labels", &Bestiary::labels);
    f.Add("labelSize", &Bestiary::labelSize);
    f.Add("labelColour", &Bestiary::labelColour);
    f.Add("labelGap", &Bestiary::labelGap);
    f.Add("figures", &Bestiary::figures);
}

namespace {
/// The top of everything of a figure the camera shows (a hero's minimap icon is
/// not), in world height.
float TopOf(const vm::GameObject& figure, const vm::Camera& camera) {
    // Starting from the figure's own position gives a figure with no visible renderer a height of
    // 0 instead of an undefined one.
    float top = figure.transform().position().y;
    for (const vm::MeshRenderer* r : figure.GetComponentsInChildren<vm::MeshRenderer>()) {
        if (camera.cullingMask.Contains(r->gameObject().layer()))
            top = std::max(top, r->worldBounds().max.y);
    }
    return top;
}
}  // namespace

vm::Vec3 Bestiary::SlotPosition(int index) const {
    // Keeps a perRow of 0 or less from dividing by zero. Awake() applies the same floor, and the
    // two must agree for the heroes to begin a row.
    const int columns = std::max(perRow, 1);
    const int row = index / columns;
    const int column = index % columns;
    // Each row is centred on this object; later rows stand nearer the camera.
    const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * spacing;
    return transform().position() + vm::Vec3{x, 0, -static_cast<float>(row) * rowSpacing};
}

void Bestiary::Awake() {
    figures.clear();
    int slot = 0;
    // The slot advances even when Stand() places nothing, so an empty prefab leaves a gap and the
    // others keep their places.
    for (const vm::Prefab& kind : kinds) Stand(kind, slot++);
    // The heroes start a row of their own.
    const int columns = std::max(perRow, 1);
    // Rounds up to a whole row: 25 kinds in 11 columns give 35 / 11 × 11 = 33, while 22 stay at
    // 22.
    slot = (slot + columns - 1) / columns * columns;
    const int heroColumns = static_cast<int>(heroes.size());
    // Centres the heroes: three in 11 columns skip (11 − 3) / 2 = 4 slots and take columns 4 to 6.
    // With more heroes than columns the shift is 0 and they run on into the next row.
    slot += std::max(0, (columns - heroColumns) / 2);
    for (const vm::Prefab& hero : heroes) Stand(hero, slot++);
}

void Bestiary::Stand(const vm::Prefab& prefab, int slot) {
    if (!prefab) return;
    vm::GameObject* figure =
        vm::Instantiate(prefab, SlotPosition(slot), vm::EulerToQuat({0, facing, 0}));
    if (!figure) return;
    Still(*figure);
    figures.emplace_back(figure);
}

void Bestiary::Still(vm::GameObject& figure) const {
    if (auto* ai = figure.GetComponent<CommonAI>()) ai->SetEnabled(false);
    if (auto* agent = figure.GetComponent<vm::NavMeshAgent>()) agent->SetEnabled(false);
    // A kinematic body is not moved by gravity or collisions, so the figure keeps its slot.
    if (auto* body = figure.GetComponent<vm::Rigidbody>()) body->isKinematic = true;
    if (auto* animator = figure.GetComponent<vm::Animator>())
        animator->SetController(displayController);
}

void Bestiary::Start() {
    // The names take the place of the life bars.
    for (EnemyLifeBar* bar : vm::FindObjectsOfType<EnemyLifeBar>()) vm::Destroy(&bar->gameObject());
    labels_.clear();
    for (const vm::Ref<vm::GameObject>& figure : figures) {
        if (vm::GameObject* f = figure.Get()) WriteName(*f);
    }
}

void Bestiary::WriteName(vm::GameObject& figure) {
    vm::GameObject* canvas = labels.Get();
    const vm::Camera* camera = vm::Camera::main();
    // Start() makes the only calls and does not retry, so a figure met without a canvas or main
    // camera stays unnamed.
    if (!canvas || !camera) return;
    vm::GameObject* object = vm::CreateGameObject(figure.name());
    object->transform().SetParent(&canvas->transform(), false);
    auto* rect = object->AddComponent<vm::RectTransform>();
    // Anchored to the canvas's lower-left corner, so PlaceLabel() can use the screen point as the
    // position; the pivot below makes the text stand on that point, centred.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {labelSize * 12, labelSize * 1.6f};
    auto* text = object->AddComponent<vm::Text>();
    text->fontSize = labelSize;
    text->alignment = vm::TextAnchor::LowerCenter;
    text->wrap = false;
    text->bold = true;
    text->color = labelColour;
    // The name in the player's language, from the line "Bestiary" + the template's name.
    auto* localized = object->AddComponent<LocalizedText>();
    localized->key = kLabelPrefix + figure.name();
    text->text = TextTable::Line(localized->key);  // it woke before it had its key
    // The height is measured once, from the figure's position, so PlaceLabel() need not go through
    // the renderers each frame. A later change of pose does not move the name.
    labels_.push_back({&figure, text, TopOf(figure, *camera) - figure.transform().position().y});
}

void Bestiary::LateUpdate() {
    for (const Label& label : labels_) PlaceLabel(label);
}

void Bestiary::PlaceLabel(const Label& label) const {
    const vm::GameObject* figure = label.figure.Get();
    vm::Text* text = label.text.Get();
    const vm::Camera* camera = vm::Camera::main();
    const vm::GameObject* canvas = labels.Get();
    const vm::Canvas* surface = canvas ? canvas->GetComponent<vm::Canvas>() : nullptr;
    if (!figure || !text || !camera || !surface) return;
    const vm::Vec3 above = figure->transform().position() + vm::Vec3{0, label.height + labelGap, 0};
    const vm::Vec3 screen = camera->WorldToScreenPoint(above);
    // Screen points are divided by the canvas scale: at a factor of 2, x = 800 becomes 400. A
    // factor of 0 is replaced by 1 to avoid dividing by zero.
    const float scale = surface->scaleFactor() > 0 ? surface->scaleFactor() : 1.0f;
    text->GetComponent<vm::RectTransform>()->anchoredPosition =
        vm::Vec2{screen.x, screen.y} / scale;
}
