#include "app/walkthrough.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "app/fingers.h"
#include "app/state_report.h"
#include "core/game_manager.h"
#include "heroes/active_hero.h"
#include "heroes/hero.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "progress/gears_controller.h"
#include "progress/stars_controller.h"
#include "ui/help_manager.h"

namespace vm::app {
namespace {

using Json = nlohmann::json;
using Kind = WalkthroughStep::Kind;

// How long a close_help step waits for its help screen to appear (2.5 s at 60 frames).
constexpr int kHelpWaitFrames = 150;

// A list of exactly `count` numbers, such as [x, z].
bool ReadNumbers(ContentReader r, float* out, size_t count, std::string_view expected) {
    if (!r.json().is_array() || r.size() != count) {
        return r.Fail(Concat(expected, ", got ", JsonForMessage(r.json())));
    }
    for (size_t i = 0; i < count; ++i) {
        if (!r.Item(i).AsNumber(out[i])) return false;
    }
    return true;
}

bool ReadPair(ContentReader r, Vec2& out, std::string_view expected) {
    float pair[2] = {};
    if (!ReadNumbers(r, pair, 2, expected)) return false;
    out = {pair[0], pair[1]};
    return true;
}

bool ReadHero(const std::string& name, HeroName& out) {
    const std::pair<const char*, HeroName> names[] = {
        {"Nora", HeroName::AlieonorTheMessenger}, {"Alienor", HeroName::AlieonorTheMessenger},
        {"Piere", HeroName::PiereTheBlacksmith},  {"Lamlin", HeroName::LambertTheWizard},
        {"Lambert", HeroName::LambertTheWizard},
    };
    for (const auto& [n, hero] : names) {
        if (name == n || name == EnumName(hero)) {
            out = hero;
            return true;
        }
    }
    return false;
}

constexpr float kLongestWait = 3600;  // seconds; a step that waits longer is a typing slip
constexpr std::array<const char*, 2> kButtons = {"first", "second"};

bool ReadSwitch(ContentReader r, WalkthroughStep& s) {
    std::string name;
    if (!r.String("switch", name)) return false;
    return ReadHero(name, s.hero) || r.Fail("switch", "Nora, Piere or Lamlin");
}

bool ReadHold(ContentReader r, WalkthroughStep& s) {
    size_t button = 0;
    s.seconds = 0.1f;
    const bool read =
        r.Choice("hold", button, kButtons) && r.Number("seconds", s.seconds, 0, kLongestWait);
    s.second = button == 1;
    return read;
}

bool ReadTap(ContentReader r, WalkthroughStep& s) {
    float point[3] = {};
    if (!ReadNumbers(r.Field("tap_world"), point, 3, "[x, y, z]")) return false;
    s.point = {point[0], point[1], point[2]};
    return true;
}

// {"use": "first", "at": [x, z], "hero": "Piere", "seconds": 0.5}: the hero (when
// named) walks to the point and holds the button there, as three plain steps.
bool ReadUse(ContentReader r, WalkthroughStep s, std::vector<WalkthroughStep>& out) {
    size_t button = 0;
    std::string hero;
    WalkthroughStep walk = s, hold = s;
    walk.kind = Kind::WalkTo;
    hold.kind = Kind::Hold;
    hold.seconds = 0.1f;
    const bool read = r.Choice("use", button, kButtons) &&
                      ReadPair(r.Required().Field("at"), walk.target, "[x, z]") &&
                      r.Number("within", walk.within, 0, 1000) &&
                      r.Number("seconds", hold.seconds, 0, kLongestWait) && r.String("hero", hero);
    if (!read) return false;
    hold.second = button == 1;
    if (!hero.empty()) {
        s.kind = Kind::Switch;
        if (!ReadHero(hero, s.hero)) return r.Fail("hero", "Nora, Piere or Lamlin");
        out.push_back(s);
    }
    out.push_back(walk);
    out.push_back(hold);
    return true;
}

// {"wait_until": "Environment/TileDoor/Door", "state": {"open": true}, "seconds": 10}
bool ReadWaitUntil(ContentReader r, WalkthroughStep& s) {
    s.seconds = 10;
    ContentReader state = r.Required().Field("state");
    if (!r.String("wait_until", s.object) || !r.Number("seconds", s.seconds, 0, kLongestWait))
        return false;
    if (s.object.empty()) return r.Fail("wait_until", "the path or name of a mechanism");
    if (!state.json().is_object() || state.json().empty())
        return state.Fail("the values the state must show, such as {\"open\": true}");
    s.state = state.json();
    return true;
}

// {"push": "Environment/HeavyBlock", "to": [x, z]} and {"carry": "Items/KeyPurple", "to": [x, z]}
bool ReadMoveObject(ContentReader r, const char* key, WalkthroughStep& s) {
    if (!r.String(key, s.object) || !ReadPair(r.Required().Field("to"), s.target, "[x, z]") ||
        !r.Number("within", s.within, 0, 1000) || !r.Number("reach", s.reach, 0.1f, 20))
        return false;
    return !s.object.empty() || r.Fail(key, "the path or name of an object of the level");
}

// One step, or the few plain steps it stands for; the kind is the key it has
// ({"walk_to": [x, z], "within": 0.5}).
bool ParseStep(ContentReader r, std::vector<WalkthroughStep>& out) {
    WalkthroughStep s;
    s.text = JsonForMessage(r.json(), 120);
    if (!r.json().is_object())
        return r.Fail(Concat("a step, an object such as {\"walk_to\": [x, z]}, got ", s.text));
    bool read = true;
    if (r.Has("switch")) {
        s.kind = Kind::Switch;
        read = ReadSwitch(r, s);
    } else if (r.Has("walk_to")) {
        s.kind = Kind::WalkTo;
        read = ReadPair(r.Field("walk_to"), s.target, "[x, z]") &&
               r.Number("within", s.within, 0, 1000) && r.Bool("keep_moving", s.keepMoving);
    } else if (r.Has("steer")) {
        s.kind = Kind::Steer;
        read = ReadPair(r.Field("steer"), s.target, "a joystick direction [x, y] ([0, 0] lets go)");
    } else if (r.Has("jump")) {
        s.kind = Kind::Jump;
    } else if (r.Has("hold")) {
        s.kind = Kind::Hold;
        read = ReadHold(r, s);
    } else if (r.Has("tap_world")) {
        s.kind = Kind::TapWorld;
        read = ReadTap(r, s);
    } else if (r.Has("wait")) {
        s.kind = Kind::Wait;
        read = r.Number("wait", s.seconds, 0, kLongestWait);
    } else if (r.Has("close_help")) {
        s.kind = Kind::CloseHelp;
    } else if (r.Has("use")) {
        return ReadUse(r, s, out);
    } else if (r.Has("wait_until")) {
        s.kind = Kind::WaitUntil;
        read = ReadWaitUntil(r, s);
    } else if (r.Has("push")) {
        s.kind = Kind::Push;
        s.within = 0.4f;
        read = ReadMoveObject(r, "push", s);
    } else if (r.Has("carry")) {
        s.kind = Kind::Carry;
        read = ReadMoveObject(r, "carry", s);
    } else {
        read = r.Report(
            "unknown step; steps are switch, walk_to, steer, jump, hold, tap_world, wait, "
            "close_help, use, wait_until, push, carry");
    }
    if (read) out.push_back(s);
    return read;
}

/// What a piece (or the first part of it that is a mechanism) tells of its state.
Json MechanismStateOf(const GameObject& piece) {
    const auto parts = piece.GetComponentsInChildren<IMechanismState>(true);
    return parts.empty() ? Json() : parts.front()->MechanismState();
}

/// By path, or by name among every object: a carried key hangs under its hero's
/// carrying point and goes where that goes.
GameObject* FindObjectNamed(const std::string& name) {
    Engine& engine = Engine::Current();
    if (name.find('/') != std::string::npos) return engine.FindObjectByPath(name);
    for (GameObject* o : engine.objects()) {
        if (o->name() == name) return o;
    }
    return nullptr;
}

/// Whether `state` shows every value of `wanted`; a number is reached at or above it,
/// so {"progress": 1} waits for a door to open all the way.
bool StateShows(const Json& state, const Json& wanted) {
    for (const auto& [key, value] : wanted.items()) {
        if (!state.contains(key)) return false;
        const Json& now = state[key];
        if (value.is_number() && now.is_number()) {
            if (now.get<double>() + 1e-4 < value.get<double>()) return false;
        } else if (now != value) {
            return false;
        }
    }
    return true;
}

/// Where the bot is in its list and what the current step has done so far.
class Bot {
  public:
    Bot(Engine& engine, const Walkthrough& w) : engine_(engine), w_(w), fingers_(engine) {}

