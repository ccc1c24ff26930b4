#pragma once

/// What the jewel rims tell: a jewel of the right colour came onto a rim, or left it.
class IJewellsConnected {
  public:
    virtual ~IJewellsConnected() = default;
    virtual void HeroWithJewellOn() = 0;
    virtual void HeroWithJewellOut() = 0;
};
