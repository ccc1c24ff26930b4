#pragma once
// A level whose data cannot be built as written still opens — the build stops at
// the first bad record — but a player must not be left in a half-built level
// wondering what is wrong: a notice over it says so, and names the fault.

#include <cstdint>
#include <string>

namespace vm {
class Engine;
}

namespace vm::app {

class LevelFaultNotice {
  public:
    /// Watches every scene `engine` opens from now on.
    explicit LevelFaultNotice(Engine& engine);
    ~LevelFaultNotice();
    LevelFaultNotice(const LevelFaultNotice&) = delete;
    LevelFaultNotice& operator=(const LevelFaultNotice&) = delete;

    /// The first fault of the level's data in the scene open now; empty when it built.
    const std::string& fault() const { return fault_; }

  private:
    void OnSceneLoaded(const std::string& scene);

    Engine& engine_;
    uint64_t listener_ = 0;
    std::string fault_;
};

}  // namespace vm::app
