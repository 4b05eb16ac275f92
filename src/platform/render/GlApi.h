#pragma once
// Our own table of the OpenGL entry points the renderer uses, loaded through a function the
// window layer supplies (SDL_GL_GetProcAddress on desktop and Android). Only calls and constants
// shared by OpenGL 3.3 core and OpenGL ES 3.0 appear here, so one backend serves both.
#include <cstddef>
#include <cstdint>

namespace Engine::Render::Gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLfloat = float;
using GLchar = char;
using GLubyte = unsigned char;
using GLsizeiptr = std::ptrdiff_t;
using GLintptr = std::ptrdiff_t;

// GetError hands back one recorded error per call and then this value, so a caller that wants a
// clean slate loops until it sees it.
constexpr GLenum kNoError = 0;
constexpr GLenum kVendor = 0x1F00, kRenderer = 0x1F01, kVersion = 0x1F02;
// These are bits to be joined with |, so that one Clear call can wipe colour and depth together:
// 0x4000 | 0x0100 gives 0x4100.
constexpr GLbitfield kColorBufferBit = 0x4000, kDepthBufferBit = 0x0100;
// Switches for Enable and Disable. They belong to the context and stay as set until changed,
// across draw calls and frames.
constexpr GLenum kDepthTest = 0x0B71, kCullFace = 0x0B44, kBlend = 0x0BE2, kScissorTest = 0x0C11;
// With kLequal a fragment at exactly the stored depth still passes, while kLess rejects it; this
// decides whether a surface drawn again at the same place shows up.
constexpr GLenum kBack = 0x0405, kCw = 0x0900, kCcw = 0x0901, kLequal = 0x0203, kLess = 0x0201;
// Blend factors multiply the source and destination colours before they are added. kOne as
// destination factor keeps what is already there in full, which is what makes a blend additive.
constexpr GLenum kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kOne = 1, kZero = 0;
constexpr GLenum kArrayBuffer = 0x8892, kElementArrayBuffer = 0x8893;
// Usage hints for BufferData; they guide where the driver puts the storage but do not restrict
// what may be done with it. The renderer uses static for meshes, dynamic for the UI and stream for
// particle vertices.
constexpr GLenum kStaticDraw = 0x88E4, kDynamicDraw = 0x88E8, kStreamDraw = 0x88E0;
// kUnsignedInt names the index type in DrawElements and must agree with the four-byte indices put
// in the element buffers. kUnsignedByte serves both pixel data and packed vertex colours.
constexpr GLenum kFloat = 0x1406, kUnsignedByte = 0x1401, kUnsignedInt = 0x1405;
constexpr GLenum kTriangles = 0x0004;
constexpr GLenum kVertexShader = 0x8B31, kFragmentShader = 0x8B30;
// Failed compiles and links are not reported by GetError; they show up when these are queried
// through GetShaderiv and GetProgramiv.
constexpr GLenum kCompileStatus = 0x8B81, kLinkStatus = 0x8B82, kInfoLogLength = 0x8B84;
// Texture units are numbered upwards from kTexture0. ActiveTexture takes this enum value, but a
// sampler uniform takes the plain unit number, so unit 0 is kTexture0 in one call and 0 in the
// other.
constexpr GLenum kTexture2D = 0x0DE1, kTexture0 = 0x84C0;
constexpr GLenum kTextureMinFilter = 0x2801, kTextureMagFilter = 0x2800;
constexpr GLenum kTextureWrapS = 0x2802, kTextureWrapT = 0x2803;
// Typed GLint, unlike the other enums, because they are passed as the value argument of
// TexParameteri.
constexpr GLint kLinear = 0x2601, kNearest = 0x2600, kClampToEdge = 0x812F;
// kRgba8 and kR8 say how the texture is stored, kRgba and kRed how the supplied pixels are laid
// out. OpenGL ES accepts only certain pairs, so the two have to be chosen together.
constexpr GLenum kRgba = 0x1908, kRgba8 = 0x8058, kRed = 0x1903, kR8 = 0x8229;
// Row alignment in bytes for pixel transfers, unpack for uploads and pack for reads. GL starts
// with 4, which pads rows whose byte length is not a multiple of four.
constexpr GLenum kUnpackAlignment = 0x0CF5, kPackAlignment = 0x0D05;
constexpr GLboolean kFalse = 0, kTrue = 1;

