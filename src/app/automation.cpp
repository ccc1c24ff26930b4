/*
 * Lets a client drive the engine through lines of JSON. Run reads a line, HandleLine parses it,
 * and Handle looks up its "cmd" in the table that Register fills at construction; each line that
 * is not blank gets one line in reply. Handlers return a JSON object, or throw CommandError to
 * refuse, which Handle turns into an error reply so that the conversation goes on. Load and Step
 * advance the game, while Pointer and Key only queue input, so a client must step afterwards to
 * see its effect.
 */
#include "app/automation.h"

#include <filesystem>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "app/state_report.h"
#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/ui/ui_system.h"

namespace vm::app {
namespace {

using Json = nlohmann::json;

/// A command that cannot be carried out; becomes {"ok": false, "error": …}.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The lookup comes after the check because reading a missing key from a constant JSON object is
// undefined. The reference points into the command and lives no longer than it. A key holding null
// counts as present.
const Json& Require(const Json& c, const char* key) {
    if (!c.contains(key)) throw CommandError(Concat("\"", key, "\" is missing"));
    return c[key];
}

std::string RequireString(const Json& c, const char* key) {
    const Json& v = Require(c, key);
    if (!v.is_string()) throw CommandError(Concat("\"", key, "\" must be a string"));
    return v.get<std::string>();
}

Vec3 RequireVec3(const Json& v, const char* key) {
    try {
        return FieldCodec<Vec3>::Parse(v);
    } catch (const FieldError& e) {
        // The codec's error does not know the key, so it is rethrown with the key in front. Its
        // text completes the sentence "must be …".
        throw CommandError(Concat("\"", key, "\" must be ", e.what()));
    }
}

Json Vec3Json(Vec3 v) {
    return FieldCodec<Vec3>::Write(v);
}

// One step command runs at most an hour of the game, so every command answers in
// bounded time; a client that wants more sends more steps.
constexpr int64_t kMaxStepFrames = 216'000;
// The same span as the frame limit at 60 frames a second: 3600 × 60 = 216,000.
constexpr double kMaxStepSeconds = 3600;

int64_t StepFrameCount(const Json& f) {
    // The integer test covers signed and unsigned numbers. A number written as 3.0 is stored as
    // floating point and is refused.
    if (!f.is_number_integer() || f.is_number_float())
        throw CommandError("\"frames\" must be a whole number");
    // Compared in the type the number is stored in. Parsed numbers without a minus sign are
    // unsigned, and one above the signed range would turn negative if read as int64_t; -1 is
    // stored signed and fails the lower bound.
    const bool inRange = f.is_number_unsigned()
                             ? f.get<uint64_t>() <= kMaxStepFrames
                             : f.get<int64_t>() >= 0 && f.get<int64_t>() <= kMaxStepFrames;
    if (!inRange)
        throw CommandError(
            Concat("\"frames\" must be from 0 to ", kMaxStepFrames, ", got ", JsonForMessage(f)));
    return f.get<int64_t>();
}

double StepSeconds(const Json& s) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!s.is_number() || !(s.get<double>() >= 0 && s.get<double>() <= kMaxStepSeconds))
        throw CommandError(Concat("\"seconds\" must be a number from 0 to ", kMaxStepSeconds,
                                  ", got ", JsonForMessage(s)));
    return s.get<double>();
}

