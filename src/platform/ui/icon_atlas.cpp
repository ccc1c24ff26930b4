#include "platform/ui/icon_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace vm {
namespace {

constexpr float kPi = 3.14159265f;

// Sprite names in atlas order. The first cells are shapes the UI builds with.
constexpr std::array<std::string_view, 61> kNames = {"White",
                                                     "Panel",
                                                     "Circle",
                                                     "Ring",
                                                     "Glow",
                                                     "Jump",
                                                     "Sprint",
                                                     "Hammer",
                                                     "Run",
                                                     "Invisibility",
                                                     "Fireball",
                                                     "Heal",
                                                     "Energy",
                                                     "Gear",
                                                     "Star",
                                                     "StarEmpty",
                                                     "Lock",
                                                     "Key",
                                                     "Pause",
                                                     "Play",
                                                     "Map",
                                                     "Restart",
                                                     "Next",
                                                     "SoundOn",
                                                     "SoundOff",
                                                     "Minimap",
                                                     "Cart",
                                                     "Arrows",
                                                     "Close",
                                                     "Checkpoint",
                                                     "PortraitAlienor",
                                                     "PortraitPiere",
                                                     "PortraitLambert",
                                                     "Joystick",
                                                     "JoystickKnob",
                                                     "Heart",
                                                     "Coin",
                                                     "Skull",
                                                     "Home",
                                                     "Check",
                                                     "EyeOff",
                                                     "HelpJump",
                                                     "HelpExit",
                                                     "HelpSupplies",
                                                     "HelpKeyLock",
                                                     "HelpHand",
                                                     "HelpQuestions",
                                                     "HelpQuestionLink",
                                                     "HelpPlate",
                                                     "HelpScales",
                                                     "HelpGhost",
                                                     "HelpGhostSees",
                                                     "HelpSnake",
                                                     "HelpPortal",
                                                     "HelpCannon",
                                                     "HelpTapTarget",
                                                     "HelpJewel",
                                                     "HelpShaman",
                                                     "HelpUnlock",
                                                     "HelpUpgrade",
                                                     "HelpVideo"};

// ---- signed distances, in cell coordinates (-1..1, y up); negative inside.

float Circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    const Vec2 d = glm::abs(p - c) - half + Vec2(round);
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}
/// Signed distance to a convex or concave polygon, counter-clockwise or not.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Polygon(Vec2 p, std::initializer_list<Vec2> points) { return PolygonDistance(p, std::vector<Vec2>(points)); }
float Star(Vec2 p, Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + i * kPi / 5;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return PolygonDistance(p, pts);
}
float Arc(Vec2 p, Vec2 c, float r, float width, float from, float to) {
    const Vec2 q = p - c;
    float a = std::atan2(q.y, q.x);
    if (a < from) a += 2 * kPi;
    if (a >= from && a <= to) return std::abs(glm::length(q) - r) - width;
    const Vec2 e0 = c + Vec2(std::cos(from), std::sin(from)) * r;
    const Vec2 e1 = c + Vec2(std::cos(to), std::sin(to)) * r;
    return std::min(glm::length(p - e0), glm::length(p - e1)) - width;
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Cut(float a, float b) {
    return std::max(a, -b);
}

using Shape = std::function<float(Vec2)>;

/// Paints shapes into one cell with anti-aliased edges.
class Painter {
  public:
    Painter(std::vector<uint8_t>& pixels, int stride, int x0, int y0)
        : pixels_(pixels), stride_(stride), x0_(x0), y0_(y0) {}

    void Fill(const Shape& shape, Color color) {
        const float px = 2.0f / IconAtlas::kCell;
        for (int y = 0; y < IconAtlas::kCell; ++y) {
            for (int x = 0; x < IconAtlas::kCell; ++x) {
                const Vec2 p{(x + 0.5f) * px - 1, 1 - (y + 0.5f) * px};
                const float coverage = std::clamp(0.5f - shape(p) / px, 0.0f, 1.0f);
                if (coverage > 0) Blend(x, y, color, coverage);
            }
        }
    }
    /// A white glyph with a dark rim, readable on light and dark backgrounds.
    void Glyph(const Shape& shape, Color color = {1, 1, 1, 1}) {
        Fill([&](Vec2 p) { return shape(p + Vec2(0, 0.04f)) - 0.06f; },
             {0.05f, 0.07f, 0.1f, 0.55f});
        Fill(shape, color);
    }
    void Soft(float radius, Color color) {
        const float px = 2.0f / IconAtlas::kCell;
        for (int y = 0; y < IconAtlas::kCell; ++y) {
            for (int x = 0; x < IconAtlas::kCell; ++x) {
                const Vec2 p{(x + 0.5f) * px - 1, 1 - (y + 0.5f) * px};
                const float t = std::clamp(1 - glm::length(p) / radius, 0.0f, 1.0f);
                if (t > 0) Blend(x, y, color, t * t);
            }
        }
    }

  private:
    void Blend(int x, int y, Color c, float coverage) {
        uint8_t* d = &pixels_[(static_cast<size_t>(y0_ + y) * stride_ + x0_ + x) * 4];
        const float sa = c.a * coverage, da = d[3] / 255.0f;
        const float oa = sa + da * (1 - sa);
        auto mix = [&](float s, uint8_t dst) {
            const float v = oa > 0 ? (s * sa + dst / 255.0f * da * (1 - sa)) / oa : s;
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        d[0] = mix(c.r, d[0]);
        d[1] = mix(c.g, d[1]);
        d[2] = mix(c.b, d[2]);
        d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
    std::vector<uint8_t>& pixels_;
    int stride_, x0_, y0_;
};

const Color kWhite{1, 1, 1, 1};
const Color kGold{1, 0.82f, 0.25f, 1};
const Color kSkin{0.96f, 0.78f, 0.62f, 1};
const Color kInk{0.12f, 0.1f, 0.12f, 1};

void Face(Painter& g, Color hair, Color cloth) {
    g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.95f); }, {0.16f, 0.2f, 0.28f, 1});
    g.Fill([](Vec2 p) { return Box(p, {0, -0.85f}, {0.62f, 0.35f}, 0.3f); }, cloth);
    g.Fill([](Vec2 p) { return Circle(p, {0, 0.08f}, 0.5f); }, kSkin);
    g.Fill([](Vec2 p) { return Circle(p, {-0.18f, 0.12f}, 0.07f); }, kInk);
    g.Fill([](Vec2 p) { return Circle(p, {0.18f, 0.12f}, 0.07f); }, kInk);
    g.Fill(
        [](Vec2 p) {
            return Arc(p, {0, -0.02f}, 0.2f, 0.035f, -kPi * 0.85f, -kPi * 0.15f);
        },
        kInk);
    (void)hair;
}

