/*
 * Expands the function list into one lookup per row and stops at the first null, so a failed load
 * leaves earlier members set and later ones untouched.
 */
#include "engine/render/Gl.h"

#include <SDL2/SDL.h>

namespace engine::gl {

bool Load(Api& api, std::string& error) {
#define ZK_GL_LOAD(type, glName, member)                                   \
    api.member = reinterpret_cast<type>(SDL_GL_GetProcAddress(#glName));   \
    if (!api.member) {                                                     \
        error = "missing GL entry point " #glName;                         \
        return false;                                                      \
    }
    ZK_GL_FUNCTIONS(ZK_GL_LOAD)
#undef ZK_GL_LOAD
    return true;
}

}  // namespace engine::gl
