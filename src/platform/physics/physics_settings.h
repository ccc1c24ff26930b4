#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

/// The project-wide physics settings (assets/Settings/Physics.json): gravity, the
/// layer names and which layer pairs collide. Read once per engine.
struct PhysicsSettings {
    static constexpr int kLayerCount = 32;

    Vec3 gravity{0, -9.81f, 0};
    /// Ray casts and overlaps see trigger volumes unless a query says otherwise.
    bool queriesHitTriggers = true;
    float defaultFriction = 0.6f;
    /// Below these speeds (m/s, rad/s) for a moment a body falls asleep.
    float sleepLinearSpeed = 0.05f;
    float sleepAngularSpeed = 0.05f;
    std::array<std::string, kLayerCount> layerNames{};
    /// Row a, bit b: layers a and b collide. Kept symmetric.
    std::array<uint32_t, kLayerCount> collides{};

    PhysicsSettings();
    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    /// The layer of a name, or -1.
    int LayerOf(std::string_view name) const;

    /// Reads the settings file's JSON; each bad entry is reported with `file` and
    /// its place and keeps the default.
    static PhysicsSettings FromJson(const nlohmann::json& j, std::string_view file);
};

}  // namespace vm
