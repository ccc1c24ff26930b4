/*
 * Turns raw input events into per-frame state that game code polls through static calls on the
 * current engine. BeginFrame clears last frame's presses and releases, takes the queued events,
 * holds back touch events that would hide a phase, and passes the rest to Apply. Events also
 * convert to and from JSON, with both directions sharing the same name tables.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/content_reader.h"
#include "platform/core/engine.h"

namespace vm {
namespace {
// Entry i names the KeyCode of value i, so the order must follow the enum. Too few names still
// compile and leave empty ones at the end.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "none",
    "space",
    "escape",
    "return",
    "tab",
    "backspace",
    "left",
    "right",
    "up",
    "down",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "left shift",
    "right shift",
    "left ctrl",
    "pad a",
    "pad b",
    "pad x",
    "pad y",
    "pad start",
    "pad back",
    "pad left shoulder",
    "pad right shoulder",
};

// Indexed by the value of InputEvent::Type when writing, and offered as the choices when reading,
// so the order must match that enum.
constexpr std::array<const char*, 9> kEventTypes = {
    "touch_down", "touch_move", "touch_up", "mouse_move", "mouse_down",
    "mouse_up",   "key_down",   "key_up",   "axis",
};
}  // namespace

std::string_view KeyName(KeyCode key) {
    // There is no range check: the key must be below KeyCode::Count.
    return kKeyNames[static_cast<size_t>(key)];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter matters, since tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // These aliases are accepted on input only: "Esc" is found as "escape" and is written back
    // that way.
    if (lower == "esc") lower = "escape";
    if (lower == "enter") lower = "return";
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == lower) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

nlohmann::json InputEvent::ToJson() const {
    nlohmann::json j = {{"type", kEventTypes[static_cast<size_t>(type)]}};
    switch (type) {
        case Type::KeyDown:
        case Type::KeyUp:
            j["key"] = KeyName(key);
            break;
        case Type::Axis:
            j["axis"] = id;
            // An axis event carries its value in position.x and its axis number in id.
            j["value"] = position.x;
            break;
        default:
            j["id"] = id;
            j["x"] = position.x;
            j["y"] = position.y;
    }
    return j;
}

std::optional<InputEvent> InputEvent::FromJson(const nlohmann::json& j) {
    // The error text is dropped here; a caller that wants it uses Read with its own reader.
    ContentError error;
    return Read(ContentReader(j, error));
}

std::optional<InputEvent> InputEvent::Read(ContentReader r) {
    InputEvent e;
    // The type comes first because it decides which other fields are read.
    if (!r.IsObject() || !r.Required().Choice("type", e.type, kEventTypes)) return std::nullopt;
    if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
        std::string name;
        if (!r.Required().String("key", name)) return std::nullopt;
        auto key = KeyFromName(name);
        // The comma expression reports the failure, then returns nullopt.
        if (!key)
            return r.Fail("key", Concat("a key name such as \"space\", not \"", name, "\"")),
                   std::nullopt;
        e.key = *key;
    } else if (e.type == Type::Axis) {
        r.Int("axis", e.id);
        r.Number("value", e.position.x);
    } else {
        r.Int("id", e.id);
        r.Number("x", e.position.x);
        r.Number("y", e.position.y);
    }
    // The axis and pointer fields above are read without testing each result, so a failure noted
    // by the reader rejects the whole event here.
    if (!r.ok()) return std::nullopt;
    return e;
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void InputState::BeginFrame() {
    // Touches that ended last frame are gone; the rest stand still until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    // Only the press and release marks last one frame; the held arrays keep their state.
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    std::vector<InputEvent> fresh = std::move(queued_);
    queued_.clear();
    // The recorder sees raw events once, in the frame they arrived; a replay that
    // queues them there is held back the same way.
    if (onFrameEvents) onFrameEvents(fresh);
    // Carried events are older, so they go before the fresh ones. They are not handed to
    // onFrameEvents again.
    std::vector<InputEvent> events = std::move(carried_);
    carried_.clear();
    events.insert(events.end(), fresh.begin(), fresh.end());
    std::vector<int> waiting;  // fingers whose later events must keep their order
    for (const InputEvent& e : events) {
        const bool touch = e.type == InputEvent::Type::TouchDown ||
                           e.type == InputEvent::Type::TouchMove ||
                           e.type == InputEvent::Type::TouchUp;
        // Down, up and down of one finger in a single frame spread over three: the first down
        // applies now while the up and second down wait; next frame the up applies and the down
        // waits again; in the third the old touch is gone and the new one begins.
        const bool behind =
            touch && std::find(waiting.begin(), waiting.end(), e.id) != waiting.end();
        if (behind || (touch && MustWait(e))) {
            if (!behind) waiting.push_back(e.id);
            carried_.push_back(e);
            continue;
        }
        Apply(e);
    }
}

bool InputState::MustWait(const InputEvent& e) const {
    // Each phase of a touch must show for a frame: a tap shorter than a frame
    // begins now and ends next frame, and a finger put down again as it lifts
    // starts its new touch once the old one is gone.
    const Touch* t = FindTouch(e.id);
    // With no such touch there is no phase to protect: a down starts one, and a stray move or up
    // changes nothing in Apply.
    if (!t) return false;
    const bool gone = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    if (e.type == InputEvent::Type::TouchDown)
        return gone;  // a second down of a held finger is dropped
    // BeginFrame turns Began into Stationary, so the up can apply in the next frame.
    if (e.type == InputEvent::Type::TouchUp) return t->phase == TouchPhase::Began;
    return gone;
}

void InputState::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::TouchDown:
            lastPressWasMouse_ = false;
            // A second down of a finger still listed keeps the existing touch as it is.
            if (FindTouch(e.id)) break;
            touches_.push_back({e.id, e.position, Vec2(0), TouchPhase::Began});
            break;
        case Type::TouchMove:
            for (Touch& t : touches_) {
                if (t.fingerId != e.id || t.phase == TouchPhase::Ended) continue;
                // Movement adds up within a frame: moves from x 10 to 12 and then 15 give a delta
                // of 5.
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                // A touch that began this frame stays Began, so that game code can see its start.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            }
            break;
        case Type::TouchUp:
            for (Touch& t : touches_) {
                if (t.fingerId != e.id) continue;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                // The ended touch stays listed for the rest of the frame; the next BeginFrame
                // removes it.
                t.phase = TouchPhase::Ended;
            }
            break;
        case Type::MouseMove:
            mouse_ = e.position;
            break;
        case Type::MouseDown:
            mouse_ = e.position;
            lastPressWasMouse_ = true;
            if (Valid(e.id)) {
                // A repeated down of a held button is no new press, but a press already marked
                // this frame stays marked.
                mouseDown_[e.id] = !mouseHeld_[e.id] || mouseDown_[e.id];
                mouseHeld_[e.id] = true;
            }
            break;
        case Type::MouseUp:
            mouse_ = e.position;
            // A release counts only after a press. Unlike a touch, a click within one frame is not
            // spread out: down and up are both marked, and held ends false.
            if (Valid(e.id) && mouseHeld_[e.id]) {
                mouseUp_[e.id] = true;
                mouseHeld_[e.id] = false;
            }
            break;
        case Type::KeyDown:
            // Key repeat sends more downs while the key is held; only the first marks a press.
            if (!keyHeld_[Index(e.key)]) keyDown_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = true;
            break;
        case Type::KeyUp:
            if (keyHeld_[Index(e.key)]) keyUp_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = false;
            break;
        case Type::Axis:
            // Axis numbers outside 0 to 3 are ignored, and values are limited to the range -1 to
            // 1.
            if (e.id >= 0 && e.id < 4) axes_[e.id] = std::clamp(e.position.x, -1.0f, 1.0f);
            break;
    }
}

int Input::touchCount() {
    return static_cast<int>(Engine::Current().input().touches().size());
}
Touch Input::GetTouch(int index) {
    // Returns a copy. An index out of range throws, a negative one too, because the cast makes it
    // a huge number.
    return Engine::Current().input().touches().at(static_cast<size_t>(index));
}
Vec2 Input::mousePosition() {
    return Engine::Current().input().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return Engine::Current().input().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Engine::Current().input().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Engine::Current().input().GetMouseButtonUp(button);
}
bool Input::lastPressWasMouse() {
    return Engine::Current().input().lastPressWasMouse();
}
bool Input::GetKey(KeyCode key) {
    return Engine::Current().input().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Engine::Current().input().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Engine::Current().input().GetKeyUp(key);
}
float Input::GetAxis(int axis) {
    return Engine::Current().input().GetAxis(axis);
}
float Screen::width() {
    return Engine::Current().input().screenSize.x;
}
float Screen::height() {
    return Engine::Current().input().screenSize.y;
}

}  // namespace vm
