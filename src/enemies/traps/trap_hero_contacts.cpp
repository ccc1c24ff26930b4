/*
 * Counts contacts per hero, because a hero can touch a trap with several colliders at once and
 * only the end of the last contact means it has left.
 */
#include "enemies/traps/trap_hero_contacts.h"

#include <algorithm>

#include "heroes/hero.h"

void TrapHeroContacts::Enter(Hero& hero) {
    for (Touch& touch : touching_) {
        if (touch.hero.Get() == &hero) {
            ++touch.contacts;
            return;
        }
    }
    touching_.push_back({vm::Ref<Hero>(&hero), 1});
}

bool TrapHeroContacts::Leave(Hero& hero) {
    auto it = std::find_if(touching_.begin(), touching_.end(),
                           [&](const Touch& touch) { return touch.hero.Get() == &hero; });
    if (it == touching_.end()) return false;
    // After two Enters the first Leave drops the count to 1 and returns false; the second reaches
    // 0, erases the entry and returns true.
    if (--it->contacts > 0) return false;
    touching_.erase(it);
    return true;
}

bool TrapHeroContacts::Holds(const Hero& hero) const {
    return std::any_of(touching_.begin(), touching_.end(),
                       [&](const Touch& touch) { return touch.hero.Get() == &hero; });
}
