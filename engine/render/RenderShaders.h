#pragma once

// Shader bodies for the renderer, in the subset GLSL 3.30 and GLSL ES 3.00
// share; ShaderProgram::prelude puts the version line in front. The lit
// fragment shader is built once per point-light count (POINT_LIGHTS, 0 to
// 8): a loop of known length unrolls, where one bounded by a uniform costs a
// software rasteriser a third of the frame.
namespace gw::shaders {

inline constexpr const char* kLitVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uRim;
uniform int uUnlit;
uniform int uDoubleSided;
uniform int uAdditive;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointInvRangeSq[8];
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uViewRect;
uniform float uVignette;
void main() {
    // Sampling costs a software rasteriser dearly; untextured surfaces skip it.
    vec4 base = uColor * vColor;
    if (uTextured == 1) base *= texture(uTexture, vUV);
    vec3 rgb = base.rgb;
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 rim = vec3(0.0);
    if (uUnlit == 0) {
        vec3 n = vNormal;
        float len = length(n);
        n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
        if (uDoubleSided == 1 && dot(n, toCamera) < 0.0) n = -n;
        // Sky-lit from above a little more than from below: gives flat
        // low-poly faces their shape where no light reaches.
        vec3 light = uAmbient * (0.8 + 0.2 * n.y);
        light += uLightColor * max(dot(n, -uLightDirection), 0.0);
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 d = uPointPosition[i] - vWorld;
            float distSq = dot(d, d);
            float t = clamp(1.0 - distSq * uPointInvRangeSq[i], 0.0, 1.0);
            light += uPointColor[i] * (t * t) * max(dot(n, d) * inversesqrt(max(distSq, 1e-8)), 0.0);
        }
        rgb *= light;
        // A glow along the silhouette picks out what must be seen in the dark.
        float edge = 1.0 - max(dot(n, toCamera) * inversesqrt(max(dot(toCamera, toCamera), 1e-8)), 0.0);
        rim = uRim * (edge * edge);
    }
    rgb += uEmission;
    float keep = 1.0;
    if (uFog == 1) {
        float f = clamp((uFogRange.y - length(toCamera)) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        // Added light fades to nothing in fog rather than to the fog colour.
        rgb = mix(uAdditive == 1 ? vec3(0.0) : uFogColor, rgb, f);
        keep = max(f, 0.6);
    }
    rgb += rim * keep;
    // The view darkens towards its edges, so the lit middle reads and the rest stays haunted.
    vec2 p = (gl_FragCoord.xy - uViewRect.xy) * uViewRect.zw * 2.0 - 1.0;
    rgb *= 1.0 - uVignette * smoothstep(0.12, 0.85, dot(p, p) * 0.5);
    fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kFlatVertex = R"(
in vec2 aPosition;
in vec2 aUV;
in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

}  // namespace gw::shaders
