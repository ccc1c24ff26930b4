#pragma once
// What the game's icon painters share: the engine's painting types and the
// colours, so a hero or a material looks the same on every icon and help picture.

#include "platform/core/math.h"
#include "platform/ui/icon_atlas.h"
#include "platform/ui/icon_painter.h"

namespace game_icons {

using vm::Color;
using vm::IconDefinition;
using vm::IconPainter;
using vm::Vec2;

// Shapes drawn both as icons of their own and inside help pictures.
float HeartShape(Vec2 p);
float BoltShape(Vec2 p);
float GearShape(Vec2 p);
float KeyShape(Vec2 p);
/// A padlock; its shackle rises by `shackleLift` as it opens.
float LockShape(Vec2 p, float shackleLift = 0);
float GhostShape(Vec2 p);
/// The heroes' symbols: Nora's leaf, Piere's hammer, Lamlin's star.
float LeafShape(Vec2 p);
float HammerShape(Vec2 p);
float StarShape(Vec2 p);
/// A hero's symbol in its colour on a small dark badge in a portrait's corner.
void HeroSymbolBadge(IconPainter& g, float (*symbol)(Vec2), Color color);

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1, 0.82f, 0.25f, 1};
inline constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1};
inline constexpr Color kInk{0.12f, 0.1f, 0.12f, 1};
inline constexpr Color kStone{0.62f, 0.62f, 0.66f, 1};
inline constexpr Color kStoneDark{0.4f, 0.4f, 0.45f, 1};
inline constexpr Color kWood{0.62f, 0.42f, 0.22f, 1};
inline constexpr Color kWoodDark{0.42f, 0.27f, 0.13f, 1};
inline constexpr Color kNoraBlue{0.2f, 0.55f, 0.85f, 1};
inline constexpr Color kNoraHair{0.9f, 0.5f, 0.2f, 1};
inline constexpr Color kLeaf{0.35f, 0.8f, 0.35f, 1};
inline constexpr Color kBlood{0.92f, 0.28f, 0.28f, 1};
inline constexpr Color kSky{0.35f, 0.62f, 1, 1};
inline constexpr Color kViolet{0.62f, 0.35f, 0.9f, 1};
inline constexpr Color kGhost{0.88f, 0.94f, 1, 0.92f};
inline constexpr Color kMetal{0.28f, 0.3f, 0.36f, 1};

}  // namespace game_icons
