// How the game's animator states move the low-poly figures: each state name of
// the heroes' and enemies' controllers is read by the first word it contains.

#include "platform/render/pose_source.h"

namespace {

using vm::PoseMotion;

// "idle" goes before "die", which it contains.
constexpr vm::PoseWord kPoseWords[] = {
    {"idle", PoseMotion::Idle},      {"walk", PoseMotion::Walk},     {"run", PoseMotion::Run},
    {"sprint", PoseMotion::Run},     {"attack", PoseMotion::Attack}, {"hammer", PoseMotion::Attack},
    {"punch", PoseMotion::Attack},   {"cast", PoseMotion::Cast},     {"fire", PoseMotion::Cast},
    {"heal", PoseMotion::Cast},      {"jump", PoseMotion::Jump},     {"fall", PoseMotion::Fall},
    {"hit", PoseMotion::Hit},        {"hurt", PoseMotion::Hit},      {"death", PoseMotion::Die},
    {"die", PoseMotion::Die},        {"dead", PoseMotion::Die},      {"win", PoseMotion::Victory},
    {"victory", PoseMotion::Victory}};

}  // namespace

VM_REGISTER_POSE_WORDS(kPoseWords)
