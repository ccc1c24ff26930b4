/*
 * Names the GL types, constants and functions for the renderer without a system GL header. One
 * macro list holds every function signature and is expanded to declare the pointers here, and
 * again to define and load them, so the three cannot drift apart. Load has to succeed, with a GL
 * context current, before anything is called through the pointers. The constants carry the values
 * GL itself defines and must not be renumbered.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time through the
// context's loader so the same code runs on desktop GL 3.3 core and GL ES 3.0.
// Only render/*.cpp files include this.

#include <cstddef>
#include <cstdint>

namespace vm::gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLfloat = float;
using GLchar = char;
using GLsizeiptr = std::ptrdiff_t;
using GLintptr = std::ptrdiff_t;

// Bit masks rather than plain names: ORed together, 0x4100, they clear or blit colour and depth in
// one call. Clear obeys the depth and colour write masks, so a pass that turned depth writes off
// must turn them on again before the depth is cleared.
inline constexpr GLenum kDepthBufferBit = 0x00000100, kColorBufferBit = 0x00004000;
// Triangles use up three vertices each and lines two; GL drops an incomplete last one.
inline constexpr GLenum kTriangles = 0x0004, kLines = 0x0001;
// Switches for Enable and Disable. They stay as set in the context until changed, so each pass has
// to set what it relies on. With the depth test off, GL writes no depth either.
inline constexpr GLenum kDepthTest = 0x0B71, kCullFace = 0x0B44, kBlend = 0x0BE2,
                        kScissorTest = 0x0C11;
// PolygonOffset values have no effect on filled triangles until this is enabled.
inline constexpr GLenum kPolygonOffsetFill = 0x8037;
// The first pair tells CullFace which side to drop, the second tells FrontFace which winding is
// the front. A mirroring transform flips the winding on screen.
inline constexpr GLenum kBack = 0x0405, kFront = 0x0404, kCw = 0x0900, kCcw = 0x0901;
// kLequal lets a second pass over the same geometry through where kLess would reject the equal
// depth.
inline constexpr GLenum kLess = 0x0201, kLequal = 0x0203;
// Source alpha with one minus source alpha is the usual mix: alpha 0.25 keeps 0.75 of what is
// already there. kOne for both factors adds the colours.
inline constexpr GLenum kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kOne = 1, kZero = 0;
// The index type given to a draw call must match the buffer's contents; unsigned short reaches
// only index 65535.
inline constexpr GLenum kUnsignedByte = 0x1401, kUnsignedShort = 0x1403, kUnsignedInt = 0x1405,
                        kFloat = 0x1406;
// kRgba and kRed describe the pixels handed over, kRgba8 and kR8 how the texture stores them. GL
// ES accepts only certain pairs, such as kR8 with kRed and unsigned bytes.
inline constexpr GLenum kRgba = 0x1908, kRgba8 = 0x8058, kRed = 0x1903, kR8 = 0x8229;
// In GL ES the 24-bit format takes its pixel type as unsigned int, while the 16-bit one also takes
// unsigned short.
inline constexpr GLenum kDepthComponent = 0x1902, kDepthComponent16 = 0x81A5,
                        kDepthComponent24 = 0x81A6;
// Depth and stencil share one image here, so it goes to the combined attachment point below when
// both are wanted.
inline constexpr GLenum kDepth24Stencil8 = 0x88F0;
// Texture units count up from kTexture0: unit 3 is kTexture0 + 3 for ActiveTexture, but the
// sampler uniform takes the plain 3.
inline constexpr GLenum kTexture2D = 0x0DE1, kTexture0 = 0x84C0;
// The default minifying filter expects mipmaps, so a texture with a single level needs another
// filter before it can be sampled.
inline constexpr GLenum kTextureMinFilter = 0x2801, kTextureMagFilter = 0x2800;
inline constexpr GLenum kTextureWrapS = 0x2802, kTextureWrapT = 0x2803;
// The mipmap filter is valid for minifying only and needs the full chain of levels, for example
// from GenerateMipmap.
inline constexpr GLenum kLinear = 0x2601, kNearest = 0x2600, kLinearMipmapLinear = 0x2703;
// Stops filtering at the border from blending in the opposite edge.
inline constexpr GLenum kClampToEdge = 0x812F;
// With this mode on, a shadow sampler returns the result of comparing a reference with the stored
// depth, using the function set through kTextureCompareFunc.
inline constexpr GLenum kTextureCompareMode = 0x884C, kCompareRefToTexture = 0x884E;
inline constexpr GLenum kTextureCompareFunc = 0x884D;
// The element buffer binding belongs to the bound vertex array. The array buffer binding does not;
// VertexAttribPointer records it at the time of its call.
inline constexpr GLenum kArrayBuffer = 0x8892, kElementArrayBuffer = 0x8893;
// These are hints about how often the data changes; a wrong one costs speed, not correctness.
inline constexpr GLenum kStaticDraw = 0x88E4, kDynamicDraw = 0x88E8, kStreamDraw = 0x88E0;
inline constexpr GLenum kVertexShader = 0x8B31, kFragmentShader = 0x8B30;
// Compile status is asked of a shader and link status of a program. The log length includes the
// closing null character.
inline constexpr GLenum kCompileStatus = 0x8B81, kLinkStatus = 0x8B82, kInfoLogLength = 0x8B84;
// kFramebuffer binds for reading and drawing at once; a blit needs the two others to name source
// and target apart.
inline constexpr GLenum kFramebuffer = 0x8D40, kReadFramebuffer = 0x8CA8, kDrawFramebuffer = 0x8CA9;
// Read through GetIntegerv, these let code put the earlier framebuffers back. The window's own one
// is not 0 on every platform.
inline constexpr GLenum kReadFramebufferBinding = 0x8CAA, kDrawFramebufferBinding = 0x8CA6;
inline constexpr GLenum kRenderbuffer = 0x8D41;
inline constexpr GLenum kColorAttachment0 = 0x8CE0, kDepthAttachment = 0x8D00;
inline constexpr GLenum kDepthStencilAttachment = 0x821A;
// Any other status means that drawing into the framebuffer fails with an error.
inline constexpr GLenum kFramebufferComplete = 0x8CD5;
// As the draw and read buffer, this marks a target without colour, such as a depth-only one.
inline constexpr GLenum kNone = 0;
inline constexpr GLenum kVendor = 0x1F00, kRenderer = 0x1F01, kVersion = 0x1F02;
// Rows are aligned to 4 bytes by default. RGBA bytes always fit, but a one-byte image 5 pixels
// wide is read as 8 bytes a row unless the alignment is set to 1.
inline constexpr GLenum kUnpackAlignment = 0x0CF5, kPackAlignment = 0x0D05;
// GetError hands out one recorded error per call, so clearing them takes repeated calls until this
// value.
inline constexpr GLenum kNoError = 0;
// The upper limit for the sample count of a multisampled renderbuffer.
inline constexpr GLenum kMaxSamples = 0x8D57;
inline constexpr GLenum kSamples = 0x80A9;

// Each entry gives the return type, the name without its gl prefix and the parameter types. A new
// function needs only a line here, but it must exist in both desktop GL 3.3 and GL ES 3.0, or Load
// reports it missing on one of them.
#define VM_GL_FUNCTIONS(X)                                                                       \
    X(void, Clear, GLbitfield)                                                                   \
    X(void, ClearColor, GLfloat, GLfloat, GLfloat, GLfloat)                                      \
    X(void, Enable, GLenum)                                                                      \
    X(void, Disable, GLenum)                                                                     \
    X(void, BlendFunc, GLenum, GLenum)                                                           \
    X(void, DepthMask, GLboolean)                                                                \
    X(void, DepthFunc, GLenum)                                                                   \
    X(void, CullFace, GLenum)                                                                    \
    X(void, FrontFace, GLenum)                                                                   \
    X(void, PolygonOffset, GLfloat, GLfloat)                                                     \
    X(void, Viewport, GLint, GLint, GLsizei, GLsizei)                                            \
    X(void, Scissor, GLint, GLint, GLsizei, GLsizei)                                             \
    X(void, ColorMask, GLboolean, GLboolean, GLboolean, GLboolean)                               \
    X(const unsigned char*, GetString, GLenum)                                                   \
    X(GLenum, GetError)                                                                          \
    X(void, GetIntegerv, GLenum, GLint*)                                                         \
    X(void, PixelStorei, GLenum, GLint)                                                          \
    X(void, ReadPixels, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)                   \
    X(void, Finish)                                                                              \
    X(void, GenTextures, GLsizei, GLuint*)                                                       \
    X(void, DeleteTextures, GLsizei, const GLuint*)                                              \
    X(void, BindTexture, GLenum, GLuint)                                                         \
    X(void, ActiveTexture, GLenum)                                                               \
    X(void, TexImage2D, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,           \
      const void*)                                                                               \
    X(void, TexSubImage2D, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,        \
      const void*)                                                                               \
    X(void, TexParameteri, GLenum, GLenum, GLint)                                                \
    X(void, GenerateMipmap, GLenum)                                                              \
    X(void, GenBuffers, GLsizei, GLuint*)                                                        \
    X(void, DeleteBuffers, GLsizei, const GLuint*)                                               \
    X(void, BindBuffer, GLenum, GLuint)                                                          \
    X(void, BufferData, GLenum, GLsizeiptr, const void*, GLenum)                                 \
    X(void, GenVertexArrays, GLsizei, GLuint*)                                                   \
    X(void, DeleteVertexArrays, GLsizei, const GLuint*)                                          \
    X(void, BindVertexArray, GLuint)                                                             \
    X(void, EnableVertexAttribArray, GLuint)                                                     \
    X(void, VertexAttribPointer, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*)         \
    X(void, DrawArrays, GLenum, GLint, GLsizei)                                                  \
    X(void, DrawElements, GLenum, GLsizei, GLenum, const void*)                                  \
    X(void, DrawElementsInstanced, GLenum, GLsizei, GLenum, const void*, GLsizei)                \
    X(void, VertexAttribDivisor, GLuint, GLuint)                                                 \
    X(GLuint, CreateShader, GLenum)                                                              \
    X(void, DeleteShader, GLuint)                                                                \
    X(void, ShaderSource, GLuint, GLsizei, const GLchar* const*, const GLint*)                   \
    X(void, CompileShader, GLuint)                                                               \
    X(void, GetShaderiv, GLuint, GLenum, GLint*)                                                 \
    X(void, GetShaderInfoLog, GLuint, GLsizei, GLsizei*, GLchar*)                                \
    X(GLuint, CreateProgram)                                                                     \
    X(void, DeleteProgram, GLuint)                                                               \
    X(void, AttachShader, GLuint, GLuint)                                                        \
    X(void, BindAttribLocation, GLuint, GLuint, const GLchar*)                                   \
    X(void, LinkProgram, GLuint)                                                                 \
    X(void, GetProgramiv, GLuint, GLenum, GLint*)                                                \
    X(void, GetProgramInfoLog, GLuint, GLsizei, GLsizei*, GLchar*)                               \
    X(void, UseProgram, GLuint)                                                                  \
    X(GLint, GetUniformLocation, GLuint, const GLchar*)                                          \
    X(void, Uniform1i, GLint, GLint)                                                             \
    X(void, Uniform1f, GLint, GLfloat)                                                           \
    X(void, Uniform2f, GLint, GLfloat, GLfloat)                                                  \
    X(void, Uniform3f, GLint, GLfloat, GLfloat, GLfloat)                                         \
    X(void, Uniform4f, GLint, GLfloat, GLfloat, GLfloat, GLfloat)                                \
    X(void, Uniform3fv, GLint, GLsizei, const GLfloat*)                                          \
    X(void, Uniform4fv, GLint, GLsizei, const GLfloat*)                                          \
    X(void, UniformMatrix4fv, GLint, GLsizei, GLboolean, const GLfloat*)                         \
    X(void, GenFramebuffers, GLsizei, GLuint*)                                                   \
    X(void, DeleteFramebuffers, GLsizei, const GLuint*)                                          \
    X(void, BindFramebuffer, GLenum, GLuint)                                                     \
    X(void, FramebufferTexture2D, GLenum, GLenum, GLenum, GLuint, GLint)                         \
    X(void, FramebufferRenderbuffer, GLenum, GLenum, GLenum, GLuint)                             \
    X(GLenum, CheckFramebufferStatus, GLenum)                                                    \
    X(void, GenRenderbuffers, GLsizei, GLuint*)                                                  \
    X(void, DeleteRenderbuffers, GLsizei, const GLuint*)                                         \
    X(void, BindRenderbuffer, GLenum, GLuint)                                                    \
    X(void, RenderbufferStorage, GLenum, GLenum, GLsizei, GLsizei)                               \
    X(void, DrawBuffers, GLsizei, const GLenum*)                                                 \
    X(void, ReadBuffer, GLenum)                                                                  \
    X(void, RenderbufferStorageMultisample, GLenum, GLsizei, GLenum, GLsizei, GLsizei)           \
    X(void, BlitFramebuffer, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, \
      GLenum)                                                                                    \
    X(void, LineWidth, GLfloat)

// The extern makes all including files share the one set of pointers that Load fills. The variadic
// part may be empty, as for GetError and Finish.
#define VM_GL_DECLARE(ret, name, ...) extern ret (*name)(__VA_ARGS__);
VM_GL_FUNCTIONS(VM_GL_DECLARE)
#undef VM_GL_DECLARE

/// Resolves every entry point with `getProc` (e.g. SDL_GL_GetProcAddress).
/// Returns the name of the first one missing, or nullptr when all were found.
const char* Load(void* (*getProc)(const char*));

}  // namespace vm::gl