void DrawHelpPicture(Painter& g, std::string_view name);

void DrawIcon(Painter& g, std::string_view name) {
    if (name.starts_with("Help") || name == "Check" || name == "EyeOff") {
        DrawHelpPicture(g, name);
    } else if (name == "White") {
        g.Fill([](Vec2 p) { return Box(p, {0, 0}, {1.2f, 1.2f}); }, kWhite);
    } else if (name == "Panel") {
        g.Fill([](Vec2 p) { return Box(p, {0, 0}, {0.98f, 0.98f}, 0.42f); }, kWhite);
    } else if (name == "Circle") {
        g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.97f); }, kWhite);
    } else if (name == "Ring") {
        g.Fill([](Vec2 p) { return std::abs(Circle(p, {0, 0}, 0.85f)) - 0.1f; }, kWhite);
    } else if (name == "Glow") {
        g.Soft(1.0f, kWhite);
    } else if (name == "Jump") {
        g.Glyph([](Vec2 p) {
            return Union(Polygon(p, {{0, 0.8f},
                                     {0.6f, 0.15f},
                                     {0.22f, 0.15f},
                                     {0.22f, -0.35f},
                                     {-0.22f, -0.35f},
                                     {-0.22f, 0.15f},
                                     {-0.6f, 0.15f}}),
                         Box(p, {0, -0.65f}, {0.6f, 0.08f}, 0.06f));
        });
    } else if (name == "Sprint" || name == "Next") {
        const bool next = name == "Next";
        g.Glyph([next](Vec2 p) {
            const float a = Polygon(p, {{-0.75f, 0.6f},
                                        {-0.05f, 0},
                                        {-0.75f, -0.6f},
                                        {-0.75f, -0.3f},
                                        {-0.4f, 0},
                                        {-0.75f, 0.3f}});
            const float b = next ? Union(Polygon(p, {{-0.1f, 0.6f}, {0.5f, 0}, {-0.1f, -0.6f}}),
                                         Box(p, {0.65f, 0}, {0.1f, 0.6f}, 0.04f))
                                 : Polygon(p, {{-0.05f, 0.6f},
                                               {0.65f, 0},
                                               {-0.05f, -0.6f},
                                               {-0.05f, -0.3f},
                                               {0.3f, 0},
                                               {-0.05f, 0.3f}});
            return next ? b : Union(a, b);
        });
    } else if (name == "Hammer") {
        g.Glyph([](Vec2 p) {
            const Vec2 q{p.x * 0.7071f + p.y * 0.7071f, -p.x * 0.7071f + p.y * 0.7071f};
            return Union(Box(q, {0, -0.25f}, {0.09f, 0.6f}, 0.05f),
                         Box(q, {0, 0.45f}, {0.5f, 0.22f}, 0.06f));
        });
    } else if (name == "Run") {
        g.Glyph([](Vec2 p) {
            float d = Circle(p, {0.2f, 0.6f}, 0.17f);
            d = Union(d, Segment(p, {0.1f, 0.35f}, {-0.1f, -0.15f}, 0.1f));
            d = Union(d, Segment(p, {-0.1f, -0.15f}, {0.3f, -0.45f}, 0.09f));
            d = Union(d, Segment(p, {0.3f, -0.45f}, {0.25f, -0.8f}, 0.08f));
            d = Union(d, Segment(p, {-0.1f, -0.15f}, {-0.45f, -0.45f}, 0.09f));
            d = Union(d, Segment(p, {-0.45f, -0.45f}, {-0.7f, -0.4f}, 0.08f));
            d = Union(d, Segment(p, {0.05f, 0.25f}, {0.45f, 0.05f}, 0.08f));
            d = Union(d, Segment(p, {0.05f, 0.25f}, {-0.35f, 0.2f}, 0.08f));
            return d;
        });
    } else if (name == "Invisibility") {
        g.Glyph(
            [](Vec2 p) {
                float body =
                    Union(Circle(p, {0, 0.15f}, 0.55f), Box(p, {0, -0.3f}, {0.55f, 0.45f}));
                for (int i = 0; i < 3; ++i)
                    body = Cut(body, Circle(p, {-0.37f + i * 0.37f, -0.78f}, 0.17f));
                body = Cut(body, Circle(p, {-0.2f, 0.2f}, 0.1f));
                body = Cut(body, Circle(p, {0.2f, 0.2f}, 0.1f));
                return body;
            },
            {0.85f, 0.95f, 1, 0.85f});
    } else if (name == "Fireball") {
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{0.75f, 0.75f},
                                   {0.1f, 0.45f},
                                   {-0.45f, -0.1f},
                                   {0.35f, 0.05f},
                                   {0.45f, -0.45f}});
            },
            {1, 0.45f, 0.1f, 0.9f});
        g.Fill([](Vec2 p) { return Circle(p, {-0.2f, -0.2f}, 0.5f); }, {1, 0.42f, 0.08f, 1});
        g.Fill([](Vec2 p) { return Circle(p, {-0.25f, -0.25f}, 0.32f); }, {1, 0.8f, 0.25f, 1});
        g.Fill([](Vec2 p) { return Circle(p, {-0.3f, -0.3f}, 0.14f); }, {1, 1, 0.8f, 1});
    } else if (name == "Heal") {
        g.Glyph(
            [](Vec2 p) {
                return Union(Box(p, {0, 0}, {0.22f, 0.7f}, 0.08f),
                             Box(p, {0, 0}, {0.7f, 0.22f}, 0.08f));
            },
            {0.4f, 0.95f, 0.45f, 1});
    } else if (name == "Energy") {
        g.Glyph(
            [](Vec2 p) {
                return Polygon(p, {{0.15f, 0.9f},
                                   {-0.5f, -0.1f},
                                   {-0.05f, -0.1f},
                                   {-0.2f, -0.9f},
                                   {0.5f, 0.15f},
                                   {0.05f, 0.15f}});
            },
            {1, 0.88f, 0.2f, 1});
    } else if (name == "Gear") {
        g.Glyph(
            [](Vec2 p) {
                const float a = std::atan2(p.y, p.x);
                const float teeth = 0.62f + 0.16f * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
                return Cut(glm::length(p) - teeth, Circle(p, {0, 0}, 0.25f));
            },
            {0.9f, 0.9f, 0.95f, 1});
    } else if (name == "Star") {
        g.Glyph([](Vec2 p) { return Star(p, {0, -0.05f}, 0.9f, 0.38f) + 0.0f; }, kGold);
    } else if (name == "StarEmpty") {
        g.Glyph([](Vec2 p) { return std::abs(Star(p, {0, -0.05f}, 0.86f, 0.36f)) - 0.06f; });
    } else if (name == "Lock") {
        g.Glyph([](Vec2 p) {
            const float shackle = Arc(p, {0, 0.15f}, 0.35f, 0.09f, 0, kPi);
            const float legs = Union(Box(p, {-0.35f, 0.05f}, {0.09f, 0.12f}),
                                     Box(p, {0.35f, 0.05f}, {0.09f, 0.12f}));
            const float body =
                Cut(Box(p, {0, -0.35f}, {0.58f, 0.42f}, 0.1f), Circle(p, {0, -0.3f}, 0.1f));
            return Union(Union(shackle, legs), body);
        });
    } else if (name == "Key") {
        g.Glyph(
            [](Vec2 p) {
                float d = Cut(Circle(p, {-0.45f, 0.2f}, 0.35f), Circle(p, {-0.45f, 0.2f}, 0.14f));
                d = Union(d, Box(p, {0.25f, 0.2f}, {0.5f, 0.1f}));
                d = Union(d, Box(p, {0.6f, 0.0f}, {0.08f, 0.15f}));
                d = Union(d, Box(p, {0.35f, 0.02f}, {0.07f, 0.12f}));
                return d;
            },
            kGold);
    } else if (name == "Pause") {
        g.Glyph([](Vec2 p) {
            return Union(Box(p, {-0.3f, 0}, {0.16f, 0.65f}, 0.06f),
                         Box(p, {0.3f, 0}, {0.16f, 0.65f}, 0.06f));
        });
    } else if (name == "Play") {
        g.Glyph([](Vec2 p) {
            return Polygon(p, {{-0.45f, 0.7f}, {0.7f, 0}, {-0.45f, -0.7f}}) - 0.04f;
        });
    } else if (name == "Map") {
        g.Glyph([](Vec2 p) {
            float d = Polygon(p, {{-0.8f, 0.55f},
                                  {-0.27f, 0.75f},
                                  {0.27f, 0.55f},
                                  {0.8f, 0.75f},
                                  {0.8f, -0.55f},
                                  {0.27f, -0.75f},
                                  {-0.27f, -0.55f},
                                  {-0.8f, -0.75f}});
            d = Cut(d, Segment(p, {-0.27f, 0.7f}, {-0.27f, -0.6f}, 0.03f));
            d = Cut(d, Segment(p, {0.27f, 0.6f}, {0.27f, -0.7f}, 0.03f));
            return d;
        });
    } else if (name == "Restart") {
        g.Glyph([](Vec2 p) {
            return Union(Arc(p, {0, 0}, 0.55f, 0.12f, kPi * 0.6f, kPi * 2.3f),
                         Polygon(p, {{-0.05f, 0.95f}, {-0.5f, 0.55f}, {0.05f, 0.3f}}));
        });
    } else if (name == "SoundOn" || name == "SoundOff") {
        const bool off = name == "SoundOff";
        g.Glyph([off](Vec2 p) {
            float d = Polygon(p, {{-0.75f, 0.25f},
                                  {-0.4f, 0.25f},
                                  {0.0f, 0.65f},
                                  {0.0f, -0.65f},
                                  {-0.4f, -0.25f},
                                  {-0.75f, -0.25f}});
            if (off) {
                d = Union(d, Segment(p, {0.25f, 0.3f}, {0.75f, -0.3f}, 0.08f));
                d = Union(d, Segment(p, {0.25f, -0.3f}, {0.75f, 0.3f}, 0.08f));
            } else {
                d = Union(d, Arc(p, {0.0f, 0}, 0.35f, 0.07f, -kPi / 3.2f, kPi / 3.2f));
                d = Union(d, Arc(p, {0.0f, 0}, 0.65f, 0.07f, -kPi / 3.2f, kPi / 3.2f));
            }
            return d;
        });
    } else if (name == "Minimap") {
        g.Glyph([](Vec2 p) {
            float d = std::abs(Box(p, {0, 0}, {0.7f, 0.7f}, 0.15f)) - 0.07f;
            d = Union(d, Circle(p, {0.15f, 0.1f}, 0.16f));
            d = Union(d, Segment(p, {-0.4f, -0.35f}, {0.15f, 0.1f}, 0.04f));
            return d;
        });
    } else if (name == "Cart") {
        g.Glyph([](Vec2 p) {
            float d = Polygon(p, {{-0.8f, 0.4f}, {0.8f, 0.4f}, {0.6f, -0.3f}, {-0.6f, -0.3f}});
            d = Union(d, Circle(p, {-0.38f, -0.5f}, 0.18f));
            d = Union(d, Circle(p, {0.38f, -0.5f}, 0.18f));
            d = Union(d, Box(p, {0, -0.75f}, {0.9f, 0.04f}));
            return d;
        });
    } else if (name == "Arrows") {
        g.Glyph([](Vec2 p) {
            float d = Union(Box(p, {0, 0}, {0.08f, 0.6f}), Box(p, {0, 0}, {0.6f, 0.08f}));
            d = Union(d, Polygon(p, {{0, 0.95f}, {0.28f, 0.6f}, {-0.28f, 0.6f}}));
            d = Union(d, Polygon(p, {{0, -0.95f}, {-0.28f, -0.6f}, {0.28f, -0.6f}}));
            d = Union(d, Polygon(p, {{0.95f, 0}, {0.6f, -0.28f}, {0.6f, 0.28f}}));
            d = Union(d, Polygon(p, {{-0.95f, 0}, {-0.6f, 0.28f}, {-0.6f, -0.28f}}));
            return d;
        });
    } else if (name == "Close") {
        g.Glyph([](Vec2 p) {
            return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                         Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
        });
    } else if (name == "Checkpoint") {
        g.Glyph([](Vec2 p) {
            return Union(Box(p, {-0.5f, -0.05f}, {0.06f, 0.85f}),
                         Polygon(p, {{-0.45f, 0.8f}, {0.7f, 0.55f}, {-0.45f, 0.2f}}));
        });
    } else if (name == "PortraitAlienor") {
        Face(g, {0.85f, 0.45f, 0.2f, 1}, {0.2f, 0.55f, 0.85f, 1});
        g.Fill(
            [](Vec2 p) {
                return Cut(Circle(p, {0, 0.2f}, 0.58f), Box(p, {0, -0.05f}, {0.44f, 0.3f}, 0.15f));
            },
            {0.9f, 0.5f, 0.2f, 1});
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{0.45f, 0.35f}, {0.85f, -0.2f}, {0.5f, -0.05f}});
            },
            {0.9f, 0.5f, 0.2f, 1});
    } else if (name == "PortraitPiere") {
        Face(g, {0.3f, 0.2f, 0.12f, 1}, {0.55f, 0.35f, 0.2f, 1});
        g.Fill(
            [](Vec2 p) {
                return Cut(Circle(p, {0, -0.1f}, 0.5f), Box(p, {0, 0.28f}, {0.6f, 0.36f}));
            },
            {0.35f, 0.22f, 0.12f, 1});
        g.Fill(
            [](Vec2 p) {
                return Box(p, {0, 0.5f}, {0.48f, 0.1f}, 0.08f);
            },
            {0.35f, 0.22f, 0.12f, 1});
        g.Fill([](Vec2 p) { return Circle(p, {-0.18f, 0.12f}, 0.07f); }, kInk);
        g.Fill([](Vec2 p) { return Circle(p, {0.18f, 0.12f}, 0.07f); }, kInk);
    } else if (name == "PortraitLambert") {
        Face(g, {0.9f, 0.9f, 0.92f, 1}, {0.45f, 0.25f, 0.7f, 1});
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.35f, -0.05f}, {0.35f, -0.05f}, {0, -0.75f}});
            },
            {0.93f, 0.93f, 0.95f, 1});
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.62f, 0.4f}, {0.62f, 0.4f}, {0.1f, 0.98f}});
            },
            {0.4f, 0.22f, 0.68f, 1});
        g.Fill(
            [](Vec2 p) {
                return Box(p, {0, 0.4f}, {0.66f, 0.07f}, 0.05f);
            },
            {0.32f, 0.16f, 0.55f, 1});
        g.Fill([](Vec2 p) { return Star(p, {0.05f, 0.66f}, 0.12f, 0.05f); }, kGold);
    } else if (name == "Joystick") {
        g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.97f); }, {1, 1, 1, 0.25f});
        g.Fill([](Vec2 p) { return std::abs(Circle(p, {0, 0}, 0.92f)) - 0.05f; }, {1, 1, 1, 0.8f});
    } else if (name == "JoystickKnob") {
        g.Fill([](Vec2 p) { return Circle(p, {0, -0.05f}, 0.95f); }, {0, 0, 0, 0.3f});
        g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.88f); }, {0.95f, 0.95f, 1, 1});
        g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.6f); }, {0.82f, 0.85f, 0.9f, 1});
    } else if (name == "Heart") {
        g.Glyph(
            [](Vec2 p) {
                return Union(
                    Union(Circle(p, {-0.33f, 0.2f}, 0.38f), Circle(p, {0.33f, 0.2f}, 0.38f)),
                    Polygon(p, {{-0.68f, 0.08f}, {0.68f, 0.08f}, {0, -0.75f}}));
            },
            {0.95f, 0.3f, 0.35f, 1});
    } else if (name == "Coin") {
        g.Glyph([](Vec2 p) { return Circle(p, {0, 0}, 0.7f); }, kGold);
        g.Fill(
            [](Vec2 p) {
                return std::abs(Circle(p, {0, 0}, 0.5f)) - 0.05f;
            },
            {0.85f, 0.6f, 0.1f, 1});
    } else if (name == "Skull") {
        g.Glyph([](Vec2 p) {
            float d =
                Union(Circle(p, {0, 0.15f}, 0.6f), Box(p, {0, -0.45f}, {0.32f, 0.25f}, 0.08f));
            d = Cut(d, Circle(p, {-0.24f, 0.1f}, 0.16f));
            d = Cut(d, Circle(p, {0.24f, 0.1f}, 0.16f));
            d = Cut(d, Box(p, {0, -0.55f}, {0.03f, 0.15f}));
            return d;
        });
    } else if (name == "Home") {
        g.Glyph([](Vec2 p) {
            return Cut(Union(Polygon(p, {{0, 0.85f}, {0.85f, 0.05f}, {-0.85f, 0.05f}}),
                             Box(p, {0, -0.35f}, {0.6f, 0.45f})),
                       Box(p, {0, -0.5f}, {0.15f, 0.3f}));
        });
    }
}