// Replies may carry bytes from files and logs that are not UTF-8; they go out
// replaced rather than ending the conversation.
std::string ReplyText(const Json& reply) {
    // An indent of -1 writes everything on one line, and line breaks inside strings are escaped,
    // so a reply never spans two lines.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The handlers capture this object's address, so it must stay where it was built: a copy or a move
// would carry handlers that still call the old one.
Automation::Automation(Engine& engine) : engine_(engine), fingers_(engine) {
    Register();
}

void Automation::Register() {
    auto bind = [this](const char* name, Json (Automation::*method)(const Json&)) {
        handlers_[name] = [this, method](const Json& c) { return (this->*method)(c); };
    };
    bind("load", &Automation::Load);
    bind("step", &Automation::Step);
    bind("find", &Automation::Find);
    bind("get", &Automation::Get);
    bind("set", &Automation::Set);
    bind("transform", &Automation::TransformCmd);
    bind("spawn", &Automation::Spawn);
    bind("destroy", &Automation::DestroyCmd);
    bind("pointer", &Automation::Pointer);
    bind("key", &Automation::Key);
    bind("joystick", &Automation::Joystick);
    bind("tap_world", &Automation::TapWorld);
    bind("prefs", &Automation::Prefs);
    bind("files", &Automation::Files);
    bind("events", &Automation::Events);
    handlers_["state"] = [this](const Json&) { return ReportState(engine_); };
    handlers_["quit"] = [this](const Json&) {
        // Only a flag: Run tests it after this command's own reply has been written.
        quit_ = true;
        return Json::object();
    };
    handlers_["screenshot"] = [this](const Json& c) {
        const std::string path = RequireString(c, "path");
        std::string error;
        if (!CaptureScreenshot(engine_, path, &error))
            throw CommandError(Concat("no screenshot: ", error));
        return Json{{"path", path}};
    };
    handlers_["ui"] = [this](const Json& c) {
        GameObject& element = Target(c);
        const std::string action = RequireString(c, "action");
        if (action != "click" && action != "down" && action != "up") {
            throw CommandError("\"action\" must be click, down or up");
        }
        UiSystem* ui = engine_.GetSystem<UiSystem>();
        std::string error;
        // The error is still empty when there is no UI system, which is how the two failures get
        // different messages.
        if (!ui || !ui->Act(element, action, &error))
            throw CommandError(error.empty() ? "no user interface" : error);
        return Json::object();
    };
}

Json Automation::Handle(const Json& command) {
    try {
        if (!command.is_object()) throw CommandError("a command is a JSON object with \"cmd\"");
        const std::string name = RequireString(command, "cmd");
        auto it = handlers_.find(name);
        // The table is searched without inserting, so an unknown name leaves no empty handler
        // behind.
        if (it == handlers_.end()) throw CommandError(Concat("unknown command \"", name, "\""));
        engine_.MakeCurrent();
        Json reply = it->second(command);
        // Added here for every handler, which is why each must return an object: setting a key on
        // an array or a string would throw and turn a finished command into an error.
        reply["ok"] = true;
        return reply;
    } catch (const CommandError& e) {
        // The two specific handlers must stand before the last one, since both exception types
        // derive from std::exception and would otherwise be caught there, losing their own
        // wording.
        return {{"ok", false}, {"error", ValidUtf8(e.what())}};
    } catch (const Json::exception& e) {
        return {{"ok", false}, {"error", ValidUtf8(Concat("bad argument: ", e.what()))}};
    } catch (const std::exception& e) {
        // Only quit ends the conversation: whatever else a command meets is its answer.
        return {{"ok", false}, {"error", ValidUtf8(Concat("the command failed: ", e.what()))}};
    }
}

std::string Automation::HandleLine(std::string_view line) {
    ContentError fault;
    auto command = ParseJson(line, fault);
    if (!command)
        return ReplyText({{"ok", false}, {"error", Concat("not a JSON line: ", fault.Message())}});
    return ReplyText(Handle(*command));
}

int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The flag is tested before reading, so after quit no further line is taken from the input.
    // The end of the input ends the loop as well, and both return 0.
    while (!quit_ && std::getline(in, line)) {
        // The carriage return is in the set so that a blank line from a client with Windows line
        // ends is skipped too. Skipped lines get no reply.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << HandleLine(line) << '\n';
        // A client usually waits for the answer before it sends more. Left in the buffer, the
        // reply could keep both sides waiting.
        out.flush();
    }
    return 0;
}

GameObject& Automation::Target(const Json& c) const {
    // The id wins when a command carries both; the path is then not looked at.
    if (c.contains("id")) {
        // A line's non-negative numbers read as unsigned: those are ids as well, up to
        // the largest an object id holds.
        const Json& id = c["id"];
        // Rejects 9223372036854775808 and above, which would come out negative when read as
        // int64_t and look like another id.
        if (!id.is_number_integer() ||
            (id.is_number_unsigned() &&
             id.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())))
            throw CommandError("\"id\" must be a whole number");
        GameObject* o = engine_.FindObjectById(c["id"].get<int64_t>());
        if (!o) throw CommandError(Concat("no object with id ", JsonForMessage(c["id"])));
        return *o;
    }
    if (c.contains("path")) {
        const std::string path = RequireString(c, "path");
        GameObject* o = engine_.FindObjectByPath(path);
        if (!o) throw CommandError(Concat("no object at path \"", path, "\""));
        return *o;
    }
    throw CommandError("name the object by \"id\" or \"path\"");
}

