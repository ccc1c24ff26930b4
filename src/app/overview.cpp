#include "app/overview.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/walkthrough.h"
#include "core/checkpoint.h"
#include "core/exit_point.h"
#include "enemies/enemy.h"
#include "heroes/hero.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/scene/template_library.h"
#include "platform/ui/canvas.h"
#include "progress/gear.h"

namespace vm::app {
namespace {

constexpr const char* kMarkFolder = "Prefabs/Overview/";
// Room around the outermost mark, and the least ground plan a picture covers.
constexpr float kMargin = 6, kLeastSide = 24;
// The longer side of the picture in pixels, and how far its shape may stray from square.
constexpr int kLongSide = 1600;
constexpr float kWidestShape = 2.4f;
// Marks float this far over the highest thing drawn; the route lies just below them.
constexpr float kMarkLift = 0.6f, kMarkStep = 0.02f, kRouteLift = 0.3f, kCameraHeight = 40;

struct Segment {
    Vec3 from{0}, to{0};
    HeroName hero = HeroName::AlieonorTheMessenger;
};

/// What the level holds that a mark stands for.
std::vector<OverviewMark> GatherMarks() {
    std::vector<OverviewMark> marks;
    auto add = [&marks](std::string kind, const Component& c) {
        marks.push_back({std::move(kind), c.transform().position(), {}});
    };
    for (const ExitPoint* exit : FindObjectsOfType<ExitPoint>())
        add(Concat(HeroWord(exit->heroName), "ExitMark"), *exit);
    for (const IMechanismState* m : FindObjectsOfType<IMechanismState>()) {
        if (const auto* c = dynamic_cast<const Component*>(m)) add("MechanismMark", *c);
    }
    for (const Checkpoint* checkpoint : FindObjectsOfType<Checkpoint>())
        add("CheckpointMark", *checkpoint);
    for (const Gear* gear : FindObjectsOfType<Gear>()) add("GearMark", *gear);
    for (const Enemy* enemy : FindObjectsOfType<Enemy>()) add("EnemyMark", *enemy);
    // Heroes last: drawn over whatever stands where they start.
    for (const Hero* hero : FindObjectsOfType<Hero>())
        add(Concat(HeroWord(hero->GetHeroName()), "Mark"), *hero);
    return marks;
}

/// The walkthrough's walks, each from where its hero last stood.
std::vector<Segment> RouteOf(const Walkthrough& w) {
    std::map<HeroName, Vec3> at;
    for (const Hero* hero : FindObjectsOfType<Hero>())
        at[hero->GetHeroName()] = hero->transform().position();
    HeroName current = HeroName::AlieonorTheMessenger;
    std::vector<Segment> route;
    for (const WalkthroughStep& s : w.steps) {
        if (s.kind == WalkthroughStep::Kind::Switch) current = s.hero;
        if (s.kind != WalkthroughStep::Kind::WalkTo || !at.count(current)) continue;
        const Vec3 to(s.target.x, at[current].y, s.target.y);
        route.push_back({at[current], to, current});
        at[current] = to;
    }
    return route;
}

struct Frame {
    Vec2 min{1e9f}, max{-1e9f};
    float top = -1e9f, bottom = 1e9f;

