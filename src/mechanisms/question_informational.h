#pragma once
#include "mechanisms/question_color_field.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A small question mark on an object a big one drives, in the big one's colour
/// and with its hero's symbol; taking the big one removes it.
class QuestionInformational : public vm::Component {
  public:
    QuestionColorField color;
    static void Reflect(vm::FieldList<QuestionInformational>& f) {
        f.Add("color", &QuestionInformational::color);
    }
};
