/*
 * Looks for mistakes in a level's data and returns them as a list of findings. Checker first reads
 * the data file and tries every template, then has the engine build the scene and run one frame,
 * and inspects the result. A table ties each data record to the copy built from it, so that a
 * fault found on a live object can be reported by its place in the file. A failure in the early
 * steps ends the run, while the later checks all run and add what they find.
 */
#include "app/level_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include "app/walkthrough.h"
#include "core/exit_point.h"
#include "core/game_manager.h"
#include "data/level_data.h"
#include "enemies/patrol_ai.h"
#include "heroes/hero.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_question_connected.h"
#include "mechanisms/question.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "progress/gear.h"

namespace vm::app {
namespace {

using Json = nlohmann::json;

/// One list of the level data file and where its copies come from and go.
struct DataList {
    // The list's name in the data file, the prefix of its templates' names, and the name of the
    // root object that holds its copies in the built scene.
    const char* key;
    const char* folder;
    const char* group;
    /// Whether its copies stand on the ground: heroes, enemies and items do.
    bool standsOnGround;
};

// The order is fixed by other code: ReadData fills its records in the same order, and IsScenery
// picks the environment list by its number, 3.
constexpr std::array<DataList, 5> kLists = {{
    {"heroesInformation", "Prefabs/Heroes/", "Heroes", true},
    {"enemiesInformation", "Prefabs/Enemies/", "Enemies", true},
    {"itemsInformation", "Prefabs/Items/", "Items", true},
    {"environmentsInformation", "Prefabs/Environment/", "Environment", false},
    {"exitPointsInformation", "Prefabs/ExitPoints/", "ExitPoints", false},
}};

// The camera stops at these (its x is the hero's x; the plan's play area keeps the
// heroes and what they meet within what it shows).
constexpr float kLeftBorder = -22.46f, kLeftBorderLevel2 = -28.7f, kRightBorder = 59.85f;
constexpr float kNearBorder = -7.1f, kFarBorder = 107.95f, kFarBorderShortLevels = 66.09f;
// The one level whose heroes need no exit points.
constexpr int kBossLevel = 28;
// Surfaces that kill a hero at a touch.
constexpr int kDeadlyLayer = 15;
// How far below its place a hero, enemy or item must find ground, and how high
// above its feet it must find no wall or rock.
constexpr float kGroundDepth = 6;
// The probe reaches from 0.4 to 0.8 above the feet, so ground that rises less than 0.4 there does
// not count as a wall.
constexpr float kBodyProbeHeight = 0.6f, kBodyProbeRadius = 0.2f;

/// Pieces that pair by a colour and are useless alone: a key needs a lock of its
/// colour and the other way round. Read by type and field name, so a piece the game
/// does not have is simply not there.
struct ColourPair {
    // The same field is read on the piece and on its counterpart, so both types must have it under
    // this name.
    const char* piece;
    const char* colourField;
    const char* counterpart;
    const char* why;
};
// A row reports only its own piece, so each pair stands here twice, once from either side.
constexpr std::array<ColourPair, 4> kColourPairs = {{
    {"Key", "keyType", "Lock", "no lock of its colour to open"},
    {"Lock", "keyType", "Key", "no key of its colour, so it never opens"},
    {"JewelKey", "color", "JewelRim", "no rim of its colour to carry it to"},
    {"JewelRim", "color", "JewelKey", "no jewel of its colour, so it never fills"},
}};

/// One record of the data file and the copy the build made of it.
struct Placed {
    // `list` points into kLists and `record` into the checker's records_. `copy` stays empty until
    // Build finds the object, and for good if the scene has no child for the record.
    const DataList* list = nullptr;
    size_t index = 0;
    const PlacementRecord* record = nullptr;
    Ref<GameObject> copy;