    void Take(Vec3 p) {
        min = glm::min(min, Vec2(p.x, p.z));
        max = glm::max(max, Vec2(p.x, p.z));
    }
    bool empty() const { return min.x > max.x; }
};

// The ground plan: every mark and route corner with room around, never too thin.
Frame FrameOf(const std::vector<OverviewMark>& marks, const std::vector<Segment>& route,
              RenderSystem& render) {
    Frame f;
    for (const OverviewMark& m : marks) f.Take(m.world);
    for (const Segment& s : route) f.Take(s.to);
    if (f.empty()) return f;
    f.min -= Vec2(kMargin);
    f.max += Vec2(kMargin);
    const Vec2 grow = glm::max(Vec2(0), Vec2(kLeastSide) - (f.max - f.min)) * 0.5f;
    f.min -= grow;
    f.max += grow;
    for (const Renderer* r : render.renderers()) {
        const Bounds b = r->worldBounds();
        const bool over =
            b.max.x >= f.min.x && b.min.x <= f.max.x && b.max.z >= f.min.y && b.min.z <= f.max.y;
        if (!over) continue;
        f.top = std::max(f.top, b.max.y);
        f.bottom = std::min(f.bottom, b.min.y);
    }
    if (f.top < f.bottom) f.top = f.bottom = 0;
    return f;
}

GameObject* Spawn(Engine& engine, const std::string& kind, Vec3 at, std::string* error) {
    auto def = engine.templates().Load(Concat(kMarkFolder, kind), error);
    return def ? engine.templates().Instantiate(*def, at, Quat(1, 0, 0, 0)) : nullptr;
}

// The route in its hero's colour, the colour of that hero's mark.
Color HeroColour(Engine& engine, HeroName hero) {
    auto def = engine.templates().Load(Concat(kMarkFolder, HeroWord(hero), "Mark"));
    GameObject* probe = def ? engine.templates().Instantiate(*def) : nullptr;
    Color colour{1, 1, 1, 1};
    if (!probe) return colour;
    const Transform& root = probe->transform();
    for (size_t i = 0; i < root.childCount(); ++i) {
        const GameObject& part = root.GetChild(i)->gameObject();
        const auto* mesh = part.GetComponent<MeshRenderer>();
        if (part.name() == "Face" && mesh) colour = mesh->material.color;
    }
    // Put away at once: a destroyed object is only gone at the end of the frame.
    probe->SetActive(false);
    Destroy(probe);
    return colour;
}

bool DrawRoute(Engine& engine, const std::vector<Segment>& route, float y, std::string* error) {
    std::map<HeroName, Color> colours;
    for (const Segment& s : route) {
        if (!colours.count(s.hero)) colours[s.hero] = HeroColour(engine, s.hero);
        const Vec3 from(s.from.x, y, s.from.z), to(s.to.x, y, s.to.z);
        const float length = glm::length(to - from);
        GameObject* line = Spawn(engine, "RouteSegment", (from + to) * 0.5f, error);
        GameObject* dot = Spawn(engine, "RoutePoint", to, error);
        if (!line || !dot) return false;
        if (length > 1e-3f) line->transform().SetRotation(LookRotation(to - from));
        line->transform().SetLocalScale({1, 1, std::max(length, 1e-3f)});
        // The dark edge keeps the line apart from ground of its own colour.
        for (GameObject* part : {line, dot}) {
            for (MeshRenderer* mesh : part->GetComponentsInChildren<MeshRenderer>()) {
                if (mesh->gameObject().name() == "Edge") continue;
                mesh->material.color = colours[s.hero];
                mesh->material.emission = colours[s.hero];
            }
        }
    }
    return true;
}

// Only the picture's own camera draws, and no screen lies over the level. What the
// level's camera leaves out (the minimap's icons) the picture leaves out too.
LayerMask ClearTheView() {
    const Camera* main = Camera::main();
    const LayerMask seen = main ? main->cullingMask : LayerMask::Everything();
    for (Camera* camera : FindObjectsOfType<Camera>()) camera->SetEnabled(false);
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) canvas->gameObject().SetActive(false);
    return seen;
}

Camera* PlaceCamera(Engine& engine, const Frame& f, float aspect, LayerMask seen) {
    GameObject* object = engine.CreateGameObject("OverviewCamera");
    const Vec2 centre = (f.min + f.max) * 0.5f;
    object->transform().SetPosition({centre.x, f.top + kCameraHeight, centre.y});
    // Straight down, with the level's far end (+z) at the top of the picture.
    object->transform().SetRotation(EulerToQuat({90, 0, 0}));
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    camera->projection = CameraProjection::Orthographic;
    camera->cullingMask = seen;
    const Vec2 size = f.max - f.min;
    camera->orthographicSize = std::max(size.y, size.x / aspect) * 0.5f;
    camera->nearClipPlane = 1;
    camera->farClipPlane = kCameraHeight + (f.top - f.bottom) + 10;
    return camera;
}

}  // namespace

bool WriteOverview(Engine& engine, const std::filesystem::path& png, const Walkthrough* walkthrough,
                   OverviewPicture& picture, std::string* error) {
    auto* render = engine.GetSystem<RenderSystem>();
    if (!render) {
        if (error) *error = "this build has no renderer";
        return false;
    }
    std::vector<OverviewMark> marks = GatherMarks();
    const std::vector<Segment> route = walkthrough ? RouteOf(*walkthrough) : std::vector<Segment>{};
    const Frame frame = FrameOf(marks, route, *render);
    if (frame.empty()) {
        if (error) *error = "the level holds no hero, exit, gear, enemy or mechanism to frame";
        return false;
    }
    const Vec2 size = frame.max - frame.min;
    const float aspect = std::clamp(size.x / size.y, 1 / kWidestShape, kWidestShape);
    picture.width = aspect >= 1 ? kLongSide : static_cast<int>(std::lround(kLongSide * aspect));
    picture.height = aspect >= 1 ? static_cast<int>(std::lround(kLongSide / aspect)) : kLongSide;
    const LayerMask seen = ClearTheView();
    // Each mark a little over the one before, so that where two meet the later one
    // (a hero over what stands at its start) is drawn whole.
    float lift = frame.top + kMarkLift;
    for (const OverviewMark& m : marks) {
        if (!Spawn(engine, m.kind, {m.world.x, lift, m.world.z}, error)) return false;
        lift += kMarkStep;
    }
    if (!DrawRoute(engine, route, frame.top + kRouteLift, error)) return false;
    for (const Segment& s : route) picture.route.push_back(s.to);

    // Seen from high above the fog would swallow the level, and the shadows must
    // reach across all of it.
    RenderSettings look = render->settings();
    look.fog = false;
    look.shadowDistance = std::max(look.shadowDistance, std::max(size.x, size.y));
    render->SetSettings(look);

    const Vec2 screen = engine.input().screenSize;
    engine.input().screenSize = {static_cast<float>(picture.width),
                                 static_cast<float>(picture.height)};
    const float shape = static_cast<float>(picture.width) / picture.height;
    const Camera* camera = PlaceCamera(engine, frame, shape, seen);
    // The camera covers the whole frame and more along one side when its shape was held.
    const Vec2 half(camera->orthographicSize * shape, camera->orthographicSize);
    const Vec2 centre = (frame.min + frame.max) * 0.5f;
    picture.minCorner = centre - half;
    picture.maxCorner = centre + half;
    for (OverviewMark& m : marks) {
        const Vec3 p = camera->WorldToScreenPoint(m.world);
        m.pixel = {p.x, static_cast<float>(picture.height) - 1 - p.y};
    }
    picture.marks = std::move(marks);
    const bool written = CaptureScreenshot(engine, png, error);
    engine.input().screenSize = screen;
    return written;
}

}  // namespace vm::app