Json Automation::Load(const Json& c) {
    const std::string scene = RequireString(c, "scene");
    std::string error;
    if (!engine_.scenes().LoadSceneNow(scene, &error)) throw CommandError(error);
    // One frame runs after the load, so the reply gives the frame number after the new scene's
    // first step.
    engine_.Step();
    return {{"scene", engine_.scenes().activeSceneName()}, {"frame", engine_.time().frameCount}};
}

Json Automation::Step(const Json& c) {
    if (c.contains("frames")) {
        // The cast to int loses nothing: StepFrameCount lets through at most 216,000.
        engine_.StepFrames(static_cast<int>(StepFrameCount(c["frames"])));
    } else if (c.contains("seconds")) {
        // Scaled seconds; while time stands still, real seconds, so panels that
        // close on real time can still be stepped through.
        const double want = StepSeconds(c["seconds"]);
        const double scaledStart = engine_.time().time;
        const double realStart = engine_.time().unscaledTime;
        // The small margin absorbs rounding in the summed frame times. If 1 second is wanted and
        // the sum stands at 0.9999999999, the margin lifts it past 1 and no extra frame runs. Zero
        // seconds runs no frame.
        while (engine_.time().time - scaledStart + 1e-9 < want) {
            // Real time is counted from the start of the command, not from when the game stopped.
            // With 2 seconds wanted and the game frozen after 0.5 at normal speed, the loop ends
            // about 1.5 real seconds later. If time starts moving again first, the scaled count
            // goes on.
            if (engine_.time().timeScale == 0 &&
                engine_.time().unscaledTime - realStart + 1e-9 >= want)
                break;
            engine_.Step();
        }
    } else {
        engine_.Step();
    }
    return {{"time", engine_.time().time}, {"frame", engine_.time().frameCount}};
}

Json Automation::Find(const Json& c) {
    const std::string component = c.contains("component") ? RequireString(c, "component") : "";
    const std::string name = c.contains("name") ? RequireString(c, "name") : "";
    const std::string tag = c.contains("tag") ? RequireString(c, "tag") : "";
    // Tells a misspelled type from one that no object has: the first is an error, the second an
    // empty list.
    if (!component.empty() && !ComponentRegistry::Instance().Find(component)) {
        throw CommandError(Concat("unknown component type \"", component, "\""));
    }
    Json ids = Json::array();
    // The filters add up, and an empty one lets everything through, so a command without filters
    // lists all objects.
    for (GameObject* o : engine_.objects()) {
        if (!name.empty() && o->name() != name) continue;
        if (!tag.empty() && o->tag() != tag) continue;
        if (!component.empty() && !o->FindComponentByTypeName(component)) continue;
        // The same number that Spawn returns as the id of a new object.
        ids.push_back(o->creationOrder());
    }
    return {{"ids", ids}};
}

namespace {
// Fields an object has whatever its components.
Json ObjectField(GameObject& o, const std::string& field) {
    if (field == "name") return o.name();
    if (field == "tag") return o.tag();
    if (field == "layer") return o.layer();
    if (field == "active") return o.activeSelf();
    // Can be read but not set: Set has no branch for it and refuses it.
    if (field == "activeInHierarchy") return o.activeInHierarchy();
    throw CommandError(Concat("objects have the fields name, tag, layer, active; \"", field,
                              "\" is none of them"));
}

bool IsLayer(const Json& value) {
    if (!value.is_number_integer()) return false;
    // Checked at full width before Set narrows the value to int. Otherwise 4294967299, which is
    // 2^32 + 3, could pass for layer 3.
    if (value.is_number_unsigned()) return value.get<uint64_t>() < PhysicsSettings::kLayerCount;
    const int64_t layer = value.get<int64_t>();
    return layer >= 0 && layer < PhysicsSettings::kLayerCount;
}

// Both pointers are non-null on return, since each failed lookup throws. They are for use within
// the current command, as a later one may destroy the object.
std::pair<Component*, const FieldInfo*> ResolveField(GameObject& o, const std::string& typeName,
                                                     const std::string& field) {
    Component* component = o.FindComponentByTypeName(typeName);
    if (!component) throw CommandError(Concat("\"", o.name(), "\" has no component ", typeName));
    const FieldInfo* info = component->type()->FindField(field);
    if (!info) throw CommandError(Concat(typeName, " has no field \"", field, "\""));
    return {component, info};
}
}  // namespace