// ---- the help screens' pictures: small scenes in the game's colours.

const Color kStone{0.62f, 0.62f, 0.66f, 1};
const Color kStoneDark{0.4f, 0.4f, 0.45f, 1};
const Color kWood{0.62f, 0.42f, 0.22f, 1};
const Color kWoodDark{0.42f, 0.27f, 0.13f, 1};
const Color kNoraBlue{0.2f, 0.55f, 0.85f, 1};
const Color kNoraHair{0.9f, 0.5f, 0.2f, 1};
const Color kLeaf{0.35f, 0.8f, 0.35f, 1};
const Color kBlood{0.92f, 0.28f, 0.28f, 1};
const Color kSky{0.35f, 0.62f, 1, 1};
const Color kViolet{0.62f, 0.35f, 0.9f, 1};
const Color kGhost{0.88f, 0.94f, 1, 0.92f};
const Color kMetal{0.28f, 0.3f, 0.36f, 1};

/// A shape drawn at `scale` around `center`.
Shape Placed(Shape shape, Vec2 center, float scale) {
    return [shape = std::move(shape), center, scale](Vec2 p) {
        return shape((p - center) / scale) * scale;
    };
}

float HeartShape(Vec2 p) {
    return Union(Union(Circle(p, {-0.33f, 0.2f}, 0.38f), Circle(p, {0.33f, 0.2f}, 0.38f)),
                 Polygon(p, {{-0.68f, 0.08f}, {0.68f, 0.08f}, {0, -0.75f}}));
}
float BoltShape(Vec2 p) {
    return Polygon(p, {{0.15f, 0.9f},
                       {-0.5f, -0.1f},
                       {-0.05f, -0.1f},
                       {-0.2f, -0.9f},
                       {0.5f, 0.15f},
                       {0.05f, 0.15f}});
}
float GearShape(Vec2 p) {
    const float a = std::atan2(p.y, p.x);
    const float teeth = 0.62f + 0.16f * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
    return Cut(glm::length(p) - teeth, Circle(p, {0, 0}, 0.25f));
}
float LockShape(Vec2 p, float shackleLift = 0) {
    const float shackle =
        Union(Arc(p, {0, 0.15f + shackleLift}, 0.35f, 0.09f, 0, kPi),
              Union(Box(p, {-0.35f, 0.05f + shackleLift / 2}, {0.09f, 0.12f + shackleLift / 2}),
                    Box(p, {0.35f, 0.05f + shackleLift}, {0.09f, 0.12f})));
    const float body = Cut(Box(p, {0, -0.35f}, {0.58f, 0.42f}, 0.1f), Circle(p, {0, -0.3f}, 0.1f));
    return Union(shackle, body);
}
float KeyShape(Vec2 p) {
    float d = Cut(Circle(p, {-0.45f, 0.2f}, 0.35f), Circle(p, {-0.45f, 0.2f}, 0.14f));
    d = Union(d, Box(p, {0.25f, 0.2f}, {0.5f, 0.1f}));
    d = Union(d, Box(p, {0.6f, 0.0f}, {0.08f, 0.15f}));
    return Union(d, Box(p, {0.35f, 0.02f}, {0.07f, 0.12f}));
}
float QuestionShape(Vec2 p) {
    float d = Arc(p, {0, 0.38f}, 0.32f, 0.11f, -kPi / 2, kPi);
    d = Union(d, Segment(p, {0, 0.06f}, {0, -0.2f}, 0.11f));
    return Union(d, Circle(p, {0, -0.58f}, 0.13f));
}
float GhostShape(Vec2 p) {
    float body = Union(Circle(p, {0, 0.15f}, 0.55f), Box(p, {0, -0.3f}, {0.55f, 0.45f}));
    for (int i = 0; i < 3; ++i) body = Cut(body, Circle(p, {-0.37f + i * 0.37f, -0.78f}, 0.17f));
    return body;
}
float BottleShape(Vec2 p) {
    return Union(Circle(p, {0, -0.25f}, 0.55f), Box(p, {0, 0.45f}, {0.18f, 0.3f}, 0.05f));
}
/// A little figure (head on top) with its limbs in a pose: knees and hands lifted.
float FigureShape(Vec2 p, float tuck) {
    float d = Segment(p, {0, 0.25f}, {0, -0.25f}, 0.14f);
    d = Union(d, Segment(p, {0, -0.2f}, {-0.28f, -0.45f + tuck}, 0.09f));
    d = Union(d, Segment(p, {0, -0.2f}, {0.28f, -0.5f + tuck * 0.5f}, 0.09f));
    d = Union(d, Segment(p, {0, 0.15f}, {-0.35f, 0.35f}, 0.08f));
    return Union(d, Segment(p, {0, 0.15f}, {0.35f, 0.4f}, 0.08f));
}
/// A row of dots along a quadratic curve, for flights and links.
void Dots(Painter& g, Vec2 a, Vec2 control, Vec2 b, int count, float radius, Color color) {
    for (int i = 0; i < count; ++i) {
        const float t = (i + 0.5f) / count;
        const Vec2 c = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b;
        g.Fill([c, radius](Vec2 p) { return Circle(p, c, radius); }, color);
    }
}
void Ground(Painter& g, float y) {
    g.Fill(
        [y](Vec2 p) {
            return Box(p, {0, y - 0.1f}, {0.95f, 0.1f}, 0.05f);
        },
        {0.3f, 0.55f, 0.28f, 1});
}
void StonePlate(Painter& g, Vec2 c, float halfWidth) {
    g.Fill([=](Vec2 p) { return Box(p, c, {halfWidth, 0.09f}, 0.04f); }, kStoneDark);
    g.Fill(
        [=](Vec2 p) {
            return Box(p, c + Vec2(0, 0.03f), {halfWidth - 0.05f, 0.05f}, 0.03f);
        },
        kStone);
}

