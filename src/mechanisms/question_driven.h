#pragma once
#include "mechanisms/i_question_connected.h"
#include "mechanisms/question_color_field.h"

/// What every question-driven piece shares: its colour, and that it reacts to the
/// first question mark of that colour only. A second mark of the same colour (a
/// level may hold two) finds it already opening, sinking or shown.
class QuestionDriven : public IQuestionConnected {
  public:
    QuestionColorField color;

    QuestionColor GetQuestionColor() const final { return color.Get(); }
    void QuestionTaken() final;
    bool triggered() const { return triggered_; }

  protected:
    virtual void OnQuestionTaken() = 0;

  private:
    bool triggered_ = false;
};
