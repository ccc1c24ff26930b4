/*
 * Turns the settings file's JSON into a PhysicsSettings and keeps the matrix of colliding layers.
 * FromJson starts from the defaults and overwrites them entry by entry, logging a bad entry and
 * going on with the next. Layer names are read before the ignored pairs, which may refer to them.
 * Collides and SetCollides check their layers first, so an index out of range neither reads nor
 * writes the matrix.
 */
#include "platform/physics/physics_settings.h"

#include <string>

#include "platform/core/content_reader.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace vm {
namespace {

using Json = nlohmann::json;

// Guards the array indexes and the shifts below; shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined in C++.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsSettings::kLayerCount;
}

/// A layer written as its number or its name; -1 when it names none.
int ReadLayer(const PhysicsSettings& s, const Json& j) {
    // Dropped on purpose: ReadIgnoredPairs reports the pair as a whole when either layer comes
    // back as -1.
    ContentError ignored;
    int layer = -1;
    if (j.is_string()) return s.LayerOf(j.get<std::string>());
    return ContentReader(j, ignored).AsInt(layer, 0, PhysicsSettings::kLayerCount - 1) ? layer : -1;
}

bool ReadNumber(const Json& j, std::string_view file, std::string_view where, float& out) {
    ContentError fault;
    if (ContentReader(j, fault, std::string(where)).AsNumber(out)) return true;
    Log::Content(file, fault.path, fault.what);
    return false;
}

void ReadLayerNames(PhysicsSettings& s, const Json& j, std::string_view file) {
    if (!j.is_object()) {
        Log::Content(file, "/layers", "expected an object of layer number → name");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string where = "/layers/" + key;
        int layer = -1;
        try {
            size_t used = 0;
            layer = std::stoi(key, &used);
            // stoi stops at the first character that isn't a digit, so "3x" gives 3 with `used` 1
            // against a size of 2 and is rejected.
            if (used != key.size()) layer = -1;
        } catch (const std::exception&) {
            // stoi throws for a key without a number, such as "abc", and for one too large for an
            // int; both end up as an invalid layer.
            layer = -1;
        }
        if (!ValidLayer(layer)) {
            Log::Content(file, where, "expected a layer number 0..31 as the key");
        } else if (!value.is_string()) {
            Log::Content(file, where, "expected the layer's name as a string");
        } else {
            // A name given for layer 0 replaces "Default".
            s.layerNames[layer] = value.get<std::string>();
        }
    }
}

void ReadIgnoredPairs(PhysicsSettings& s, const Json& j, std::string_view file) {
    if (!j.is_array()) {
        Log::Content(file, "/ignoreCollisions", "expected a list of [layer, layer] pairs");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& pair = j[i];
        // The shape is checked before indexing, so an entry that isn't a list of two gives -1 for
        // both layers and is skipped with one message.
        const int a = pair.is_array() && pair.size() == 2 ? ReadLayer(s, pair[0]) : -1;
        const int b = pair.is_array() && pair.size() == 2 ? ReadLayer(s, pair[1]) : -1;
        if (a < 0 || b < 0) {
            Log::Content(file, Concat("/ignoreCollisions/", i),
                         "expected [layer, layer] with layer numbers 0..31 or layer names");
            continue;
        }
        // The two layers may be the same: [3, 3] stops layer 3 from colliding with itself.
        s.SetCollides(a, b, false);
    }
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    // Sets each bit, so all layer pairs collide until one is ignored.
    collides.fill(0xffffffffu);
    layerNames[0] = "Default";
}

bool PhysicsSettings::Collides(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // Bit b of row a is the answer: for a = 2 and b = 5, row 2 is shifted right by 5 and its
    // lowest bit kept.
    return (collides[a] >> b) & 1u;
}

void PhysicsSettings::SetCollides(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    // Both rows change together, so Collides(a, b) and Collides(b, a) agree. For 2 and 5 that is
    // bit 5 of row 2 and bit 2 of row 5.
    if (collide) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
}

int PhysicsSettings::LayerOf(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i) {
        // Layers without a name are passed over, and if two share a name the lower number wins.
        if (!layerNames[i].empty() && layerNames[i] == name) return i;
    }
    return -1;
}

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& j, std::string_view file) {
    PhysicsSettings s;
    if (!j.is_object()) {
        Log::Content(file, "", "expected an object of physics settings");
        return s;
    }
    // Names first, so that the ignored pairs may use them.
    if (j.contains("layers")) ReadLayerNames(s, j["layers"], file);
    for (const auto& [key, value] : j.items()) {
        const std::string where = "/" + key;
        // Already read above. nlohmann::json by default walks an object in key order, which would
        // put "ignoreCollisions" ahead of "layers".
        if (key == "layers") continue;
        if (key == "gravity") {
            // The parser reports a bad vector by throwing; catching it here keeps the default
            // gravity and lets the remaining keys be read.
            try {
                s.gravity = FieldCodec<Vec3>::Parse(value);
            } catch (const FieldError&) {
                Log::Content(file, where, Concat("expected ", FieldCodec<Vec3>::Expected()));
            }
        } else if (key == "queriesHitTriggers") {
            if (value.is_boolean()) {
                s.queriesHitTriggers = value.get<bool>();
            } else {
                Log::Content(file, where, "expected true or false");
            }
        } else if (key == "defaultFriction") {
            ReadNumber(value, file, where, s.defaultFriction);
        } else if (key == "sleepThreshold") {
            if (!value.is_object()) {
                Log::Content(file, where, "expected {\"linear\": m/s, \"angular\": rad/s}");
                continue;
            }
            // Either speed may be left out, and it then keeps its default.
            if (value.contains("linear"))
                ReadNumber(value["linear"], file, where + "/linear", s.sleepLinearSpeed);
            if (value.contains("angular"))
                ReadNumber(value["angular"], file, where + "/angular", s.sleepAngularSpeed);
        } else if (key == "ignoreCollisions") {
            ReadIgnoredPairs(s, value, file);
        } else {
            Log::Content(file, where,
                         "unknown key (expected gravity, queriesHitTriggers, defaultFriction, "
                         "sleepThreshold, layers "
                         "or ignoreCollisions)");
        }
    }
    return s;
}

}  // namespace vm