void DrawHelpPicture(Painter& g, std::string_view name) {
    if (name == "Check") {
        g.Glyph([](Vec2 p) {
            return Union(Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.45f}, 0.14f),
                         Segment(p, {-0.18f, -0.45f}, {0.62f, 0.5f}, 0.14f));
        });
    } else if (name == "EyeOff") {
        g.Glyph([](Vec2 p) {
            const float eye = std::max(Circle(p, {0, -0.55f}, 0.95f), Circle(p, {0, 0.55f}, 0.95f));
            float d = Cut(eye, Circle(p, {0, 0}, 0.3f));
            d = Union(d, Circle(p, {0, 0}, 0.16f));
            d = Cut(d, Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.17f));
            return Union(d, Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.08f));
        });
    } else if (name == "HelpJump") {
        Ground(g, -0.72f);
        g.Fill([](Vec2 p) { return Box(p, {0.05f, -0.55f}, {0.2f, 0.17f}, 0.04f); }, kStone);
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.1f, -0.38f}, {0.05f, -0.2f}, {0.2f, -0.38f}});
            },
            kStoneDark);
        Dots(g, {-0.8f, -0.55f}, {0.05f, 0.75f}, {0.85f, -0.55f}, 9, 0.04f, {1, 1, 1, 0.85f});
        g.Fill(Placed([](Vec2 p) { return FigureShape(p, 0.25f); }, {0.05f, 0.28f}, 0.55f),
               kNoraBlue);
        g.Fill([](Vec2 p) { return Circle(p, {0.05f, 0.55f}, 0.13f); }, kSkin);
        g.Fill(
            [](Vec2 p) {
                return Cut(Circle(p, {0.04f, 0.58f}, 0.15f), Box(p, {0.1f, 0.5f}, {0.12f, 0.1f}));
            },
            kNoraHair);
    } else if (name == "HelpExit") {
        Ground(g, -0.72f);
        g.Fill(
            [](Vec2 p) {
                return Union(Box(p, {0, -0.25f}, {0.6f, 0.47f}), Circle(p, {0, 0.22f}, 0.6f));
            },
            kStoneDark);
        g.Fill(
            [](Vec2 p) {
                return Union(Box(p, {0, -0.3f}, {0.4f, 0.42f}), Circle(p, {0, 0.12f}, 0.4f));
            },
            {0.45f, 0.95f, 0.7f, 1});
        g.Fill(
            [](Vec2 p) {
                return Union(Box(p, {0, -0.35f}, {0.22f, 0.37f}), Circle(p, {0, 0.02f}, 0.22f));
            },
            {0.9f, 1, 0.85f, 1});
        g.Glyph([](Vec2 p) {
            return Union(Box(p, {-0.1f, -0.25f}, {0.25f, 0.07f}),
                         Polygon(p, {{0.1f, -0.05f}, {0.35f, -0.25f}, {0.1f, -0.45f}}));
        });
    } else if (name == "HelpSupplies") {
        g.Fill([](Vec2 p) { return Circle(p, {-0.42f, 0}, 0.46f); }, {0.16f, 0.2f, 0.3f, 1});
        g.Fill([](Vec2 p) { return Circle(p, {0.42f, 0}, 0.46f); }, {0.16f, 0.2f, 0.3f, 1});
        g.Glyph(Placed(HeartShape, {-0.42f, 0.02f}, 0.42f), {0.95f, 0.3f, 0.35f, 1});
        g.Glyph(Placed(BoltShape, {0.42f, 0}, 0.42f), {1, 0.88f, 0.2f, 1});
    } else if (name == "HelpKeyLock") {
        g.Glyph(Placed([](Vec2 p) { return LockShape(p); }, {0.38f, 0.2f}, 0.62f),
                {0.8f, 0.82f, 0.88f, 1});
        g.Glyph(Placed(KeyShape, {-0.3f, -0.45f}, 0.62f), kGold);
        Dots(g, {-0.1f, -0.2f}, {0.05f, 0.05f}, {0.2f, 0.05f}, 3, 0.035f, {1, 1, 1, 0.8f});
    } else if (name == "HelpHand") {
        g.Fill([](Vec2 p) { return Box(p, {0, -0.5f}, {0.48f, 0.4f}, 0.04f); }, kWood);
        g.Fill(
            [](Vec2 p) {
                return Union(std::abs(Box(p, {0, -0.5f}, {0.4f, 0.32f})) - 0.04f,
                             Segment(p, {-0.38f, -0.8f}, {0.38f, -0.2f}, 0.05f));
            },
            kWoodDark);
        g.Glyph([](Vec2 p) {
            float d = Box(p, {0, 0.35f}, {0.26f, 0.2f}, 0.1f);
            for (int i = 0; i < 4; ++i) {
                const float x = -0.21f + i * 0.14f;
                d = Union(d,
                          Segment(p, {x, 0.4f}, {x, 0.78f - std::abs(i - 1.5f) * 0.08f}, 0.065f));
            }
            return Union(d, Segment(p, {-0.22f, 0.3f}, {-0.42f, 0.5f}, 0.07f));
        });
    } else if (name == "HelpQuestions") {
        g.Glyph(Placed(QuestionShape, {-0.6f, 0}, 0.55f), kLeaf);
        g.Glyph(Placed(QuestionShape, {0, 0.05f}, 0.62f), kBlood);
        g.Glyph(Placed(QuestionShape, {0.6f, 0}, 0.55f), kSky);
    } else if (name == "HelpQuestionLink") {
        Dots(g, {-0.2f, -0.5f}, {0.2f, -0.75f}, {0.5f, -0.25f}, 6, 0.04f, {1, 1, 1, 0.8f});
        g.Glyph(Placed(QuestionShape, {-0.4f, 0.15f}, 0.78f), kGold);
        g.Glyph(Placed(QuestionShape, {0.62f, 0.05f}, 0.35f), kGold);
    } else if (name == "HelpPlate") {
        Ground(g, -0.72f);
        StonePlate(g, {-0.45f, -0.65f}, 0.4f);
        g.Glyph([](Vec2 p) {
            return Union(Box(p, {-0.45f, -0.05f}, {0.08f, 0.25f}),
                         Polygon(p, {{-0.7f, -0.25f}, {-0.2f, -0.25f}, {-0.45f, -0.5f}}));
        });
        g.Fill([](Vec2 p) { return Box(p, {0.55f, -0.2f}, {0.38f, 0.55f}, 0.04f); }, kStoneDark);
        g.Fill(
            [](Vec2 p) {
                return Box(p, {0.55f, -0.3f}, {0.25f, 0.45f});
            },
            {0.08f, 0.08f, 0.1f, 1});
        g.Fill(
            [](Vec2 p) {
                float d = Box(p, {0.55f, 0.12f}, {0.25f, 0.05f});
                for (int i = 0; i < 3; ++i)
                    d = Union(d, Box(p, {0.4f + i * 0.15f, 0.22f}, {0.03f, 0.1f}));
                return d;
            },
            kWood);
        g.Glyph(
            [](Vec2 p) {
                return Polygon(p, {{0.55f, 0.85f}, {0.78f, 0.55f}, {0.32f, 0.55f}});
            },
            kLeaf);
    } else if (name == "HelpScales") {
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{0, 0.15f}, {0.25f, -0.75f}, {-0.25f, -0.75f}});
            },
            kStoneDark);
        g.Fill([](Vec2 p) { return Box(p, {0, 0.15f}, {0.85f, 0.05f}, 0.03f); }, kWood);
        g.Fill(
            [](Vec2 p) {
                return Union(Box(p, {-0.6f, 0.02f}, {0.28f, 0.05f}, 0.03f),
                             Box(p, {0.6f, 0.02f}, {0.3f, 0.05f}, 0.03f));
            },
            kWoodDark);
        g.Fill([](Vec2 p) { return Circle(p, {-0.6f, 0.4f}, 0.33f); }, kBlood);
        g.Fill([](Vec2 p) { return Circle(p, {0.44f, 0.28f}, 0.21f); }, kLeaf);
        g.Fill([](Vec2 p) { return Circle(p, {0.78f, 0.28f}, 0.21f); }, kSky);
        g.Glyph([](Vec2 p) {
            return Union(Box(p, {0, 0.65f}, {0.17f, 0.05f}), Box(p, {0, 0.53f}, {0.17f, 0.05f}));
        });
    } else if (name == "HelpGhost") {
        g.Fill(Placed(GhostShape, {-0.3f, 0.05f}, 0.75f), kGhost);
        g.Fill([](Vec2 p) { return Circle(p, {-0.45f, 0.2f}, 0.08f); }, kInk);
        g.Fill([](Vec2 p) { return Circle(p, {-0.15f, 0.2f}, 0.08f); }, kInk);
        g.Fill(Placed(BottleShape, {0.58f, -0.3f}, 0.42f), {0.75f, 0.85f, 0.95f, 0.9f});
        g.Fill(Placed(
                   [](Vec2 p) {
                       return Circle(p, {0, -0.3f}, 0.44f);
                   },
                   {0.58f, -0.3f}, 0.42f),
               kSky);
        g.Fill([](Vec2 p) { return Box(p, {0.58f, 0.12f}, {0.09f, 0.06f}, 0.02f); }, kWood);
    } else if (name == "HelpGhostSees") {
        g.Fill(Placed(GhostShape, {-0.45f, 0.05f}, 0.6f), kGhost);
        g.Fill([](Vec2 p) { return Circle(p, {-0.55f, 0.18f}, 0.07f); }, kInk);
        g.Fill([](Vec2 p) { return Circle(p, {-0.32f, 0.18f}, 0.07f); }, kInk);
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{0.55f, 0.75f}, {0.9f, -0.35f}, {0.2f, -0.35f}});
            },
            {0.62f, 0.35f, 0.9f, 0.45f});
        g.Fill(
            [](Vec2 p) {
                return Box(p, {0.55f, -0.4f}, {0.42f, 0.07f}, 0.05f);
            },
            {0.5f, 0.28f, 0.75f, 0.45f});
        Dots(g, {-0.2f, 0.18f}, {0.05f, 0.3f}, {0.3f, 0.1f}, 4, 0.04f, {1, 0.9f, 0.4f, 1});
    } else if (name == "HelpSnake") {
        g.Fill(
            [](Vec2 p) {
                float d = 1e9f;
                Vec2 last{-0.85f, -0.55f};
                for (int i = 1; i <= 16; ++i) {
                    const float x = -0.85f + i * 0.075f;
                    const Vec2 next{x, -0.1f + 0.35f * std::sin((x + 0.85f) * 4.2f + 3.6f)};
                    d = Union(d, Segment(p, last, next, 0.06f + 0.004f * i));
                    last = next;
                }
                return Union(d, Circle(p, last + Vec2(0.05f, 0.02f), 0.15f));
            },
            kLeaf);
        g.Fill([](Vec2 p) { return Circle(p, {0.42f, -0.08f}, 0.035f); }, kInk);
        g.Fill([](Vec2 p) { return Segment(p, {0.5f, -0.2f}, {0.62f, -0.3f}, 0.02f); }, kBlood);
        g.Fill(Placed(BottleShape, {0.68f, 0.35f}, 0.36f), {0.95f, 0.95f, 0.95f, 0.95f});
        g.Glyph(Placed(
                    [](Vec2 p) {
                        return Union(Box(p, {0, -0.25f}, {0.1f, 0.32f}),
                                     Box(p, {0, -0.25f}, {0.32f, 0.1f}));
                    },
                    {0.68f, 0.35f}, 0.36f),
                kLeaf);
    } else if (name == "HelpPortal") {
        g.Fill([](Vec2 p) { return Circle(p, {-0.35f, 0.05f}, 0.6f); }, {0.35f, 0.12f, 0.5f, 1});
        for (int i = 0; i < 3; ++i) {
            const float r = 0.18f + i * 0.14f;
            g.Fill(
                [r, i](Vec2 p) {
                    return Arc(p, {-0.35f, 0.05f}, r, 0.035f, i * 1.2f, i * 1.2f + 3.8f);
                },
                {0.85f, 0.6f, 1, 1});
        }
        g.Fill([](Vec2 p) { return Box(p, {0.6f, -0.05f}, {0.16f, 0.55f}); }, kStone);
        g.Fill(
            [](Vec2 p) {
                return Union(Box(p, {0.6f, 0.55f}, {0.24f, 0.07f}, 0.03f),
                             Box(p, {0.6f, -0.65f}, {0.24f, 0.07f}, 0.03f));
            },
            kStoneDark);
        g.Glyph([](Vec2 p) {
            return Union(Box(p, {0.22f, -0.05f}, {0.12f, 0.06f}),
                         Polygon(p, {{0.12f, 0.12f}, {-0.08f, -0.05f}, {0.12f, -0.22f}}));
        });
    } else if (name == "HelpCannon") {
        Ground(g, -0.72f);
        StonePlate(g, {0, -0.65f}, 0.8f);
        g.Fill([](Vec2 p) { return Segment(p, {-0.35f, -0.15f}, {0.55f, 0.4f}, 0.2f); }, kMetal);
        g.Fill([](Vec2 p) { return Circle(p, {0.55f, 0.4f}, 0.13f); }, kInk);
        g.Fill([](Vec2 p) { return Circle(p, {-0.2f, -0.3f}, 0.26f); }, kWood);
        g.Fill([](Vec2 p) { return Circle(p, {-0.2f, -0.3f}, 0.08f); }, kWoodDark);
    } else if (name == "HelpTapTarget") {
        const Color red{1, 0.35f, 0.3f, 1};
        g.Glyph(
            [](Vec2 p) {
                float d = std::abs(Circle(p, {0.2f, 0.2f}, 0.5f)) - 0.06f;
                d = Union(d, Circle(p, {0.2f, 0.2f}, 0.1f));
                d = Union(d, Box(p, {0.2f, 0.82f}, {0.04f, 0.16f}));
                d = Union(d, Box(p, {0.2f, -0.42f}, {0.04f, 0.16f}));
                d = Union(d, Box(p, {0.82f, 0.2f}, {0.16f, 0.04f}));
                return Union(d, Box(p, {-0.42f, 0.2f}, {0.16f, 0.04f}));
            },
            red);
        g.Fill(
            [](Vec2 p) {
                return std::abs(Circle(p, {-0.55f, -0.55f}, 0.3f)) - 0.03f;
            },
            {1, 1, 1, 0.6f});
        g.Glyph([](Vec2 p) { return Circle(p, {-0.55f, -0.55f}, 0.14f); });
    } else if (name == "HelpJewel") {
        StonePlate(g, {0, -0.62f}, 0.7f);
        g.Fill(
            [](Vec2 p) {
                return Polygon(
                    p,
                    {{-0.5f, 0.35f}, {-0.25f, 0.65f}, {0.25f, 0.65f}, {0.5f, 0.35f}, {0, -0.35f}});
            },
            {0.2f, 0.85f, 0.95f, 1});
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.5f, 0.35f}, {0.5f, 0.35f}, {0, -0.35f}});
            },
            {0.1f, 0.6f, 0.8f, 1});
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.25f, 0.35f}, {0, 0.65f}, {0.25f, 0.35f}});
            },
            {0.6f, 0.95f, 1, 1});
        g.Fill([](Vec2 p) { return Star(p, {0.6f, 0.7f}, 0.16f, 0.05f); }, kWhite);
        g.Fill([](Vec2 p) { return Star(p, {-0.65f, 0.0f}, 0.12f, 0.04f); }, kWhite);
    } else if (name == "HelpShaman") {
        const Color goblin{0.45f, 0.7f, 0.3f, 1};
        g.Fill([](Vec2 p) { return Segment(p, {0.6f, -0.85f}, {0.6f, 0.55f}, 0.05f); }, kWood);
        g.Fill([](Vec2 p) { return Circle(p, {0.6f, 0.65f}, 0.16f); }, {0.4f, 1, 0.5f, 1});
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.75f, 0.35f}, {-0.35f, 0.05f}, {-0.35f, 0.3f}});
            },
            goblin);
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{0.35f, 0.35f}, {-0.05f, 0.05f}, {-0.05f, 0.3f}});
            },
            goblin);
        g.Fill([](Vec2 p) { return Circle(p, {-0.2f, 0.1f}, 0.36f); }, goblin);
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.6f, 0.3f}, {0.2f, 0.3f}, {-0.2f, 0.85f}});
            },
            {0.55f, 0.3f, 0.2f, 1});
        g.Fill([](Vec2 p) { return Circle(p, {-0.32f, 0.12f}, 0.06f); }, {1, 0.9f, 0.2f, 1});
        g.Fill([](Vec2 p) { return Circle(p, {-0.08f, 0.12f}, 0.06f); }, {1, 0.9f, 0.2f, 1});
        g.Fill(
            [](Vec2 p) {
                return Box(p, {-0.2f, -0.55f}, {0.32f, 0.3f}, 0.12f);
            },
            {0.55f, 0.3f, 0.2f, 1});
        g.Glyph([](Vec2 p) {
            return Union(Box(p, {0.6f, 0.65f}, {0.03f, 0.1f}),
                         Box(p, {0.6f, 0.65f}, {0.1f, 0.03f}));
        });
    } else if (name == "HelpUnlock") {
        for (int i = 0; i < 3; ++i)
            g.Glyph(Placed(GearShape, {-0.55f + i * 0.55f, 0.58f}, 0.38f), {0.9f, 0.9f, 0.95f, 1});
        g.Glyph(Placed([](Vec2 p) { return LockShape(p, 0.22f); }, {0, -0.35f}, 0.6f), kGold);
    } else if (name == "HelpUpgrade") {
        for (int i = 0; i < 3; ++i) {
            const float h = 0.2f + i * 0.22f;
            g.Fill(
                [i, h](Vec2 p) {
                    return Box(p, {-0.55f + i * 0.3f, -0.8f + h}, {0.11f, h}, 0.03f);
                },
                {0.3f, 0.75f, 0.4f, 1});
        }
        g.Glyph(
            [](Vec2 p) {
                return Union(Box(p, {0.6f, -0.2f}, {0.12f, 0.45f}),
                             Polygon(p, {{0.6f, 0.75f}, {0.95f, 0.25f}, {0.25f, 0.25f}}));
            },
            kGold);
    } else if (name == "HelpVideo") {
        g.Fill(
            [](Vec2 p) {
                return Box(p, {0, 0.1f}, {0.85f, 0.6f}, 0.12f);
            },
            {0.85f, 0.88f, 0.95f, 1});
        g.Fill(
            [](Vec2 p) {
                return Box(p, {0, 0.1f}, {0.75f, 0.5f}, 0.06f);
            },
            {0.12f, 0.16f, 0.26f, 1});
        g.Fill(
            [](Vec2 p) {
                return Box(p, {0, -0.62f}, {0.35f, 0.06f}, 0.03f);
            },
            {0.85f, 0.88f, 0.95f, 1});
        g.Fill(
            [](Vec2 p) {
                return Polygon(p, {{-0.2f, 0.38f}, {0.3f, 0.1f}, {-0.2f, -0.18f}}) - 0.03f;
            },
            kWhite);
        g.Glyph(Placed(
                    [](Vec2 p) {
                        return Circle(p, {0, 0}, 0.7f);
                    },
                    {0.68f, -0.5f}, 0.4f),
                kGold);
    }
}

}  // namespace

