#pragma once
// The walled enemy arena (tests/fixtures/enemies, Level90) with the bad hazard
// content of tests/fixtures/hazards laid over it, for traps and missiles
// spawned from their real templates and run through the real loop.

#include <initializer_list>
#include <string>

#include "enemies/enemy_arena_fixture.h"
#include "heroes/debuff_controller.h"
#include "heroes/freezed_debuff.h"
#include "heroes/poisoned_debuff.h"

namespace vm::test {

class HazardArenaTest : public EnemyArenaTest {
  protected:
    void SetUp() override { SetUpWith({"enemies", "hazards"}); }
    /// The arena over the game's assets with these fixture folders laid on top,
    /// the last one uppermost.
    void SetUpWith(std::initializer_list<const char*> overlays) {
        EngineOptions options = TestOptions();
        for (const char* overlay : overlays)
            options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / overlay);
        engine = std::make_unique<Engine>(options);
        EnterArena();
    }

    /// A copy of a template at a point, facing `yaw` degrees from +z.
    GameObject* Put(const std::string& path, Vec3 position, float yaw = 0) {
        GameObject* object = Instantiate(path, position, EulerToQuat({0, yaw, 0}));
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    template <class T>
    T* PutWith(const std::string& path, Vec3 position, float yaw = 0) {
        GameObject* object = Put(path, position, yaw);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class D>
    static size_t DebuffsOn(Hero* hero) {
        size_t count = 0;
        for (Debuff* debuff : DebuffController::DebuffsOf(hero->gameObject()))
            if (dynamic_cast<D*>(debuff)) ++count;
        return count;
    }
    bool Logged(const std::string& a, const std::string& b) const {
        for (const std::string& line : engine->journal().logs)
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    }
};

}  // namespace vm::test
