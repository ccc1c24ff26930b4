/*
 * Turns level data from JSON into five lists of placement records and back. FromJson() sets one
 * reader over the document and ReadList() fills the lists in turn; a fault in one list stops the
 * rest and supplies the message. ToJson() writes the same five keys in a fixed order.
 */
#include "data/level_data.h"

#include "platform/core/content_reader.h"
#include "platform/core/text.h"

namespace {

// The changes a record makes to its template; the template library checks them
// when the level is built, against the template they change.
bool ReadOverride(vm::ContentReader& item, PlacementRecord& r) {
    // Without the key, r.override stays null, which WriteList() takes as the sign to leave it out.
    if (!item.Has("override")) return true;
    vm::ContentReader changes = item.Object("override");
    if (changes.ok()) r.override = changes.json();
    return changes.ok();
}

template <class Record>
bool ReadList(vm::ContentReader& file, const char* key, std::vector<Record>& out) {
    vm::ContentReader list = file.Array(key);
    for (size_t i = 0; i < list.size() && list.ok(); ++i) {
        vm::ContentReader item = list.Item(i);
        Record r;
        // A bare number or string in the list is a fault, not a record with all its fields absent.
        if (!item.json().is_object()) return item.Fail("a placement object");
        if (item.Vec3("position", r.position) && item.Vec3("rotation", r.rotation) &&
            item.Vec3("scale", r.scale) && item.String("prefabName", r.prefabName) &&
            ReadOverride(item, r)) {
            // Reached only when each field read well, so `out` never holds a half-read record.
            out.push_back(std::move(r));
        }
    }
    return file.ok();
}

nlohmann::ordered_json Vec3Json(vm::Vec3 v) {
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

template <class Record>
nlohmann::ordered_json WriteList(const std::vector<Record>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Record& r : list) {
        out.push_back({{"position", Vec3Json(r.position)},
                       {"rotation", Vec3Json(r.rotation)},
                       {"scale", Vec3Json(r.scale)},
                       {"prefabName", r.prefabName}});
        if (!r.override.is_null()) out.back()["override"] = nlohmann::ordered_json(r.override);
    }
    return out;
}

}  // namespace

bool LevelDataRepresentation::FromJson(const nlohmann::json& j, LevelDataRepresentation& out,
                                       std::string& error) {
    // Drops whatever the caller's object held, so an absent list ends up empty. After a failure,
    // `out` still holds what was read before the fault.
    out = {};
    vm::ContentError fault;
    vm::ContentReader file(j, fault);
    if (!j.is_object()) file.Fail("a level data object");
    ReadList(file, "heroesInformation", out.heroesInformation) &&
        ReadList(file, "enemiesInformation", out.enemiesInformation) &&
        ReadList(file, "itemsInformation", out.itemsInformation) &&
        ReadList(file, "environmentsInformation", out.environmentsInformation) &&
        ReadList(file, "exitPointsInformation", out.exitPointsInformation);
    // `error` is written only on failure; on success the caller's string stays as it was.
    if (fault) error = fault.Message();
    return !fault;
}

nlohmann::ordered_json LevelDataRepresentation::ToJson() const {
    return {{"heroesInformation", WriteList(heroesInformation)},
            {"enemiesInformation", WriteList(enemiesInformation)},
            {"itemsInformation", WriteList(itemsInformation)},
            {"environmentsInformation", WriteList(environmentsInformation)},
            {"exitPointsInformation", WriteList(exitPointsInformation)}};
}
