#pragma once

/// The rule every load through a loading cover follows: on the 3rd and 9th count
/// of "AdsCounter" the load waits behind the promotion panel. The level's panels
/// and the map's loading panel share the one stored counter.
class LoadingGate {
  public:
    static constexpr int kFirstHeldLoad = 3;
    static constexpr int kSecondHeldLoad = 9;
    static constexpr int kCounterWrap = 10;

    /// Counts one load and answers whether it must wait behind the promotion.
    static bool CountAndHold();
};