Json Automation::Get(const Json& c) {
    GameObject& o = Target(c);
    const std::string field = RequireString(c, "field");
    // Without a component the field is one of the object's own.
    if (!c.contains("component")) return {{"value", ObjectField(o, field)}};
    auto [component, info] = ResolveField(o, RequireString(c, "component"), field);
    return {{"value", info->read(*component)}};
}

Json Automation::Set(const Json& c) {
    GameObject& o = Target(c);
    const std::string field = RequireString(c, "field");
    const Json& value = Require(c, "value");
    if (!c.contains("component")) {
        // Each branch tests the name and the type of the value together, so a known field with the
        // wrong type, such as "active" set to 1, falls through to the same error as an unknown
        // field.
        if (field == "name" && value.is_string())
            o.SetName(value.get<std::string>());
        else if (field == "tag" && value.is_string())
            o.SetTag(value.get<std::string>());
        else if (field == "layer" && IsLayer(value))
            o.SetLayer(value.get<int>());
        else if (field == "active" && value.is_boolean())
            o.SetActive(value.get<bool>());
        else
            throw CommandError(
                Concat("cannot set object field \"", field, "\" to ", JsonForMessage(value),
                       field == "layer" ? " (a layer is a whole number from 0 to 31)" : ""));
        return {{"value", ObjectField(o, field)}};
    }
    const std::string typeName = RequireString(c, "component");
    auto [component, info] = ResolveField(o, typeName, field);
    // Must come before the write, which is called directly through the field's info.
    if (info->readOnly)
        throw CommandError(Concat(typeName, " field \"", field, "\" can be read but not set"));
    Engine* engine = &engine_;
    std::string referenceError;
    FieldContext ctx;
    ctx.file = "automation";
    ctx.jsonPath = field;
    ctx.findObject = [engine](std::string_view path) { return engine->FindObjectByPath(path); };
    ctx.findById = [engine](int64_t id) { return engine->FindObjectById(id); };
    // Trouble with a reference arrives through this callback, not as an exception, so it is kept
    // and turned into an error once the write has returned. A later message replaces an earlier
    // one.
    ctx.reportError = [&referenceError](const std::string& message) { referenceError = message; };
    try {
        info->write(*component, value, ctx);
    } catch (const FieldError& e) {
        throw CommandError(
            Concat(info->name, ": expected ", e.what(), ", got ", JsonForMessage(value)));
    }
    if (!referenceError.empty()) throw CommandError(referenceError);
    // Read back from the component, not echoed from the command, so the client sees what the field
    // holds now.
    return {{"value", info->read(*component)}};
}

Json Automation::TransformCmd(const Json& c) {
    GameObject& o = Target(c);
    Transform& t = o.transform();
    // Both parts are optional, and one left out stays as it is. A command with neither just reads
    // the transform.
    if (c.contains("position")) t.SetPosition(RequireVec3(c["position"], "position"));
    if (c.contains("rotation")) t.SetRotation(EulerToQuat(RequireVec3(c["rotation"], "rotation")));
    // The angles are worked out from the stored rotation, so they can differ from those sent and
    // still mean the same orientation.
    return {{"position", Vec3Json(t.position())},
            {"rotation", Vec3Json(t.eulerAngles())},
            {"scale", Vec3Json(t.lossyScale())},
            {"active", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()}};
}

Json Automation::Spawn(const Json& c) {
    const std::string path = RequireString(c, "template");
    std::string error;
    auto def = engine_.templates().Load(path, &error);
    if (!def) throw CommandError(error);
    const Vec3 position = c.contains("position") ? RequireVec3(c["position"], "position") : Vec3(0);
    const Quat rotation =
        EulerToQuat(c.contains("rotation") ? RequireVec3(c["rotation"], "rotation") : Vec3(0));
    GameObject* o = engine_.templates().Instantiate(*def, position, rotation);
    // Instantiate takes only position and rotation, so a scale is applied afterwards. Without one,
    // this command leaves the new object's scale alone.
    if (c.contains("scale")) o->transform().SetLocalScale(RequireVec3(c["scale"], "scale"));
    return {{"id", o->creationOrder()}};
}

Json Automation::DestroyCmd(const Json& c) {
    GameObject& o = Target(c);
    // Between frames nothing is iterating, so the object can go at once.
    engine_.DestroyImmediate(&o);
    return Json::object();
}

