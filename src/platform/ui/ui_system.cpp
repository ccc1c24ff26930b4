/*
 * Carries pointer input to UI components and turns active graphics into a draw list. Both
 * directions rely on DrawOrder, so the element drawn last is the first one hit. The targets of a
 * press are chosen in PointerDown and kept in pointers_ until PointerUp or a scene unload, and
 * injected actions take the same path as touches and the mouse. Font and icon atlas are created on
 * first use.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/icon_atlas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_painter.h"

namespace vm {
namespace {

constexpr int kMousePointer = -1;

/// The first object from `start` upward with an enabled component of interface T.
template <class T>
GameObject* FindHandler(GameObject* start) {
    // Disabled components are passed over, so the search climbs on to the next ancestor that can
    // answer; a hit on a label can thus reach the button around it.
    for (GameObject* o = start; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : o->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return o;
        }
    }
    return nullptr;
}

/// Calls `fn` on every enabled component of `object` that implements T.
template <class T, class Fn>
void Execute(GameObject* object, Fn fn) {
    if (!object) return;
    // Handlers are collected before any is called, because a callback may add or remove components
    // and upset a loop over the object's list.
    std::vector<T*> handlers;
    for (const auto& c : object->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(c.get())) handlers.push_back(h);
    }
    for (T* h : handlers) fn(*h);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

const IconAtlas& UiSystem::icons() {
    if (!icons_) icons_ = std::make_unique<IconAtlas>();
    return *icons_;
}

Font* UiSystem::font() {
    if (!fontTried_) {
        // Set before loading, so a missing or broken font is tried and logged once and later calls
        // just return null.
        fontTried_ = true;
        auto bytes = [&](const char* path) -> std::optional<std::string> {
            std::string error;
            auto text = engine_.resources().LoadText(path, &error);
            if (!text) Log::Warning(Concat("UI text cannot be drawn as designed: ", error));
            return text;
        };
        std::string error;
        if (auto regular = bytes("Fonts/DejaVuSans.ttf")) {
            font_ = Font::FromBytes(std::move(*regular), &error);
            if (!font_)
                Log::Content("Fonts/DejaVuSans.ttf", "",
                             Concat("expected a TrueType font: ", error));
        }
        // The bold face is added to the regular font and cannot stand alone; if it fails, the
        // regular font stays in use.
        if (auto bold = bytes("Fonts/DejaVuSans-Bold.ttf"); bold && font_) {
            if (!font_->AddBoldFace(std::move(*bold), &error)) {
                Log::Content("Fonts/DejaVuSans-Bold.ttf", "",
                             Concat("expected a TrueType font: ", error));
            }
        }
    }
    return font_.get();
}

UiImage UiSystem::iconImage() {
    return icons().image();
}

UiImage UiSystem::fontImage() {
    Font* f = font();
    return f ? f->image() : UiImage{};
}

void UiSystem::Visit(GameObject& object, std::vector<Graphic*>& out) const {
    // An inactive object hides its whole subtree, while a disabled graphic hides only itself and
    // its children are still visited. Parents come before children, so children are drawn over
    // them.
    if (!object.activeInHierarchy()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->enabled()) out.push_back(g);
    }
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), out);
}

std::vector<Graphic*> UiSystem::DrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_.Get()) {
        Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>())
            continue;  // nested: drawn with its root
        roots.push_back(c);
    }
    // A stable sort keeps canvases with equal sortingOrder in the order the registry lists them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> order;
    for (Canvas* c : roots) Visit(c->gameObject(), order);
    return order;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 p) const {
    std::vector<Graphic*> hits;
    for (Graphic* g : DrawOrder()) {
        if (!g->raycastTarget) continue;
        RectTransform* rt = g->rectTransform();
        if (rt && RectTransform::RectangleContainsScreenPoint(*rt, p)) hits.push_back(g);
    }
    // Draw order runs from back to front; reversed, front() is the topmost element.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void UiSystem::PointerDown(int id, Vec2 p) {
    const auto hits = RaycastAll(p);
    GameObject* hit = hits.empty() ? nullptr : &hits.front()->gameObject();
    PointerState& s = pointers_[id];
    // A second press with the same id starts afresh and forgets the earlier targets.
    s = PointerState{};
    s.pressPosition = s.position = p;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    // The three targets are searched separately, since press, click and drag may be handled by
    // different ancestors of the element that was hit.
    s.pressTarget.Reset(down);
    s.clickTarget.Reset(FindHandler<IPointerClickHandler>(hit));
    s.dragTarget.Reset(FindHandler<IDragHandler>(hit));
    PointerEventData e{id, p, p, Vec2(0), down ? down : s.clickTarget.Get(), hit, false};
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::PointerMove(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    const Vec2 delta = p - s.position;
    if (delta == Vec2(0)) return;
    // Kept current even when nothing can be dragged, because ProcessInput releases a vanished
    // finger at this position.
    s.position = p;
    GameObject* drag = s.dragTarget.Get();
    // Without a drag target `dragging` stays false, so a press that wanders off and comes back
    // still counts as a click.
    if (!drag) return;
    const auto hits = RaycastAll(p);
    PointerEventData e{id,
                       p,
                       s.pressPosition,
                       delta,
                       s.pressTarget.Get(),
                       hits.empty() ? nullptr : &hits.front()->gameObject(),
                       s.dragging};
    // The distance is measured from the press point, so slow movement adds up. The move that
    // crosses the threshold sends OnBeginDrag and then OnDrag, both with the delta of that move
    // alone.
    if (!s.dragging && glm::length(p - s.pressPosition) >= dragThreshold) {
        s.dragging = e.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (s.dragging) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerUp(int id, Vec2 p) {
    // A last move comes first, so a jump on release can still start a drag, which rules out the
    // click.
    PointerMove(id, p);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The state is copied and erased before the callbacks, so to them this pointer is already
    // released, and changes they cause in pointers_ do not touch the copy.
    const PointerState s = it->second;
    pointers_.erase(it);
    const auto hits = RaycastAll(p);
    GameObject* over = hits.empty() ? nullptr : &hits.front()->gameObject();
    PointerEventData e{id, p, s.pressPosition, Vec2(0), s.pressTarget.Get(), over, s.dragging};
    Execute<IPointerUpHandler>(s.pressTarget.Get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* click = s.clickTarget.Get();
    // The handler is looked up again from the element under the release: pressing a button's icon
    // and letting go over its label still clicks, as both lead up to the same object.
    if (click && !s.dragging && FindHandler<IPointerClickHandler>(over) == click) {
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (s.dragging)
        Execute<IEndDragHandler>(s.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void UiSystem::ProcessInput() {
    const InputState& in = engine_.input();
    std::vector<int> seen;
    for (const Touch& t : in.touches()) {
        // touchesSeen_ holds the fingers still down after the previous frame. A new one presses
        // where it was before this frame's movement: at (110, 50) with delta (10, 0) it presses at
        // (100, 50), and the move that follows carries the delta.
        const bool known =
            std::find(touchesSeen_.begin(), touchesSeen_.end(), t.fingerId) != touchesSeen_.end();
        // A tap shorter than a frame arrives already ended: press it, then let go.
        if (!known) PointerDown(t.fingerId, t.position - t.deltaPosition);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            PointerUp(t.fingerId, t.position);
        } else {
            PointerMove(t.fingerId, t.position);
            // Ended fingers are left out, so an id used again next frame counts as a new press.
            seen.push_back(t.fingerId);
        }
    }
    // Fingers that vanished without an end (a scene change cleared them) let go too.
    for (int id : touchesSeen_) {
        if (std::find(seen.begin(), seen.end(), id) == seen.end() && !in.FindTouch(id)) {
            // A finger that ended in the loop above is already gone from pointers_, so it is not
            // released twice.
            auto it = pointers_.find(id);
            if (it != pointers_.end()) PointerUp(id, it->second.position);
        }
    }
    touchesSeen_ = seen;

    const Vec2 mouse = in.mousePosition();
    // Down, move and up run in this order, so a press and release within one frame still click.
    // The mouse has an entry in pointers_ only while pressed, so hovering sends no events.
    if (in.GetMouseButtonDown(0)) PointerDown(kMousePointer, mouse);
    if (pointers_.count(kMousePointer)) PointerMove(kMousePointer, mouse);
    if (in.GetMouseButtonUp(0)) PointerUp(kMousePointer, mouse);
}

void UiSystem::OnFrameAnimation() {
    ProcessInput();
}

void UiSystem::OnSceneUnloading() {
    // Presses are forgotten without up or end-drag callbacks.
    pointers_.clear();
    touchesSeen_.clear();
}

std::optional<Vec2> UiSystem::ScreenCenterOf(const GameObject& element) const {
    if (!element.activeInHierarchy()) return std::nullopt;
    const RectTransform* rt = element.GetComponent<RectTransform>();
    if (!rt || !rt->canvas()) return std::nullopt;
    return rt->screenRect().center();
}

// True means the events were sent at the element's centre, not that this element received them:
// the usual hit test runs, so something drawn over it may take them.
bool UiSystem::Act(const GameObject& element, std::string_view action, std::string* error) {
    const auto center = ScreenCenterOf(element);
    if (!center) {
        if (error)
            *error = Concat("\"", element.name(), "\" is not an active UI element on a canvas");
        return false;
    }
    if (action != "down" && action != "up" && action != "click") {
        if (error)
            *error = Concat("unknown UI action \"", action, "\"; expected click, down or up");
        return false;
    }
    // A click is a press and a release at the same point, so it never turns into a drag. "down"
    // alone leaves the pointer held until a later "up".
    if (action == "down" || action == "click") PointerDown(kInjectedPointer, *center);
    if (action == "up" || action == "click") PointerUp(kInjectedPointer, *center);
    return true;
}

UiDrawList& UiSystem::BuildDrawList(Vec2) {
    // The atlases grow as icons and glyphs are first asked for, which moves the uvs of
    // what was laid out before: a frame that grew one is laid out once more.
    const auto heights = [this] {
        const Font* f = font();
        return std::pair(icons().height(), f ? f->height() : 0);
    };
    // Measuring also creates the font and the icon atlas, so their creation is not mistaken for
    // growth.
    const auto before = heights();
    FillDrawList();
    if (heights() != before) FillDrawList();
    return drawList_;
}

void UiSystem::FillDrawList() {
    drawList_.Clear();
    const IconAtlas& atlas = icons();
    for (Graphic* g : DrawOrder()) {
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Canvas* canvas = rt->canvas();
        // Each graphic gets its own painter, because the scale depends on its canvas.
        UiPainter painter(drawList_, atlas, font(), canvas ? canvas->scaleFactor() : 1.0f);
        Rect r = rt->screenRect();
        if (const Button* b = g->GetComponent<Button>(); b && b->isPressed() && b->pressScale > 0) {
            // pressScale is the share taken away: 0.1 draws a button 200 wide at 180, around the
            // same centre. Hit tests use screenRect, so the area that reacts keeps its size.
            const Vec2 c = r.center(), half = r.size() * (0.5f * (1 - b->pressScale));
            r = {c - half, c + half};
        }
        g->Populate(painter, r);
    }
}

void UiSystem::AddOverlayText(UiDrawList& list, const std::string& text, Vec2 screenSize) {
    Font* f = font();
    if (!f) return;
    // Scale 1, because the overlay is laid out directly in screen pixels and belongs to no canvas.
    UiPainter painter(list, icons(), f, 1);
    const Rect box{{8, screenSize.y - 34}, {screenSize.x - 8, screenSize.y - 6}};
    // The backing is added before the glyphs so that it lies under them. The text box starts at x
    // 8, so a right edge at the measured width plus 16 leaves 8 pixels after the last letter.
    painter.Quad({{4, box.min.y - 2}, {f->MeasureLine(text, 18) + 16, box.max.y + 2}}, "White",
                 {0, 0, 0, 0.55f});
    TextLayoutOptions o;
    o.pixelSize = 18;
    o.wrap = false;
    o.alignment = TextAnchor::MiddleLeft;
    for (const PlacedGlyph& g : f->Layout(text, box, o))
        list.AddQuad(UiTexture::Font, g.min, g.max, g.uv, {0.6f, 1, 0.6f, 1});
}

VM_REGISTER_SYSTEM(UiSystem)

}  // namespace vm
