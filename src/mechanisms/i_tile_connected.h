#pragma once

/// What a pressure tile drives: a door, a bridge, a lift, a lightning. The tile
/// tells it when its plate goes down under the first hero and when it comes up
/// again after the last one has left.
class ITileConnected {
  public:
    virtual ~ITileConnected() = default;
    /// The plate went down: somebody stands on it now.
    virtual void HeroOnButton() = 0;
    /// The plate came up: nobody stands on it any more.
    virtual void HeroNotOnButton() = 0;
};
