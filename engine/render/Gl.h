/*
 * Keeps one list of GL functions and turns it into a table of typed function pointers. The list is
 * a macro that takes another macro as its argument: one use declares the members of the table,
 * another inside Load fills them by name, so a declared member cannot be left out of loading.
 * Prototypes are switched off before the GL header comes in, which leaves its types and constants
 * but no functions to call directly. The order of use is to make a context current, call Load on a
 * table, and draw through its members only after Load returns true.
 */
#pragma once
// The GLES 3.0 entry points the renderer uses, loaded once per context through SDL.
// Internal to engine/render: nothing outside this folder includes GL.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// A row gives the pointer type, the GL name to look up and the member that stores it. The glClear
// row becomes `PFNGLCLEARPROC Clear = nullptr;` in the struct, and in Load an assignment to
// api.Clear from the lookup of "glClear". Adding a function takes one new row and no other edit
// here or in Load. A row also makes its function mandatory, since Load fails on a null lookup. The
// type has to match the function, because Load casts the address without any check. Rows before
// the last need their trailing backslash to stay in the macro.
#define ZK_GL_FUNCTIONS(X)                                                        \
    X(PFNGLGETSTRINGPROC, glGetString, GetString)                                 \
    X(PFNGLGETERRORPROC, glGetError, GetError)                                    \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv, GetIntegerv)                           \
    X(PFNGLVIEWPORTPROC, glViewport, Viewport)                                    \
    X(PFNGLSCISSORPROC, glScissor, Scissor)                                       \
    X(PFNGLCLEARCOLORPROC, glClearColor, ClearColor)                              \
    X(PFNGLCLEARPROC, glClear, Clear)                                             \
    X(PFNGLENABLEPROC, glEnable, Enable)                                          \
    X(PFNGLDISABLEPROC, glDisable, Disable)                                       \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate, BlendFuncSeparate)         \
    X(PFNGLDEPTHMASKPROC, glDepthMask, DepthMask)                                 \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc, DepthFunc)                                 \
    X(PFNGLCULLFACEPROC, glCullFace, CullFace)                                    \
    X(PFNGLFRONTFACEPROC, glFrontFace, FrontFace)                                 \
    X(PFNGLCREATESHADERPROC, glCreateShader, CreateShader)                        \
    X(PFNGLSHADERSOURCEPROC, glShaderSource, ShaderSource)                        \
    X(PFNGLCOMPILESHADERPROC, glCompileShader, CompileShader)                     \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv, GetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog, GetShaderInfoLog)            \
    X(PFNGLDELETESHADERPROC, glDeleteShader, DeleteShader)                        \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader, AttachShader)                        \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation, BindAttribLocation)      \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram, LinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv, GetProgramiv)                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog, GetProgramInfoLog)         \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram, DeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, glUseProgram, UseProgram)                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation, GetUniformLocation)      \
    X(PFNGLUNIFORM1IPROC, glUniform1i, Uniform1i)                                 \
    X(PFNGLUNIFORM1FPROC, glUniform1f, Uniform1f)                                 \
    X(PFNGLUNIFORM2FPROC, glUniform2f, Uniform2f)                                 \
    X(PFNGLUNIFORM3FPROC, glUniform3f, Uniform3f)                                 \
    X(PFNGLUNIFORM4FPROC, glUniform4f, Uniform4f)                                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv, UniformMatrix4fv)            \
    X(PFNGLGENBUFFERSPROC, glGenBuffers, GenBuffers)                              \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers, DeleteBuffers)                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer, BindBuffer)                              \
    X(PFNGLBUFFERDATAPROC, glBufferData, BufferData)                              \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData, BufferSubData)                     \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays, GenVertexArrays)               \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays, DeleteVertexArrays)      \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray, BindVertexArray)               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer, VertexAttribPointer)   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor, VertexAttribDivisor)   \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements, DrawElements)                        \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced, DrawElementsInstanced) \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays, DrawArrays)                              \
    X(PFNGLGENTEXTURESPROC, glGenTextures, GenTextures)                           \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures, DeleteTextures)                  \
    X(PFNGLBINDTEXTUREPROC, glBindTexture, BindTexture)                           \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture, ActiveTexture)                     \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D, TexImage2D)                              \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D, TexSubImage2D)                     \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri, TexParameteri)                     \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei, PixelStorei)                           \
    X(PFNGLREADPIXELSPROC, glReadPixels, ReadPixels)                              \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer, BindFramebuffer)               \
    X(PFNGLFINISHPROC, glFinish, Finish)                                          \
    X(PFNGLFENCESYNCPROC, glFenceSync, FenceSync)                                 \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync, ClientWaitSync)                  \
    X(PFNGLDELETESYNCPROC, glDeleteSync, DeleteSync)

// The members start null, so calling one before a successful Load is a call through a null
// pointer. The table owns no GL objects: copying it copies plain pointers, and there is nothing to
// release. The pointers are meant for the context that was current when they were loaded.
struct Api {
// Leaves out the GL name, which only the lookup in Load needs, and brings its own semicolon
// because the rows are joined without separators.
#define ZK_GL_MEMBER(type, glName, member) type member = nullptr;
    ZK_GL_FUNCTIONS(ZK_GL_MEMBER)
#undef ZK_GL_MEMBER
};

// Fills `api` from the current context. On failure names the first missing entry point.
bool Load(Api& api, std::string& error);

}  // namespace engine::gl
