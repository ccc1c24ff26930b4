/*
 * Defines the game's shared enums and gives each a table of printable names. EnumName() uses a
 * value's number as an index into that table, so the names must stand in numeric order and the
 * numbers must run from 0 without gaps. A new value therefore goes at the end of both its enum and
 * its VM_ENUM_NAMES line.
 */
#pragma once
// The enums every subsystem of the game shares. Their numbers are stored in save
// files, so they never change.

#include "platform/core/field_codec.h"

enum class HeroName { AlieonorTheMessenger = 0, PiereTheBlacksmith = 1, LambertTheWizard = 2 };
enum class GameState {
    OnStart = 0,
    Active = 1,
    Win = 2,
    Lose = 3,
    Pause = 4,
    WaitForCheckpointLoad = 5
};
enum class DebuffType { Knockback = 0, Poison = 1, Freezed = 2 };
enum class QuestionColor { Neutral = 0, Red = 1, Green = 2, Blue = 3 };
enum class UpgradeType { Health = 0, Energy = 1, Action = 2 };
// The values after FirstHelp count up from it: Energy is 1, Upgrade is 14. A name inserted in the
// middle would shift the numbers after it.
enum class HelpType {
    FirstHelp = 0,
    Energy,
    Acceleration,
    Piere,
    Hand,
    Lambert,
    Question,
    WeightTile,
    Ghost,
    PoisonAndSpawn,
    Cannon,
    JewelsAndShama,
    Map,
    Shop,
    Upgrade
};
enum class CheckpointItemType { Health = 0, Alieonor = 1, Piere = 2, Lambert = 3, Checkpoint = 4 };

VM_ENUM_NAMES(HeroName, "AlieonorTheMessenger", "PiereTheBlacksmith", "LambertTheWizard")
VM_ENUM_NAMES(GameState, "OnStart", "Active", "Win", "Lose", "Pause", "WaitForCheckpointLoad")
VM_ENUM_NAMES(DebuffType, "Knockback", "Poison", "Freezed")
VM_ENUM_NAMES(QuestionColor, "Neutral", "Red", "Green", "Blue")
VM_ENUM_NAMES(UpgradeType, "Health", "Energy", "Action")
VM_ENUM_NAMES(HelpType, "FirstHelp", "Energy", "Acceleration", "Piere", "Hand", "Lambert",
              "Question", "WeightTile", "Ghost", "PoisonAndSpawn", "Cannon", "JewelsAndShama",
              "Map", "Shop", "Upgrade")
VM_ENUM_NAMES(CheckpointItemType, "Health", "Alieonor", "Piere", "Lambert", "Checkpoint")

/// The printed name of an enum value ("Win"), as the automation reports it.
template <class E>
const char* EnumName(E value) {
    // A negative value turns into a huge size_t, so the single comparison below covers both ends.
    const auto i = static_cast<size_t>(value);
    return i < vm::EnumNames<E>::kNames.size() ? vm::EnumNames<E>::kNames[i] : "?";
}
