#include "platform/core/journal.h"

#include <gtest/gtest.h>

#include <string>

namespace vm::test {
namespace {

// Hours of footsteps with no automation client reading them: the journal stays bounded,
// keeps the newest entries in order, and counts what it forgot until it is read.
TEST(Journal, AnUnreadJournalKeepsItsNewestEntriesAndCountsTheRest) {
    Journal journal;
    const int played = 3 * static_cast<int>(Journal::kMaxEntries);
    for (int i = 0; i < played; ++i) journal.Note(journal.logs, std::to_string(i));
    EXPECT_LE(journal.logs.size(), Journal::kMaxEntries);
    EXPECT_EQ(journal.logs.back(), std::to_string(played - 1));
    EXPECT_EQ(std::stoi(journal.logs.front()), static_cast<int>(journal.forgotten));
    EXPECT_EQ(journal.forgotten + journal.logs.size(), static_cast<size_t>(played));
    journal.Clear();
    EXPECT_EQ(journal.forgotten, 0u);
}

}  // namespace
}  // namespace vm::test
