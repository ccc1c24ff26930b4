/*
 * Hangs a copy of the matching icon template under each hero, exit point and gear found when the
 * level starts, then enters the icon in the shared list and lays it flat at once. Objects created
 * afterwards get no icon from here.
 */
#include "ui/minimap_icons.h"

#include "core/exit_point.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "progress/gear.h"
#include "ui/minimap_image.h"
#include "ui/rotate_minimap_images.h"

VM_REGISTER_COMPONENT(MinimapIcons, vm::Component)

void MinimapIcons::Start() {
    for (Hero* hero : vm::FindObjectsOfType<Hero>()) {
        // The hero's name value is the index into `heroIcons`: with two icons listed, a hero of
        // value 2 gets none.
        const auto index = static_cast<size_t>(hero->GetHeroName());
        if (index < heroIcons.size()) Attach(heroIcons[index], hero->gameObject());
    }
    for (ExitPoint* exit : vm::FindObjectsOfType<ExitPoint>()) Attach(exitIcon, exit->gameObject());
    for (Gear* gear : vm::FindObjectsOfType<Gear>()) Attach(gearIcon, gear->gameObject());
}

void MinimapIcons::Attach(const vm::Prefab& icon, vm::GameObject& owner) const {
    if (!icon) return;
    vm::GameObject* copy = vm::Instantiate(icon, &owner.transform());
    MinimapImage* image = copy ? copy->GetComponent<MinimapImage>() : nullptr;
    // A template without a MinimapImage leaves its copy in place, but unlisted and unturned.
    if (!image) return;
    // The list was collected on this same first frame, maybe before these existed.
    if (RotateMinimapImages* list = image->rotateMinimapImages.Get()) list->AddImage(image);
    image->Rotate();
}
