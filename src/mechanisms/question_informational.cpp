/*
 * Registers the small mark, which carries a colour and has no behaviour of its own.
 */
#include "mechanisms/question_informational.h"

VM_REGISTER_COMPONENT(QuestionInformational, vm::Component)