    /// Acts for one frame; false with `failure_` once it cannot go on.
    bool Act();
    bool finished() const { return index_ >= w_.steps.size(); }
    const std::string& failure() const { return failure_; }
    void ReleaseAll() { fingers_.ReleaseAll(); }

  private:
    bool Fail(const std::string& why) {
        failure_ = Concat("stuck at step ", index_ + 1, " ", w_.steps[index_].text, ": ", why);
        return false;
    }
    void Next() {
        ++index_;
        stepStart_ = engine_.time().time;
        started_ = false;
        bestDistance_ = 1e9f;
        lastProgress_ = engine_.time().time;
        stepFrame_ = engine_.time().frameCount;
    }
    double StepTime() const { return engine_.time().time - stepStart_; }
    Hero* ActiveHeroNow() const;
    bool WalkTo(const WalkthroughStep& s);
    /// Progress toward a distance to close: false once none came for `patience` s.
    bool MakesHeadway(float distance, double patience);
    bool CloseHelp();
    bool WaitUntil(const WalkthroughStep& s);
    bool Push(const WalkthroughStep& s);
    bool Carry(const WalkthroughStep& s);
    /// The piece a step names, or null after failing the step.
    GameObject* Piece(const WalkthroughStep& s);
    /// A help screen stops time, so steps that wait for time would wait forever.
    bool HelpLeftOpen();