std::span<const std::string_view> IconAtlas::Names() {
    return kNames;
}

bool IconAtlas::Has(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

IconAtlas::IconAtlas() {
    columns_ = 8;
    const int rows = static_cast<int>((kNames.size() + columns_ - 1) / columns_);
    width_ = columns_ * kCell;
    height_ = rows * kCell;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    // Transparent texels keep a white colour so filtering never darkens edges.
    for (size_t i = 0; i < pixels_.size(); i += 4)
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    for (size_t i = 0; i < kNames.size(); ++i) {
        Painter painter(pixels_, width_, static_cast<int>(i % columns_) * kCell,
                        static_cast<int>(i / columns_) * kCell);
        DrawIcon(painter, kNames[i]);
    }
}

Vec4 IconAtlas::UvRect(std::string_view name) const {
    auto it = std::find(kNames.begin(), kNames.end(), name);
    const size_t index = it == kNames.end() ? 0 : static_cast<size_t>(it - kNames.begin());
    const float cx = static_cast<float>(index % columns_),
                cy = static_cast<float>(index / columns_);
    // Half a texel in from the cell edge, so neighbours never bleed in.
    const float inset = index == 0 ? 8.0f : 0.5f;
    const float u0 = (cx * kCell + inset) / width_, u1 = ((cx + 1) * kCell - inset) / width_;
    // Rows are stored top first; uv v grows upward like the screen.
    const float vTop = (cy * kCell + inset) / height_,
                vBottom = ((cy + 1) * kCell - inset) / height_;
    return {u0, vBottom, u1, vTop};
}

float IconAtlas::SliceBorder(std::string_view name) const {
    return name == "Panel" ? 0.45f : 0.0f;
}

UiImage IconAtlas::image() const {
    return {width_, height_, 4, &pixels_, 1};
}

}  // namespace vm
