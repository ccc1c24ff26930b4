/*
 * Calls up one bunny per usable spawn point, listens for each one's death and passes the running
 * count to the animator after every summoning and every death. The count must match the subscribed
 * bunnies, or the animator would be told of bunnies that are not there.
 */
#include "enemies/snow_sorceres.h"

#include "audio/sound_manager.h"
#include "enemies/snow_bunny.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SnowSorceres, Enemy)
VM_REGISTER_COMPONENT(SnowSorceresAI, CommonAI)

void SnowSorceres::Reflect(vm::FieldList<SnowSorceres>& f) {
    f.Add("spawnPoints", &SnowSorceres::spawnPoints);
    f.Add("needleCharger", &SnowSorceres::needleCharger);
    f.Add("rabbitPrefab", &SnowSorceres::rabbitPrefab);
    f.Add("totalRabbits", &SnowSorceres::totalRabbits);
}

void SnowSorceres::Awake() {
    Enemy::Awake();
    SetNumbers({120, 10, 1, 7});
    isInvisibilityIgnored = true;
}

void SnowSorceres::InstantiateRabbits() {
    for (const vm::Ref<vm::GameObject>& ref : spawnPoints) {
        const vm::GameObject* point = ref.Get();
        // An empty point is skipped on its own: three points with one missing still give two
        // bunnies.
        if (!point || !rabbitPrefab) continue;
        vm::GameObject* bunny =
            vm::Instantiate(rabbitPrefab, point->transform().position(), vm::Quat{1, 0, 0, 0});
        auto* script = bunny ? bunny->GetComponent<SnowBunny>() : nullptr;
        // A copy without `SnowBunny` could not report its death, so it is left out of the count,
        // which would otherwise never fall back.
        if (!script) continue;
        rabbitObject = bunny;
        script->bunnyDeath.AddListener(this, &SnowSorceres::BunnyDeath);
        // Adds to those still alive: one survivor and three new bunnies make 4.
        totalRabbits += 1;
    }
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->summonSound);
    // Sent once after the loop, so the animator sees the final sum and not each step towards it.
    SetBunniesLeft();
}

void SnowSorceres::BunnyDeath() {
    totalRabbits -= 1;
    SetBunniesLeft();
}

void SnowSorceres::SetBunniesLeft() {
    if (vm::Animator* a = animator.Get()) a->SetInteger("BunniesLeft", totalRabbits);
}
