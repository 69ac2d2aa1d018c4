/*
 * Holds the vertex and fragment sources for meshes, camera-facing round sprites and UI shapes, and
 * turns such a pair into a linked program. Build compiles both sources through Compile, links
 * them, and returns the program, which the caller then owns, or 0. Each vertex source fixes its
 * attribute slots with layout qualifiers, so vertex layouts must use the same numbers. Each
 * fragment input must match an output of its vertex partner, or the link fails. A GL context must
 * be current when Build is called.
 */
#include "engine/render/Shaders.h"

#include <vector>

namespace engine::shaders {

// The model matrix arrives as four column attributes, slots 3 to 6. Light is worked out per
// vertex, with faces turned away held at 0; uLightDirection must be unit length and point from the
// light towards the scene. The vertex colour's alpha is the weight of the tint, not opacity: 0
// keeps the colour, 1 multiplies it by aTint.rgb. Opacity is aTint.a. uFog holds start and end
// distances: with (50, 150) a vertex 100 away gets 0.5, and an end not beyond the start turns fog
// off.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec2 uFog;
out vec3 vColour;
out float vFog;
out float vAlpha;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vAlpha = aTint.a;
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(model) * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 base = aColour.rgb * mix(vec3(1.0), aTint.rgb, aColour.a);
    vColour = base * (uAmbient + uLightColour * diffuse);
    vFog = uFog.y > uFog.x ? clamp((distance(world.xyz, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    gl_Position = uViewProjection * world;
}
)";

// Fog changes the colour only, so a see-through mesh stays just as see-through in fog.
const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vColour;
in float vFog;
in float vAlpha;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(mix(vColour, uFogColour, vFog), vAlpha);
}
)";

// Spans the quad along the camera's right and up vectors, so it faces the camera from any side.
// With corners at ±0.5, aCentreSize.w is the full width and vCorner runs from -1 to 1, the range
// the fragment source needs for its disc.
const char* const kBillboardVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec2 uFog;
out vec2 vCorner;
out vec4 vColour;
out float vFog;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner * 2.0;
    vColour = aColour;
    vFog = uFog.y > uFog.x ? clamp((distance(world, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Cuts a soft disc out of the quad: full alpha up to radius 0.55, half at 0.775, none from 1.0 on.
// Nearly clear fragments are discarded, so the quad's corners write neither colour nor depth.
const char* const kBillboardFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColour;
in float vFog;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
    float r = length(vCorner);
    float alpha = vColour.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (alpha <= 0.003) discard;
    fragColour = vec4(mix(vColour.rgb, uFogColour, vFog), alpha);
}
)";

// The unscaled position goes on as vDesign because the fragment source tests it against the clip
// rectangle in design space. Shape, space, clip and extra are flat, taken from one vertex of each
// triangle, so all vertices of a shape must carry the same values. Fills, border and colour
// interpolate. In the fragment source, kind 5 takes its coverage from the atlas's red channel, the
// other kinds from a signed distance; the fill is fillTop where aLocal.y is 1.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aSpace;
layout(location = 4) in vec4 aFillTop;
layout(location = 5) in vec4 aFillBottom;
layout(location = 6) in vec4 aBorder;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec2 aUv;
layout(location = 9) in vec4 aClip;
layout(location = 10) in vec4 aExtra;
uniform vec2 uScale;
out vec2 vDesign;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vSpace;
out vec4 vFillTop;
out vec4 vFillBottom;
out vec4 vBorder;
out vec4 vColour;
out vec2 vUv;
flat out vec4 vClip;
flat out vec4 vExtra;
void main() {
    vDesign = aPosition;
    vLocal = aLocal;
    vShape = aShape;
    vSpace = aSpace;
    vFillTop = aFillTop;
    vFillBottom = aFillBottom;
    vBorder = aBorder;
    vColour = aColour;
    vUv = aUv;
    vClip = aClip;
    vExtra = aExtra;
    gl_Position = vec4(aPosition * uScale, 0.0, 1.0);
}
)";

