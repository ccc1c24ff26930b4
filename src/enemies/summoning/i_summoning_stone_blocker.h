#pragma once

/// Anything that closes a portal by standing on it (the pushable columns): a
/// portal with one of these inside its inner volume summons nothing for the
/// rat commander and hides its glow.
class ISummoningStoneBlocker {
  public:
    virtual ~ISummoningStoneBlocker() = default;
};