Json Automation::Pointer(const Json& c) {
    const std::string action = RequireString(c, "action");
    const Json& x = Require(c, "x");
    const Json& y = Require(c, "y");
    if (!x.is_number() || !y.is_number())
        throw CommandError("\"x\" and \"y\" must be numbers (pixels from the bottom-left corner)");
    InputEvent e;
    e.position = {x.get<float>(), y.get<float>()};
    // The mere presence of "touch" makes this a finger instead of the mouse, and its number
    // becomes the event's id. Finger 0 is therefore a touch as well.
    const bool touch = c.contains("touch");
    if (touch) {
        if (!c["touch"].is_number_integer()) throw CommandError("\"touch\" must be a whole number");
        e.id = c["touch"].get<int>();
    }
    using Type = InputEvent::Type;
    if (action == "down")
        e.type = touch ? Type::TouchDown : Type::MouseDown;
    else if (action == "up")
        e.type = touch ? Type::TouchUp : Type::MouseUp;
    else if (action == "move")
        e.type = touch ? Type::TouchMove : Type::MouseMove;
    else
        throw CommandError("\"action\" must be down, up or move");
    // One command queues one event. A drag takes a down, one or more moves and an up, with steps
    // between them if the game is to see each stage in its own frame.
    engine_.input().Queue(e);
    return Json::object();
}

Json Automation::Key(const Json& c) {
    const std::string name = RequireString(c, "key");
    const std::string action = RequireString(c, "action");
    auto key = KeyFromName(name);
    if (!key) throw CommandError(Concat("unknown key \"", name, "\""));
    // Checked before the event is built, so that below anything other than "down" can only be
    // "up".
    if (action != "down" && action != "up") throw CommandError("\"action\" must be down or up");
    InputEvent e;
    e.type = action == "down" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = *key;
    engine_.input().Queue(e);
    return Json::object();
}

Json Automation::Joystick(const Json& c) {
    // A missing "release" counts as false. A value that is not a boolean makes the JSON library
    // throw, which Handle answers as a bad argument. A release needs no direction.
    if (c.value("release", false)) {
        fingers_.ReleaseJoystick();
        return Json::object();
    }
    const Json& x = Require(c, "x");
    const Json& y = Require(c, "y");
    if (!x.is_number() || !y.is_number())
        throw CommandError("\"x\" and \"y\" must be numbers (a direction; y is up the screen)");
    std::string error;
    if (!fingers_.Steer({x.get<float>(), y.get<float>()}, &error)) throw CommandError(error);
    return Json::object();
}

Json Automation::TapWorld(const Json& c) {
    std::string error;
    if (!fingers_.TapWorld(RequireVec3(Require(c, "position"), "position"), &error))
        throw CommandError(error);
    return Json::object();
}

Json Automation::Prefs(const Json& c) {
    if (c.contains("set")) {
        if (!c["set"].is_object()) throw CommandError("\"set\" must be an object of key → value");
        // An empty text means success; otherwise it holds the reason for the refusal, which is
        // passed on to the client.
        const std::string refused = engine_.prefs().SetFromJson(c["set"]);
        if (!refused.empty()) throw CommandError(Concat("\"set\": nothing was set: ", refused));
    }
    // The whole store is returned with or without "set", so a bare command serves as a read.
    return {{"prefs", engine_.prefs().ToJson()}};
}

Json Automation::Files(const Json&) {
    Json files = Json::object();
    const auto& dir = engine_.options().dataDir;
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened gives an empty range instead of
    // an exception, and the reply lists no files.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The preferences have their own command and are left out here.
        if (entry.path() == engine_.prefs().file()) continue;
        // The content goes out as raw text, not as parsed JSON, so a damaged file can be looked at
        // too. One that yields no content is listed with an empty string.
        files[entry.path().filename().string()] = ReadWholeFile(entry.path()).value_or("");
    }
    return {{"files", files}};
}

Json Automation::Events(const Json&) {
    Journal& j = engine_.journal();
    Json sounds = Json::array();
    for (const auto& s : j.sounds) sounds.push_back(s.clip);
    Json reply = {{"sounds", sounds}, {"scenes", j.scenes}, {"logs", j.logs}};
    // An unread journal forgets its oldest entries; say how many, so none are missed unknowingly.
    if (j.forgotten > 0) reply["forgotten"] = j.forgotten;
    // Emptied only after the reply has its copies, so each entry is reported once and the next
    // call starts from here.
    j.Clear();
    return reply;
}

}  // namespace vm::app