    Engine& engine_;
    const Walkthrough& w_;
    Fingers fingers_;
    size_t index_ = 0;
    double stepStart_ = 0;
    bool started_ = false;
    float bestDistance_ = 1e9f;
    double lastProgress_ = 0;
    int64_t tapFrame_ = 0;
    int64_t stepFrame_ = 0;
    int helpOpenFrames_ = 0;
    std::string failure_;
};

Hero* Bot::ActiveHeroNow() const {
    ActiveHero* active = ActiveHero::Instance;
    for (Hero* hero : FindObjectsOfType<Hero>()) {
        if (!active || hero->GetHeroName() == active->activeHeroName) return hero;
    }
    return nullptr;
}

bool Bot::MakesHeadway(float distance, double patience) {
    if (distance < bestDistance_ - 0.05f) {
        bestDistance_ = distance;
        lastProgress_ = engine_.time().time;
    }
    return engine_.time().time - lastProgress_ <= patience;
}

bool Bot::WalkTo(const WalkthroughStep& s) {
    Hero* hero = ActiveHeroNow();
    if (!hero) return Fail("no hero is under control");
    const Vec3 p = hero->transform().position();
    const Vec2 toTarget = s.target - Vec2(p.x, p.z);
    const float distance = glm::length(toTarget);
    if (distance <= s.within) {
        if (!s.keepMoving) fingers_.ReleaseJoystick();
        Next();
        return true;
    }
    // A thumb that made no headway for a while is stuck against something.
    if (!MakesHeadway(distance, 4.0))
        return Fail(Concat("no progress for 4 s, ", distance, " m from the target"));
    std::string error;
    // The joystick's x and y are the world's x and z from the game's camera.
    return fingers_.Steer(toTarget / distance, &error) || Fail(error);
}

GameObject* Bot::Piece(const WalkthroughStep& s) {
    GameObject* piece = FindObjectNamed(s.object);
    if (!piece) Fail(Concat("no object \"", s.object, "\" in the level"));
    return piece;
}

bool Bot::WaitUntil(const WalkthroughStep& s) {
    GameObject* piece = Piece(s);
    if (!piece) return false;
    const Json state = MechanismStateOf(*piece);
    if (state.is_null()) return Fail(Concat("\"", s.object, "\" is no mechanism"));
    if (StateShows(state, s.state)) {
        Next();
        return true;
    }
    return StepTime() < s.seconds ||
           Fail(Concat("after ", s.seconds, " s its state is ", JsonForMessage(state, 200)));
}

// Piere leans on the block from the side away from the target, so that his push
// drives it there: he walks round it to that side, then pushes, keeping in line.
bool Bot::Push(const WalkthroughStep& s) {
    Hero* hero = ActiveHeroNow();
    GameObject* block = Piece(s);
    if (!hero || !block) return hero ? false : Fail("no hero is under control");
    const Vec3 bp = block->transform().position(), hp = hero->transform().position();
    const Vec2 b(bp.x, bp.z), h(hp.x, hp.z);
    const float left = glm::length(s.target - b);
    if (left <= s.within) {
        fingers_.ReleaseJoystick();
        Next();
        return true;
    }
    if (!MakesHeadway(left, 8.0))
        return Fail(Concat("the block made no progress for 8 s, ", left, " m from the target"));
    const Vec2 d = (s.target - b) / left, across(-d.y, d.x);
    const float along = glm::dot(h - b, d), aside = glm::dot(h - b, across);
    Vec2 aim;
    if (along > -0.5f * s.reach) {
        // On the wrong side: round the block on the near flank first.
        const float flank = aside >= 0 ? 1.0f : -1.0f;
        aim = b + across * (flank * s.reach * 1.2f) - d * (s.reach * 0.8f) - h;
    } else if (std::abs(aside) > 0.35f || along < -s.reach * 1.4f) {
        aim = b - d * s.reach - h;  // to the pushing place behind it
    } else {
        aim = d - across * (aside * 0.8f);  // push, drawing back into line
    }
    std::string error;
    return fingers_.Steer(glm::normalize(aim), &error) || Fail(error);
}

// The hero walks into the piece to take it, then carries it to the point; a lock
// that takes the key on the way ends the step too.
bool Bot::Carry(const WalkthroughStep& s) {
    Hero* hero = ActiveHeroNow();
    if (!hero) return Fail("no hero is under control");
    // A key the lock took is gone at once.
    if (started_ && !FindObjectNamed(s.object)) {
        fingers_.ReleaseJoystick();
        Next();
        return true;
    }
    GameObject* piece = Piece(s);
    if (!piece) return false;
    const Json state = MechanismStateOf(*piece);
    if (state.is_object() && state.value("used", false)) {
        fingers_.ReleaseJoystick();
        Next();
        return true;
    }
    const bool carried =
        state.is_object() && state.value("carrier", Json()) == Json(EnumName(hero->GetHeroName()));
    if (!carried && started_) return Fail("the hero let go of it");
    const Vec3 p = hero->transform().position(), at = piece->transform().position();
    const Vec2 goal = carried ? s.target : Vec2(at.x, at.z);
    if (carried && !started_) {
        started_ = true;
        bestDistance_ = 1e9f;
    }
    const Vec2 toGoal = goal - Vec2(p.x, p.z);
    const float distance = glm::length(toGoal);
    if (carried && distance <= s.within) {
        fingers_.ReleaseJoystick();
        Next();
        return true;
    }
    if (!MakesHeadway(distance, 4.0))
        return Fail(Concat("no progress for 4 s, ", distance, " m from ",
                           carried ? "the target" : "the piece, which nobody carries"));
    std::string error;
    return distance < 1e-3f || fingers_.Steer(toGoal / distance, &error) || Fail(error);
}

bool Bot::CloseHelp() {
    HelpManager* help = HelpManager::Instance;
    const bool open = help && help->IsOpen();
    if (!started_) {
        // A level's own help appears on its first frame, which may not have run yet; a
        // help that an action asks for may wait for it to end (a jump's landing).
        if (!open && engine_.time().frameCount - stepFrame_ < kHelpWaitFrames) return true;
        if (!open) return Fail("no help screen is open");
        Button* close = help->closeButton.Get();
        std::string error;
        if (!close) return Fail("the help screen has no close button");
        if (!fingers_.TapElement(close->gameObject(), "close button of the help screen", &error))
            return Fail(error);
        started_ = true;
        tapFrame_ = engine_.time().frameCount;
        return true;
    }
    if (!open) {
        Next();
        return true;
    }
    // Time stands still under the help screen: count frames, not seconds.
    return engine_.time().frameCount - tapFrame_ < 10 ||
           Fail("the help screen's close button did not close it");
}

bool Bot::HelpLeftOpen() {
    const bool open = HelpManager::Instance && HelpManager::Instance->IsOpen();
    helpOpenFrames_ = open ? helpOpenFrames_ + 1 : 0;
    // A few frames let a press that opened it finish before the close_help step.
    return helpOpenFrames_ > 30 && w_.steps[index_].kind != Kind::CloseHelp;
}

bool Bot::Act() {
    if (finished()) return true;
    const WalkthroughStep& s = w_.steps[index_];
    std::string error;
    if (HelpLeftOpen())
        return Fail("a help screen is open and stops time; close it with {\"close_help\": true}");
    switch (s.kind) {
        case Kind::WalkTo:
            return WalkTo(s);
        case Kind::Steer:
            if (!fingers_.Steer(s.target, &error)) return Fail(error);
            Next();
            return true;
        case Kind::Switch:
            if (ActiveHero::Instance && ActiveHero::Instance->activeHeroName == s.hero) {
                Next();
                return true;
            }
            if (!started_ && !fingers_.TapPortrait(s.hero, &error)) return Fail(error);
            started_ = true;
            return StepTime() < 2 || Fail("the portrait did not switch heroes");
        case Kind::Jump:
        case Kind::Hold: {
            const ActionButtonSlot slot =
                s.second ? ActionButtonSlot::Second : ActionButtonSlot::First;
            if (!started_) {
                if (!fingers_.Press(slot, &error)) return Fail(error);
                started_ = true;
                return true;
            }
            if (StepTime() + 1e-6 < s.seconds) return true;
            fingers_.Release(slot);
            Next();
            return true;
        }
        case Kind::TapWorld:
            if (!fingers_.TapWorld(s.point, &error)) return Fail(error);
            Next();
            return true;
        case Kind::Wait:
            if (StepTime() + 1e-6 >= s.seconds) Next();
            return true;
        case Kind::CloseHelp:
            return CloseHelp();
        case Kind::WaitUntil:
            return WaitUntil(s);
        case Kind::Push:
            return Push(s);
        case Kind::Carry:
            return Carry(s);
    }
    return true;
}

bool ReadExpect(ContentReader r, std::optional<WalkthroughExpect>& out) {
    if (r.absent()) return true;
    WalkthroughExpect e;
    int stars = 0, gears = 0;
    const bool read = r.IsObject() && r.Keys({"stars", "gears", "deaths"}) &&
                      r.Int("stars", stars, 1, 3) && r.Int("gears", gears, 0, 3) &&
                      r.Int("deaths", e.deaths, 0, 1000);
    if (!read) return false;
    if (r.Has("stars")) e.stars = stars;
    if (r.Has("gears")) e.gears = gears;
    out = e;
    return true;
}

/// Counts what a run earns as it goes: the heroes that begin to die, and the
/// placed gears of the level that leave the record of gears still to collect.
class RunTally {
  public:
    RunTally() : gearsBefore_(GearRow()) {}