// X-macro: return type, name, parameter list.
#define KORVEX_GL_FUNCTIONS(X)                                                                  \
  X(const GLubyte*, GetString, (GLenum name))                                                   \
  X(GLenum, GetError, ())                                                                       \
  X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))                                   \
  X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h))                                    \
  X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                             \
  X(void, Clear, (GLbitfield mask))                                                             \
  X(void, Enable, (GLenum cap))                                                                 \
  X(void, Disable, (GLenum cap))                                                                \
  X(void, BlendFunc, (GLenum src, GLenum dst))                                                  \
  X(void, BlendFuncSeparate, (GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha))  \
  X(void, DepthMask, (GLboolean flag))                                                          \
  X(void, DepthFunc, (GLenum func))                                                             \
  X(void, CullFace, (GLenum mode))                                                              \
  X(void, FrontFace, (GLenum mode))                                                             \
  X(void, PixelStorei, (GLenum pname, GLint param))                                             \
  X(void, ReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* data)) \
  X(void, Finish, ())                                                                           \
  X(void, GenVertexArrays, (GLsizei n, GLuint * arrays))                                        \
  X(void, BindVertexArray, (GLuint array))                                                      \
  X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays))                                \
  X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                            \
  X(void, BindBuffer, (GLenum target, GLuint buffer))                                           \
  X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))         \
  X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data))   \
  X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                    \
  X(void, VertexAttribPointer, (GLuint i, GLint size, GLenum type, GLboolean norm, GLsizei stride, const void* p)) \
  X(void, EnableVertexAttribArray, (GLuint index))                                              \
  X(GLuint, CreateShader, (GLenum type))                                                        \
  X(void, ShaderSource, (GLuint s, GLsizei count, const GLchar* const* text, const GLint* len)) \
  X(void, CompileShader, (GLuint shader))                                                       \
  X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params))                           \
  X(void, GetShaderInfoLog, (GLuint shader, GLsizei max, GLsizei * len, GLchar * log))          \
  X(void, DeleteShader, (GLuint shader))                                                        \
  X(GLuint, CreateProgram, ())                                                                  \
  X(void, AttachShader, (GLuint program, GLuint shader))                                        \
  X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name))               \
  X(void, LinkProgram, (GLuint program))                                                        \
  X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params))                         \
  X(void, GetProgramInfoLog, (GLuint program, GLsizei max, GLsizei * len, GLchar * log))        \
  X(void, UseProgram, (GLuint program))                                                         \
  X(void, DeleteProgram, (GLuint program))                                                      \
  X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                            \
  X(void, Uniform1i, (GLint loc, GLint v))                                                      \
  X(void, Uniform1f, (GLint loc, GLfloat v))                                                    \
  X(void, Uniform2f, (GLint loc, GLfloat a, GLfloat b))                                         \
  X(void, Uniform3f, (GLint loc, GLfloat a, GLfloat b, GLfloat c))                              \
  X(void, Uniform4f, (GLint loc, GLfloat a, GLfloat b, GLfloat c, GLfloat d))                   \
  X(void, UniformMatrix3fv, (GLint loc, GLsizei n, GLboolean transpose, const GLfloat* v))      \
  X(void, UniformMatrix4fv, (GLint loc, GLsizei n, GLboolean transpose, const GLfloat* v))      \
  X(void, GenTextures, (GLsizei n, GLuint * textures))                                          \
  X(void, BindTexture, (GLenum target, GLuint texture))                                         \
  X(void, ActiveTexture, (GLenum unit))                                                         \
  X(void, TexImage2D, (GLenum t, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum f, GLenum type, const void* p)) \
  X(void, TexParameteri, (GLenum target, GLenum pname, GLint param))                            \
  X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                                  \
  X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))

using ProcLoader = void* (*)(const char* name);

// A separate table per instance, so each one has to be loaded before use. Testing a member against
// null tells whether that entry was found.
struct Api {
// Turns each list entry into a null-initialised pointer member; the Clear entry, for instance,
// becomes `void (*Clear)(GLbitfield mask) = nullptr`.
#define KORVEX_GL_MEMBER(ret, name, params) ret(*name) params = nullptr;
  KORVEX_GL_FUNCTIONS(KORVEX_GL_MEMBER)
#undef KORVEX_GL_MEMBER

  // Fills every entry through `loader` ("gl" + name). Returns false, naming the first missing
  // function in `missing`, when one cannot be found.
  bool Load(ProcLoader loader, const char** missing = nullptr);
};

}  // namespace Engine::Render::Gl
