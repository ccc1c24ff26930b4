/*
 * Defines the GL function pointers, null at first, and fills them in list order; Load stops at the
 * first missing name, leaving later pointers untouched.
 */
#include "platform/render/detail/gl_api.h"

namespace vm::gl {

#define VM_GL_DEFINE(ret, name, ...) ret (*name)(__VA_ARGS__) = nullptr;
VM_GL_FUNCTIONS(VM_GL_DEFINE)
#undef VM_GL_DEFINE

const char* Load(void* (*getProc)(const char*)) {
#define VM_GL_LOAD(ret, name, ...)                                      \
    name = reinterpret_cast<ret (*)(__VA_ARGS__)>(getProc("gl" #name)); \
    if (!name) return "gl" #name;
    VM_GL_FUNCTIONS(VM_GL_LOAD)
#undef VM_GL_LOAD
    return nullptr;
}

}  // namespace vm::gl
