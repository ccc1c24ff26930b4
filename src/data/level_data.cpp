#include "data/level_data.h"

#include "platform/core/text.h"

namespace {

bool ReadVec3(const nlohmann::json& j, const std::string& where, vm::Vec3& out, std::string& error) {
    if (!j.is_object()) return error = where + ": expected {\"x\": …, \"y\": …, \"z\": …}", false;
    const char* keys[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (!j.contains(keys[i])) continue;
        if (!j[keys[i]].is_number()) return error = vm::Concat(where, "/", keys[i], ": expected a number"), false;
        out[i] = j[keys[i]].get<float>();
    }
    return true;
}

template <class Record>
bool ReadList(const nlohmann::json& j, const char* key, std::vector<Record>& out, std::string& error) {
    if (!j.contains(key)) return true;
    const nlohmann::json& list = j[key];
    if (!list.is_array()) return error = vm::Concat("/", key, ": expected a list of placements"), false;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = vm::Concat("/", key, "/", i);
        const nlohmann::json& item = list[i];
        if (!item.is_object()) return error = where + ": expected a placement object", false;
        Record r;
        if (item.contains("position") && !ReadVec3(item["position"], where + "/position", r.position, error)) return false;
        if (item.contains("rotation") && !ReadVec3(item["rotation"], where + "/rotation", r.rotation, error)) return false;
        if (item.contains("scale") && !ReadVec3(item["scale"], where + "/scale", r.scale, error)) return false;
        if (item.contains("prefabName")) {
            if (!item["prefabName"].is_string()) return error = where + "/prefabName: expected a string", false;
            r.prefabName = item["prefabName"].get<std::string>();
        }
        out.push_back(std::move(r));
    }
    return true;
}

nlohmann::ordered_json Vec3Json(vm::Vec3 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

template <class Record>
nlohmann::ordered_json WriteList(const std::vector<Record>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Record& r : list) {
        out.push_back({{"position", Vec3Json(r.position)},
                       {"rotation", Vec3Json(r.rotation)},
                       {"scale", Vec3Json(r.scale)},
                       {"prefabName", r.prefabName}});
    }
    return out;
}

}  // namespace

bool LevelDataRepresentation::FromJson(const nlohmann::json& j, LevelDataRepresentation& out, std::string& error) {
    if (!j.is_object()) return error = "expected a level data object", false;
    out = {};
    return ReadList(j, "heroesInformation", out.heroesInformation, error) &&
           ReadList(j, "enemiesInformation", out.enemiesInformation, error) &&
           ReadList(j, "itemsInformation", out.itemsInformation, error) &&
           ReadList(j, "environmentsInformation", out.environmentsInformation, error) &&
           ReadList(j, "exitPointsInformation", out.exitPointsInformation, error);
}

nlohmann::ordered_json LevelDataRepresentation::ToJson() const {
    return {{"heroesInformation", WriteList(heroesInformation)},
            {"enemiesInformation", WriteList(enemiesInformation)},
            {"itemsInformation", WriteList(itemsInformation)},
            {"environmentsInformation", WriteList(environmentsInformation)},
            {"exitPointsInformation", WriteList(exitPointsInformation)}};
}
