#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// Shows the look of a question mark's (or small mark's) colour: of its children,
/// the one named after the colour ("Green" with Nora's leaf, "Red" with Piere's
/// hammer, "Blue" with Lamlin's star, "Neutral" with a ring) stays, the others
/// go. Colour and shape together, so the marks read without telling colours apart.
class QuestionColorLook : public vm::Component {
  public:
    void Awake() override;
};
