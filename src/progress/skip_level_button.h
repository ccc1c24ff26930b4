#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The skip panel's pay button: 3 gears open the next level without playing the
/// one before it.
class SkipLevelButton : public vm::Component {
  public:
    static constexpr int kSkipCost = 3;

    int levelToSkip = 0;

    void SetLevelToSkip(int level) { levelToSkip = level; }
    /// Pays and opens `levelToSkip`. Too few gears, or a level that is no longer
    /// the one to buy, change nothing.
    void SkipLevel();

    void Awake() override;

    static void Reflect(vm::FieldList<SkipLevelButton>& f) {
        f.Add("levelToSkip", &SkipLevelButton::levelToSkip);
    }
};
