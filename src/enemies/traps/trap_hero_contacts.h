#pragma once
#include <vector>

#include "platform/core/ref.h"

class Hero;

/// The heroes a trap is touching now. A checkpoint restore forgets them all: a
/// hero the restore carries away did not step off by itself, so the trap must
/// not fire for it.
class TrapHeroContacts {
  public:
    void Enter(Hero& hero);
    /// True when this was the hero's last contact with the trap and it had
    /// entered since the last restore.
    bool Leave(Hero& hero);
    void Forget() { touching_.clear(); }
    bool Holds(const Hero& hero) const;

  private:
    struct Touch {
        vm::Ref<Hero> hero;
        int contacts = 0;
    };
    std::vector<Touch> touching_;
};
