/*
 * Counts loads in saved progress, cycling from 1 to 9, and tests the count as it was before the
 * increment.
 */
#include "progress/loading_gate.h"

#include "progress/saved_progress.h"

bool LoadingGate::CountAndHold() {
    const int count = SavedProgress::GetInt(PrefKeys::AdsCounter);
    const int next = count + 1;
    SavedProgress::SetInt(PrefKeys::AdsCounter, next >= kCounterWrap ? 1 : next);
    return count == kFirstHeldLoad || count == kSecondHeldLoad;
}