    // The index counts from 0, so the third enemy is "/enemiesInformation/2".
    std::string Path() const { return Concat("/", list->key, "/", index); }
};

std::string Point(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

template <class Record>
std::vector<PlacementRecord> AsPlacements(const std::vector<Record>& records) {
    return {records.begin(), records.end()};
}

// Checks one scene in a single Run; the steps add to placed_ and findings_ without clearing them,
// so a second Run would report on top of the first.
class Checker {
  public:
    Checker(Engine& engine, std::string_view scene)
        : engine_(engine),
          scene_(scene),
          file_(Concat("LevelsDataJSON/", scene, "Data.json")),
          level_(GameManager::ParseLevelNumber(scene)) {}

    std::vector<LevelFinding> Run();

  private:
    // Without a record the finding names only the file. `inside` is the part of the copy at fault,
    // when that is not the copy as a whole.
    void Add(const Placed* at, std::string what, const GameObject* inside = nullptr) {
        LevelFinding f{file_, "", "", std::move(what)};
        if (at) {
            f.path = at->Path();
            f.object = ObjectName(*at, inside);
        }
        findings_.push_back(std::move(f));
    }
    std::string ObjectName(const Placed& at, const GameObject* inside) const;
    const Placed* PlacedOf(const GameObject& object) const;

    bool ReadData();
    bool CheckTemplates();
    void CheckPlayArea();
    bool Build();
    void TakeContentLog();
    void CheckParty();
    void CheckGears();
    void CheckFooting();
    void CheckFooting(const Placed& p);
    void CheckQuestions();
    void CheckColourPairs();
    void CheckPatrols();

    Engine& engine_;
    std::string scene_;
    std::string file_;
    // A number below 1 means the scene's name is not that of a level, and Run stops there.
    int level_ = 0;
    LevelDataRepresentation data_;
    // Must not change after ReadData, because placed_ holds pointers to its elements.
    std::array<std::vector<PlacementRecord>, 5> records_;
    std::vector<Placed> placed_;
    // Leads from the root transform of a copy to its index in placed_.
    std::map<const Transform*, size_t> byRoot_;
    // The length of the log before the build, so that older lines are not blamed on this level.
    size_t logStart_ = 0;
    std::vector<LevelFinding> findings_;
};

std::string Checker::ObjectName(const Placed& at, const GameObject* inside) const {
    std::string name = at.record->prefabName;
    const GameObject* root = at.copy.Get();
    if (!inside || !root || inside == root) return name;
    // The path of the part below the copy's root: "TileDoor/Tile".
    const std::string rootPath = root->transform().Path();
    const std::string path = inside->transform().Path();
    // The rest of the path keeps its leading slash, so it can be appended to the prefab's name
    // directly.
    if (StartsWith(path, rootPath)) name += path.substr(rootPath.size());
    return name;
}

// Climbs from the object through its parents to the root of a copy, so a part at any depth leads
// to its record. An object that came from no record gives null, and the checks that report a piece
// then pass over it.
const Placed* Checker::PlacedOf(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto found = byRoot_.find(t);
        if (found != byRoot_.end()) return &placed_[found->second];
    }
    return nullptr;
}

bool Checker::ReadData() {
    std::string error;
    auto json = engine_.resources().LoadJson(Concat("LevelsDataJSON/", scene_, "Data"), &error);
    // Either step leaves its reason in `error`, which becomes the only finding, since nothing
    // further can be checked without the data.
    if (!json || !LevelDataRepresentation::FromJson(*json, data_, error)) {
        findings_.push_back({file_, "", "", error});
        return false;
    }
    // The five record types share one layout; the build reads them as placements.
    records_ = {AsPlacements(data_.heroesInformation), AsPlacements(data_.enemiesInformation),
                AsPlacements(data_.itemsInformation), AsPlacements(data_.environmentsInformation),
                AsPlacements(data_.exitPointsInformation)};
    // placed_ becomes one flat row, all records of the first list and then all of the next; Build
    // relies on this to compute positions.
    for (size_t list = 0; list < kLists.size(); ++list) {
        for (size_t i = 0; i < records_[list].size(); ++i)
            placed_.push_back({&kLists[list], i, &records_[list][i], {}});
    }
    return true;
}

// Every template is looked for, not only up to the first missing one as the build does.
bool Checker::CheckTemplates() {
    TemplateLibrary& templates = engine_.templates();
    bool all = true;
    for (const Placed& p : placed_) {
        std::string error;
        const std::string name = Concat(p.list->folder, p.record->prefabName);
        // A trial run: the template is loaded, then the record's override, if it has one, is
        // applied to it, and only a failure of either is of interest.
        auto def = templates.Load(name, &error);
        if (!def) {
            Add(&p, Concat("no usable template \"", name, "\": ", error));
            all = false;
        } else if (!p.record->override.is_null() &&
                   !templates.Derive(*def, p.record->override, file_, Concat(p.Path(), "/override"),
                                     error)) {
            Add(&p, error);
            all = false;
        }
    }
    return all;
}

// Scenery may reach past the borders to fill the view to its edges; what the heroes
// meet, use or must reach may not.
bool IsScenery(const Placed& p) {
    // A record without a copy is not taken for scenery, so its position is still checked. A
    // mechanism anywhere inside an environment piece makes it something the heroes use.
    const GameObject* copy = p.copy.Get();
    return p.list == &kLists[3] && copy &&
           copy->GetComponentsInChildren<IMechanismState>(true).empty();
}

void Checker::CheckPlayArea() {
    const PlayArea area = PlayArea::Of(level_);
    for (const Placed& p : placed_) {
        if (IsScenery(p)) continue;
        // The position comes from the data and not from the copy, which may have moved during the
        // first frame.
        const Vec3 at = p.record->position;
        if (area.Contains(at.x, at.z)) continue;
        Add(&p, Concat("stands at ", Point(at), ", outside the play area the camera shows (x ",
                       area.minX, " to ", area.maxX, ", z ", area.minZ, " to ", area.maxZ, ")"));
    }
}

bool Checker::Build() {
    logStart_ = engine_.journal().logs.size();
    std::string error;
    if (!engine_.scenes().LoadSceneNow(scene_, &error)) {
        findings_.push_back({Concat("Scenes/", scene_, ".json"), "", "",
                             Concat("the scene cannot be opened: ", error)});
        return false;
    }
    // The build spawns each list's records in order into its group object.
    for (GameObject* root : engine_.RootObjects()) {
        for (size_t list = 0; list < kLists.size(); ++list) {
            if (root->name() != kLists[list].group) continue;
            const Transform& group = root->transform();
            size_t first = 0;
            // Skips the records of the earlier lists: with 2 heroes and 3 enemies the items start
            // at 5, so item 1 is placed_[6].
            for (size_t l = 0; l < list; ++l) first += records_[l].size();
            // Child i is matched to record i, and both counts bound the loop, so a group with more
            // or fewer children than records cannot overrun. The matching comes before the first
            // frame, while the children still stand in the order in which they were spawned.
            for (size_t i = 0; i < group.childCount() && i < records_[list].size(); ++i) {
                placed_[first + i].copy = &group.GetChild(i)->gameObject();
                byRoot_[group.GetChild(i)] = first + i;
            }
        }
    }
    // The first frame: everything that reports itself on starting has done so.
    engine_.Step();
    TakeContentLog();
    return true;
}

// What the pieces themselves reported while the level built and started is a finding
// too: a tile linked to nothing or to what no tile drives, a gate without its leaves,
// a colour the game does not know, a value out of its range.
void Checker::TakeContentLog() {
    const auto& logs = engine_.journal().logs;
    constexpr std::string_view kWarning = "warning: ";
    // A full journal forgets its older half: then what is left is read whole.
    if (logs.size() < logStart_) logStart_ = 0;
    for (size_t i = logStart_; i < logs.size(); ++i) {
        const std::string_view line = logs[i];
        if (!StartsWith(line, kWarning)) continue;
        const std::string_view message = line.substr(kWarning.size());
        // A line such as "warning: Level5.json: unknown colour" becomes a finding for the file
        // Level5.json with the text "unknown colour". Only the first colon and space divide it,
        // and a line without them is passed over.
        const size_t colon = message.find(": ");
        if (colon == std::string_view::npos) continue;
        findings_.push_back({std::string(message.substr(0, colon)), "", "",
                             std::string(message.substr(colon + 2))});
    }
}

// Heroes and exit points are collected in one pass and compared afterwards, because a record can
// refer to a hero who comes later in the data.
void Checker::CheckParty() {
    const LevelParty party = LevelParty::Of(level_);
    std::map<HeroName, const Placed*> heroes;
    std::map<HeroName, std::vector<const Placed*>> exits;
    for (const Placed& p : placed_) {
        const GameObject* copy = p.copy.Get();
        if (!copy) continue;
        if (const Hero* hero = copy->GetComponent<Hero>()) {
            const HeroName name = hero->GetHeroName();
            const bool allowed = name == HeroName::AlieonorTheMessenger ||
                                 (name == HeroName::PiereTheBlacksmith && party.allowsPiere) ||
                                 (name == HeroName::LambertTheWizard && party.allowsLamlin);
            if (!allowed)
                Add(&p, Concat(HeroWord(name), " does not belong to the party of level ", level_));
            // Has to be asked before the hero is entered. The entry then keeps the first record,
            // which the later messages point to.
            if (heroes.count(name))
                Add(&p, Concat("a second ", HeroWord(name), ": each hero comes once"));
            heroes.emplace(name, &p);
        }
        if (const ExitPoint* exit = copy->GetComponent<ExitPoint>())
            exits[exit->heroName].push_back(&p);
    }
    if (!heroes.count(HeroName::AlieonorTheMessenger))
        Add(nullptr, "the level has no Nora, who is in every level");
    // One finding for each hero is enough: exit points of an absent hero are reported at the first
    // of them, surplus ones at the second.
    for (const auto& [name, points] : exits) {
        if (!heroes.count(name)) {
            Add(points.front(), Concat("an exit point for ", HeroWord(name),
                                       ", who is not in the level: it can never be won"));
        } else if (points.size() > 1) {
            Add(points[1], Concat("a second exit point for ", HeroWord(name),
                                  ", who can stand in only one: the level can never be won"));
        }
    }
    // Exit points that are there have been checked above for every level; only their absence is
    // allowed where the party needs none.
    if (!party.needsExits) return;
    for (const auto& [name, placed] : heroes) {
        if (!exits.count(name))
            Add(placed, Concat(HeroWord(name), " has no exit point: the level can never be won"));
    }
}

void Checker::CheckGears() {
    std::map<int, const Placed*> columns;
    for (Gear* gear : FindObjectsOfType<Gear>(true)) {
        const Placed* p = PlacedOf(gear->gameObject());
        if (!p) continue;
        const int column = gear->GetColumnNumber();
        // This value marks a gear that has no column of its own, so it must be let through before
        // the range test.
        if (column == Gear::kDroppedColumn) continue;
        if (column < 0 || column > 2) {
            Add(p, Concat("a placed gear of column ", column, "; placed gears use columns 0 to 2"),
                &gear->gameObject());
            continue;
        }
        // When the column is taken, emplace leaves the old entry alone and returns it, so the
        // message can name the earlier gear.
        auto [first, isNew] = columns.emplace(column, p);
        if (!isNew)
            Add(p,
                Concat("gear column ", column, " is used already by ", first->second->Path(), " (",
                       first->second->record->prefabName, "): each of the three gears counts once"),
                &gear->gameObject());
    }
}

// Keeps an object's own colliders from counting as the wall it stands in or the ground below it. A
// null root owns nothing.
bool IsPartOf(const Collider& c, const GameObject* root) {
    return root &&
           (&c.gameObject() == root || c.gameObject().transform().IsChildOf(root->transform()));
}

// A body that moves on its own (a hero, an enemy) is not the ground another starts on.
bool IsBody(const Collider& c) {
    return c.gameObject().GetComponentInParent<Hero>() != nullptr ||
           c.gameObject().GetComponentInParent<CommonAI>() != nullptr;
}

void Checker::CheckFooting() {
    for (const Placed& p : placed_) {
        if (p.list->standsOnGround && p.copy) CheckFooting(p);
    }
}

// Looks for a wall around the body first and for ground below it second, and stops at the first
// finding, so a record gets at most one.
void Checker::CheckFooting(const Placed& p) {
    const Vec3 at = p.record->position;
    const GameObject* self = p.copy.Get();
    for (Collider* c : Physics::OverlapSphere(at + Vec3(0, kBodyProbeHeight, 0), kBodyProbeRadius,
                                              LayerMask::Everything(), QueryTriggers::Ignore)) {
        if (IsPartOf(*c, self) || IsBody(*c)) continue;
        const Placed* other = PlacedOf(c->gameObject());
        Add(&p, Concat("starts inside ",
                       other ? Concat(other->record->prefabName, " (", other->Path(), ")")
                             : c->gameObject().transform().Path(),
                       " at ", Point(at)));
        return;
    }
    // Starting a little above the feet lets the ray meet ground that lies exactly at their height.
    const Vec3 from = at + Vec3(0, 0.3f, 0);
    // The first hit that is neither the object itself nor a moving body settles the matter, so the
    // loop relies on the hits coming nearest first.
    for (const RaycastHit& hit : Physics::RaycastAll(
             from, Vec3(0, -1, 0), kGroundDepth, LayerMask::Everything(), QueryTriggers::Ignore)) {
        if (!hit.collider || IsPartOf(*hit.collider, self) || IsBody(*hit.collider)) continue;
        if (hit.gameObject && hit.gameObject->layer() == kDeadlyLayer) {
            Add(&p, Concat("starts above a deadly surface (", hit.gameObject->name(), ") at ",
                           Point(at)));
        }
        return;
    }
    Add(&p, Concat("starts in mid-air at ", Point(at), ": no ground within ", kGroundDepth,
                   " m below"));
}

// A mark of a colour drives the pieces of that colour; either without the other is a
// puzzle that cannot be solved.
void Checker::CheckQuestions() {
    const auto marks = FindObjectsOfType<Question>(true);
    const auto driven = FindObjectsOfType<IQuestionConnected>(true);
    for (Question* mark : marks) {
        if (!mark->questionColor.known) continue;  // reported by the mark itself
        const QuestionColor colour = mark->questionColor.Get();
        // Pieces from anywhere in the scene count as partners, but only those that came from a
        // record are reported.
        const bool drives = std::any_of(driven.begin(), driven.end(), [&](IQuestionConnected* d) {
            return d->GetQuestionColor() == colour;
        });
        if (const Placed* p = PlacedOf(mark->gameObject()); p && !drives)
            Add(p,
                Concat("a ", EnumName(colour),
                       " question mark with nothing of its colour to drive"),
                &mark->gameObject());
    }
    for (IQuestionConnected* d : driven) {
        // The interface alone gives no access to a game object; the cast reaches the component
        // behind it, and anything that is not a component is skipped.
        const auto* component = dynamic_cast<const Component*>(d);
        if (!component) continue;
        const QuestionColor colour = d->GetQuestionColor();
        if (colour == QuestionColorField::kNobody) continue;  // reported by the piece itself
        const bool driver = std::any_of(marks.begin(), marks.end(), [&](Question* m) {
            return m->questionColor.known && m->questionColor.Get() == colour;
        });
        if (const Placed* p = PlacedOf(component->gameObject()); p && !driver)
            Add(p,
                Concat("driven by a ", EnumName(colour), " question mark, but the level has none"),
                &component->gameObject());
    }
}

std::vector<std::pair<Component*, Json>> PiecesOfType(std::string_view type, const char* field) {
    std::vector<std::pair<Component*, Json>> pieces;
    const ComponentType* wanted = ComponentRegistry::Instance().Find(type);
    const FieldInfo* colour = wanted ? wanted->FindField(field) : nullptr;
    // An unknown type or field gives an empty list, so a row of the table about it reports
    // nothing.
    if (!colour) return pieces;
    for (Component* c : FindObjectsOfType<Component>(true)) {
        // Compares the exact type, so components of a derived type are not included.
        if (c->type() == wanted) pieces.emplace_back(c, colour->read(*c));
    }
    return pieces;
}

void Checker::CheckColourPairs() {
    for (const ColourPair& pair : kColourPairs) {
        const auto others = PiecesOfType(pair.counterpart, pair.colourField);
        for (const auto& [piece, colour] : PiecesOfType(pair.piece, pair.colourField)) {
            // The colours are compared as JSON values, which works whatever type the field has.
            const bool matched =
                std::any_of(others.begin(), others.end(),
                            [&colour = colour](const auto& o) { return o.second == colour; });
            if (matched) continue;
            // A text colour is printed bare, because its JSON form would put quotes into the
            // message; other values are printed as JSON.
            if (const Placed* p = PlacedOf(piece->gameObject()))
                Add(p,
                    Concat("a ", colour.is_string() ? colour.get<std::string>() : colour.dump(),
                           " ", pair.piece, " with ", pair.why),
                    &piece->gameObject());
        }
    }
}

void Checker::CheckPatrols() {
    for (PatrolAI* ai : FindObjectsOfType<PatrolAI>(true)) {
        const Placed* p = PlacedOf(ai->gameObject());
        if (!p) continue;
        // The place in the data, since the enemy itself may have walked off during the first
        // frame.
        const Vec3 post = p->record->position;
        const std::pair<const char*, const Ref<Transform>*> points[] = {{"A", &ai->pointA},
                                                                        {"B", &ai->pointB}};
        for (const auto& [name, point] : points) {
            const Transform* t = point->Get();
            // A missing point is reported and the other one is still checked.
            if (!t) {
                Add(p, Concat("a patrolling enemy without its patrol point ", name),
                    &ai->gameObject());
                continue;
            }
            NavMeshPath path;
            // Only a complete path passes; a partial one ends short of the patrol point and is
            // reported like none at all.
            if (NavMesh::CalculatePath(post, t->position(), path) ==
                NavMeshPathStatus::PathComplete)
                continue;
            Add(p,
                Concat("the navigation grid does not connect its post ", Point(post),
                       " to its patrol point ", name, " ", Point(t->position())),
                &ai->gameObject());
        }
    }
}

std::vector<LevelFinding> Checker::Run() {
    if (level_ < 1) {
        findings_.push_back({file_, "", "", "a level scene is named Level followed by its number"});
        return findings_;
    }
    if (!ReadData()) return findings_;
    // The rest needs the level as the game builds it, which stops at a missing template.
    if (!CheckTemplates() || !Build()) return findings_;
    // From here on no check depends on another's outcome; their order only sets the order of the
    // findings.
    CheckPlayArea();
    CheckParty();
    CheckGears();
    CheckFooting();
    CheckQuestions();
    CheckColourPairs();
    CheckPatrols();
    return findings_;
}

}  // namespace

// With all parts present this reads "file: /itemsInformation/0 (Key): what". Without path and
// object it shrinks to "file: what".
std::string LevelFinding::Message() const {
    std::string where = path;
    if (!object.empty())
        where += where.empty() ? Concat("(", object, ")") : Concat(" (", object, ")");
    return where.empty() ? Concat(file, ": ", what) : Concat(file, ": ", where, ": ", what);
}

// Level 2 allows neither of the two, level 3 allows Piere, and from level 4 on both may come.
LevelParty LevelParty::Of(int level) {
    return {
        .allowsPiere = level >= 3, .allowsLamlin = level >= 4, .needsExits = level != kBossLevel};
}

PlayArea PlayArea::Of(int level) {
    // Levels 1 and 2 share the nearer far border, but only level 2 has the left border moved
    // outwards.
    const bool shortLevel = level == 1 || level == 2;
    return {.minX = level == 2 ? kLeftBorderLevel2 : kLeftBorder,
            .maxX = kRightBorder,
            .minZ = kNearBorder,
            .maxZ = shortLevel ? kFarBorderShortLevels : kFarBorder};
}

// Once the data and templates pass, the scene is loaded into the caller's engine and advanced by
// one frame; nothing here puts the former scene back.
std::vector<LevelFinding> CheckLevel(Engine& engine, std::string_view scene) {
    return Checker(engine, scene).Run();
}

std::vector<std::string> ListLevels(Engine& engine) {
    return ListLevels(engine.resources());
}

std::vector<std::string> ListLevels(const Resources& resources) {
    std::vector<std::pair<int, std::string>> levels;
    constexpr std::string_view kFolder = "LevelsDataJSON/", kLevel = "Level", kData = "Data";
    for (const std::string& path : resources.List("LevelsDataJSON")) {
        std::string_view name = path;
        if (StartsWith(name, kFolder)) name.remove_prefix(kFolder.size());
        if (!StartsWith(name, kLevel) || !EndsWith(name, kData)) continue;
        // The prefix and suffix cannot overlap, so the length does not drop below zero:
        // "Level12Data" leaves "12" and "LevelData" leaves nothing.
        const std::string_view digits =
            name.substr(kLevel.size(), name.size() - kLevel.size() - kData.size());
        // At most two digits are accepted, which also keeps std::stoi below within its range.
        if (digits.empty() || digits.size() > 2 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        levels.emplace_back(std::stoi(std::string(digits)), Concat(kLevel, digits));
    }
    // Pairs sort by number first, so Level2 comes before Level10; sorting the names would put them
    // the other way round.
    std::sort(levels.begin(), levels.end());
    std::vector<std::string> scenes;
    for (auto& [number, scene] : levels) scenes.push_back(std::move(scene));
    return scenes;
}

}  // namespace vm::app