    void Watch() {
        for (Hero* hero : FindObjectsOfType<Hero>()) {
            bool& wasDying = dying_[hero->gameObject().creationOrder()];
            if (hero->IsDying() && !wasDying) ++deaths_;
            wasDying = hero->IsDying();
        }
    }
    void Fill(WalkthroughResult& r) const {
        const GameManager* level = GameManager::Instance;
        r.deaths = deaths_;
        r.levelClock = level ? level->GetTotallTime() : static_cast<float>(r.seconds);
        r.stars = r.outcome == "win" && level ? StarsForWin(level->GetLevel(), r.levelClock) : 0;
        const auto after = GearRow();
        r.gears = 0;
        for (int column = 0; column < kEntriesPerLevel; ++column)
            r.gears += gearsBefore_[column] && !after[column];
    }

  private:
    // True for each of the level's three placed gears still to be collected.
    static std::array<bool, kEntriesPerLevel> GearRow() {
        const GearsController* gears = GearsController::Instance;
        const int level = GameManager::Instance ? GameManager::Instance->GetLevel() : 0;
        if (!gears || level < 1 || level > kLevelCount) return {};
        return gears->GetMultidimensional()[level - 1];
    }

    std::array<bool, kEntriesPerLevel> gearsBefore_;
    std::map<int64_t, bool> dying_;
    int deaths_ = 0;
};

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Plural(int n, const char* one, const char* many) {
    return Concat(n, " ", n == 1 ? one : many);
}

}  // namespace

int StarsForWin(int level, float clock) {
    const std::array<float, 2> limits = StarsController::TimeLimitsOf(level);
    return 1 + (clock < limits[0] ? 1 : 0) + (clock < limits[1] ? 1 : 0);
}

std::string DescribeResult(const WalkthroughResult& r) {
    const std::string head = r.outcome == "win"
                                 ? Concat("win in ", OneDecimal(r.levelClock), " s")
                                 : Concat(r.reason, " after ", OneDecimal(r.seconds), " s");
    return Concat(head, ", ", Plural(r.stars, "star", "stars"), ", ", r.gears, " of 3 gears, ",
                  Plural(r.deaths, "death", "deaths"));
}

std::string UnmetExpectations(const Walkthrough& w, const WalkthroughResult& r) {
    if (!w.expect) return {};
    const WalkthroughExpect& e = *w.expect;
    std::string unmet;
    auto add = [&unmet](const std::string& what) {
        unmet += unmet.empty() ? what : Concat("; ", what);
    };
    if (e.stars && r.stars < *e.stars)
        add(Concat(Plural(r.stars, "star", "stars"), ", expected ", *e.stars));
    if (e.gears && r.gears < *e.gears) add(Concat(r.gears, " of 3 gears, expected ", *e.gears));
    if (r.deaths > e.deaths)
        add(Concat(Plural(r.deaths, "death", "deaths"), ", expected at most ", e.deaths));
    return unmet;
}

const char* HeroWord(HeroName hero) {
    switch (hero) {
        case HeroName::AlieonorTheMessenger:
            return "Nora";
        case HeroName::PiereTheBlacksmith:
            return "Piere";
        case HeroName::LambertTheWizard:
            return "Lamlin";
    }
    return "Nora";
}

std::optional<Walkthrough> ParseWalkthrough(const Json& j, std::string& error) {
    ContentError fault;
    ContentReader r(j, fault);
    Walkthrough w;
    ContentReader steps = r.Required().Array("steps");
    if (r.IsObject() && r.Required().String("scene", w.scene)) {
        for (size_t i = 0; i < steps.size() && !fault; ++i) {
            ParseStep(steps.Item(i), w.steps);
        }
        if (!fault) ReadExpect(r.Field("expect"), w.expect);
    }
    if (!fault) return w;
    error = fault.Message();
    return std::nullopt;
}

std::optional<Walkthrough> ReadWalkthrough(const std::filesystem::path& file, std::string& error) {
    ContentError fault;
    auto j = ReadJsonFile(file, fault);
    auto w = j ? ParseWalkthrough(*j, error) : std::nullopt;
    if (!j) error = fault.Message();
    if (!w) error = Concat(file.string(), ": ", error);
    return w;
}

/// The run's state between frames: the bot, its tally and the clocks it started on.
struct WalkthroughRun::State {
    State(Engine& e, const Walkthrough& w, double limit)
        : engine(e),
          bot(e, w),
          maxSeconds(limit),
          start(e.time().time),
          realStart(e.time().unscaledTime) {}
    Engine& engine;
    Bot bot;
    RunTally tally;
    double maxSeconds;
    double start, realStart;
    WalkthroughResult result;
};

WalkthroughRun::WalkthroughRun(Engine& engine, const Walkthrough& walkthrough, double maxSeconds)
    : state_(std::make_unique<State>(engine, walkthrough, maxSeconds)) {}

WalkthroughRun::~WalkthroughRun() = default;

bool WalkthroughRun::BeforeFrame() {
    State& s = *state_;
    Engine& engine = s.engine;
    s.tally.Watch();
    if (auto outcome = LevelOutcome(engine)) {
        s.result.outcome = *outcome;
        if (*outcome != "win") s.result.reason = "a hero died";
        return false;
    }
    // The checkpoint panel waits for a player's choice the bot never makes.
    if (GameManager::Instance && GameManager::Instance->state == GameState::WaitForCheckpointLoad) {
        s.result.reason = "a hero died and the level waits for a checkpoint restore";
        return false;
    }
    if (!s.bot.Act()) {
        s.result.reason = s.bot.failure();
        return false;
    }
    // Real time too: a help screen left open stops game time.
    const double elapsed =
        std::max(engine.time().time - s.start, engine.time().unscaledTime - s.realStart);
    if (elapsed >= s.maxSeconds) {
        s.result.reason = Concat("time out after ", s.maxSeconds, " s",
                                 s.bot.finished() ? " with every step done" : "");
        return false;
    }
    return true;
}

WalkthroughResult WalkthroughRun::Finish() {
    State& s = *state_;
    s.bot.ReleaseAll();
    s.result.seconds = s.engine.time().time - s.start;
    s.tally.Fill(s.result);
    return s.result;
}

WalkthroughResult PlayWalkthrough(Engine& engine, const Walkthrough& walkthrough,
                                  double maxSeconds) {
    WalkthroughRun run(engine, walkthrough, maxSeconds);
    while (run.BeforeFrame()) engine.Step();
    return run.Finish();
}

}  // namespace vm::app
