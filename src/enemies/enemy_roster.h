#pragma once
// The kinds of enemy whose only work is to set their numbers and flags when they
// are created. Kinds with rules of their own have their own files.
#include "enemies/enemy.h"

class AcidSnake : public Enemy {
  public:
    void Awake() override;
};
class CastelGuardian : public Enemy {
  public:
    void Awake() override;
};
/// Unlike the stone golem it survives the deadly layer.
class FastStoneGolem : public Enemy {
  public:
    void Awake() override;
};
class Ghost : public Enemy {
  public:
    void Awake() override;
};
class GreenOrc : public Enemy {
  public:
    void Awake() override;
};
class GreenWolf : public Enemy {
  public:
    void Awake() override;
};
/// On patrol it looks only 10 units far.
class LanceRat : public Enemy {
  public:
    void Awake() override;
};
/// Summons rats (its AI is the commander's).
class RatCommander : public Enemy {
  public:
    void Awake() override;
};
class SimpleSpider : public Enemy {
  public:
    void Awake() override;
};
class SimpleStump : public Enemy {
  public:
    void Awake() override;
};
class SnowBear : public Enemy {
  public:
    void Awake() override;
};
/// The goblin shaman: heals goblins through its AI and sees the invisible.
class SnowMage : public Enemy {
  public:
    void Awake() override;
};
/// Moved by the snowmen's AI and controller.
class Snowman : public Enemy {
  public:
    void Awake() override;
};
class WraithSword : public Enemy {
  public:
    void Awake() override;
};
