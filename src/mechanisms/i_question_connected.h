#pragma once
#include "data/shared_types.h"

/// What a question mark drives. A question mark collects, when the level starts,
/// every object of its own colour and triggers them all when the right hero takes it.
class IQuestionConnected {
  public:
    virtual ~IQuestionConnected() = default;
    /// A question mark of this object's colour was taken.
    virtual void QuestionTaken() = 0;
    /// Whose object this is; no side effect.
    virtual QuestionColor GetQuestionColor() const = 0;
};
