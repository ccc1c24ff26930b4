/*
 * Gives the shared trace pointer its one definition and registers both test behaviours.
 */
#include "anim_fixture.h"

namespace vm::test {
std::vector<std::string>* TraceBehaviour::trace = nullptr;
}  // namespace vm::test

VM_REGISTER_BEHAVIOUR(vm::test::TraceBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(vm::test::CountingBehaviour, vm::StateMachineBehaviour)
