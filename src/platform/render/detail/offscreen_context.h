#pragma once
#include <memory>
#include <string>

namespace vm::detail {

/// A GL context without a screen, on SDL's off-screen video driver (EGL on Mesa),
/// so screenshots work on machines with no display server at all.
class OffscreenContext {
  public:
    static std::unique_ptr<OffscreenContext> Create(std::string* error);
    ~OffscreenContext();
    void MakeCurrent();
    bool gles() const { return gles_; }
    static void* GetProc(const char* name);

  private:
    OffscreenContext() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
};

}  // namespace vm::detail
