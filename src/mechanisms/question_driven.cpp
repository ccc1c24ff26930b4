/*
 * Passes the first QuestionTaken call on to OnQuestionTaken and ignores later ones.
 */
#include "mechanisms/question_driven.h"

void QuestionDriven::QuestionTaken() {
    if (triggered_) return;
    // Set before the hook, so a nested call returns early and triggered() is already true inside
    // it.
    triggered_ = true;
    OnQuestionTaken();
}
