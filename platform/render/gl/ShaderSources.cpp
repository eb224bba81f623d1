#include "platform/render/gl/ShaderSources.h"

namespace sc::gl {

const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScale + uUvOffset;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Flat shading comes from the per-face normals of the meshes; light is one sun, an ambient term
// and up to eight point lights with a smooth fall-off to zero at their range.
const char* const kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uUseTexture;
uniform int uShading;  // 0 lit, 1 lit and glowing, 2 unlit
uniform float uAlphaCutoff;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;  // the way the light travels, unit length
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uUseTexture) base *= texture(uTexture, vUv);
    if (base.a < uAlphaCutoff) discard;
    if (uShading == 2) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i] - vWorld;
        float dist = length(toLight);
        float fade = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * fade * fade * max(dot(n, toLight / max(dist, 1e-4)), 0.0);
    }
    vec3 rgb = base.rgb * light;
    if (uShading == 1) rgb += base.rgb;
    fragColor = vec4(rgb, base.a);
}
)";

// The same light as above for untextured, single-sided meshes: with per-face normals the sun and
// ambient term is constant over a face, so it is worked out once per vertex (the triangle's last,
// as GL takes flat values from) and the fragments only copy it. No discard either, which lets the
// software renderer test depth before it runs the fragment code. A point light reaching such a
// mesh is added after by the point-light program, over the light's part of the screen only.
const char* const kVertexLitMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform int uShading;  // 0 lit, 1 lit and glowing, 2 unlit
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
flat out vec4 vColor;  // one colour per face: no interpolation across it
invariant gl_Position;
void main() {
    vec4 base = uColor * aColor;
    vec3 rgb = base.rgb;
    if (uShading != 2) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        rgb *= uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
        if (uShading == 1) rgb += base.rgb;
    }
    vColor = vec4(rgb, base.a);
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// One point light's share on a vertex-lit mesh, added onto it where its depth is the mesh's own
// (the position is computed exactly as in the vertex-lit program).
const char* const kPointLightVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
out vec3 vWorld;
flat out vec3 vNormal;
flat out vec3 vBase;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vBase = (uColor * aColor).rgb;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kPointLightFragmentShader = R"(#version 330 core
in vec3 vWorld;
flat in vec3 vNormal;
flat in vec3 vBase;
uniform vec3 uPointPosition;
uniform vec3 uPointColor;
uniform float uPointRange;
out vec4 fragColor;
void main() {
    vec3 toLight = uPointPosition - vWorld;
    float dist = length(toLight);
    float fade = clamp(1.0 - dist / uPointRange, 0.0, 1.0);
    vec3 light = uPointColor * fade * fade * max(dot(vNormal, toLight / max(dist, 1e-4)), 0.0);
    fragColor = vec4(vBase * light, 0.0);
}
)";

const char* const kVertexLitMeshFragmentShader = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const kSpriteVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Untextured sprites (the sky, plain UI panels) in a program of their own: the software renderer
// would sample the texture in a branch the others take.
const char* const kPlainSpriteFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace sc::gl
