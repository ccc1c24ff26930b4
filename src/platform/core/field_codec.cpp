/*
 * Decodes vectors, colours and layer masks from JSON, and describes live objects as JSON
 * references. Each reader checks the shape of the value first and throws FieldError with its
 * codec's Expected() text when it does not fit, so the caller can say what was wanted. References
 * only travel outwards here, from an object to its path and creation number.
 */
#include "platform/core/field_codec.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace vm {

Vec3 FieldCodec<Vec3>::Parse(const nlohmann::json& j) {
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    if (!j.is_object()) throw FieldError(Expected());
    Vec3 v(0);
    const char* keys[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (!j.contains(keys[i])) continue;
        if (!j[keys[i]].is_number()) throw FieldError(Expected());
        v[i] = j[keys[i]].get<float>();
    }
    // Missing axes are allowed but unknown keys are not: {"y": 2} gives (0, 2, 0), while {"Y": 2}
    // throws instead of quietly leaving the axis at 0.
    for (const auto& [key, value] : j.items()) {
        if (key != "x" && key != "y" && key != "z") throw FieldError(Expected());
    }
    return v;
}

void FieldCodec<Vec2>::Read(Vec2& v, const nlohmann::json& j, FieldContext&) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v = {j[0].get<float>(), j[1].get<float>()};
        return;
    }
    if (!j.is_object()) throw FieldError(Expected());
    // Filled apart from v, so a bad key or value found halfway through leaves the field as it was.
    Vec2 parsed(0);
    for (const auto& [key, value] : j.items()) {
        if ((key != "x" && key != "y") || !value.is_number()) throw FieldError(Expected());
        parsed[key == "x" ? 0 : 1] = value.get<float>();
    }
    v = parsed;
}

void FieldCodec<Color>::Read(Color& c, const nlohmann::json& j, FieldContext&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError(Expected());
    for (const auto& channel : j) {
        if (!channel.is_number()) throw FieldError(Expected());
    }
    // Three channels mean full alpha: [1, 0, 0] becomes (1, 0, 0, 1).
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void FieldCodec<LayerMask>::Read(LayerMask& m, const nlohmann::json& j, FieldContext&) {
    // A plain number is the mask itself, so 5 selects layers 0 and 2, whereas the list [5] selects
    // layer 5 alone.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        m.bits = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) throw FieldError(Expected());
    m.bits = 0;
    for (const auto& layer : j) {
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
            throw FieldError(Expected());
        // The range check above keeps the shift inside 32 bits. Repeated layers do no harm: [0, 3,
        // 3] gives 1 | 8 = 9.
        m.bits |= 1u << layer.get<int>();
    }
}

namespace detail {

nlohmann::json RefToJson(const Object* target) {
    if (!target) return nullptr;
    const GameObject* object = dynamic_cast<const GameObject*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    // A component is located by the object that carries it; its type name is added below when it
    // has a type record.
    if (component) object = &component->gameObject();
    nlohmann::json j = {{"ref", object->transform().Path()}, {"id", object->creationOrder()}};
    if (component && component->type()) j["component"] = component->type()->name;
    return j;
}

std::string RefName(const RefTarget& named) {
    return named.path.empty() ? Concat("id ", named.id) : Concat("\"", named.path, "\"");
}

}  // namespace detail
}  // namespace vm