// Shapes are signed distances in the sprite's own pixels, so edges stay sharp at any scale.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vDesign;
in vec2 vLocal;
flat in vec4 vShape;   // kind, corner radius, border width, -
flat in vec4 vSpace;   // extent of the shape space, tile size (0: no tiling)
in vec4 vFillTop;
in vec4 vFillBottom;
in vec4 vBorder;
in vec4 vColour;
in vec2 vUv;
flat in vec4 vClip;    // design-space rectangle
flat in vec4 vExtra;   // star inner ratio, radial fill amount (-1: none), radial direction
uniform sampler2D uAtlas;
out vec4 fragColour;

const float PI = 3.14159265;

float roundRect(vec2 p, vec2 halfSize, float r) {
    r = min(r, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float diamond(vec2 p, vec2 halfSize) {
    vec2 q = abs(p);
    return (q.x / halfSize.x + q.y / halfSize.y - 1.0) / sqrt(1.0 / (halfSize.x * halfSize.x) + 1.0 / (halfSize.y * halfSize.y));
}
float star(vec2 p, float outer, float innerRatio) {
    float sector = PI / 5.0;
    float a = atan(p.x, p.y);
    a = abs(mod(a + sector, 2.0 * sector) - sector);
    vec2 q = length(p) * vec2(sin(a), cos(a));
    vec2 tip = vec2(0.0, outer);
    vec2 e = outer * innerRatio * vec2(sin(sector), cos(sector)) - tip;
    vec2 w = q - tip;
    float t = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * t);
    return (e.x * w.y - e.y * w.x) < 0.0 ? -d : d;
}

void main() {
    if (vDesign.x < vClip.x || vDesign.y < vClip.y || vDesign.x > vClip.z || vDesign.y > vClip.w) discard;
    int kind = int(vShape.x + 0.5);
    if (kind == 5) {
        float a = texture(uAtlas, vUv).r;
        fragColour = vec4(vColour.rgb, vColour.a * a);
        if (fragColour.a <= 0.003) discard;
        return;
    }
    if (vExtra.y >= 0.0) {
        vec2 c = vLocal - 0.5;
        float angle = atan(c.x, c.y);                 // 0 at the top, clockwise positive
        if (vExtra.z > 0.5) angle = -angle;
        float turn = fract(angle / (2.0 * PI) + 1.0);
        if (turn > vExtra.y) discard;
    }
    vec2 p = vLocal * vSpace.xy;
    vec2 halfSize = vSpace.xy * 0.5;
    if (vSpace.z > 0.0) {
        p = mod(p, vSpace.zw);
        halfSize = vSpace.zw * 0.5;
    }
    p -= halfSize;
    float d;
    if (kind == 0) d = roundRect(p, halfSize, 0.0);
    else if (kind == 1) d = roundRect(p, halfSize, vShape.y);
    else if (kind == 2) d = length(p) - min(halfSize.x, halfSize.y);
    else if (kind == 3) d = diamond(p, halfSize);
    else d = star(p, min(halfSize.x, halfSize.y), vExtra.x);
    float aa = max(fwidth(d), 1e-4);
    float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    vec4 fill = mix(vFillBottom, vFillTop, vLocal.y);
    float inner = vShape.z > 0.0 ? clamp(0.5 - (d + vShape.z) / aa, 0.0, 1.0) : 1.0;
    vec4 colour = mix(vBorder, fill, inner) * vColour;
    fragColour = vec4(colour.rgb, colour.a * coverage);
    if (fragColour.a <= 0.003) discard;
}
)";

namespace {
// Returns a shader the caller must delete, or 0 with the log in error; a failed shader is deleted
// here. On success error is left alone.
GLuint Compile(const gl::Api& gl, GLenum type, const char* source, std::string& error) {
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so log.data() is a terminated string even when the driver has
        // no log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GLuint Build(const gl::Api& gl, const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex shader has already compiled and would leak without this.
        gl.DeleteShader(vs);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // An attached shader is only marked for deletion and lives until the program goes, so both can
    // be released right after linking, whether or not it worked.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::shaders
