#pragma once

// Shader bodies for the renderer, in the subset GLSL 3.30 and GLSL ES 3.00
// share; ShaderProgram::prelude puts the version line in front. The lit
// shaders are built once per point-light count (POINT_LIGHTS, 0 to 8): a
// loop of known length unrolls, where one bounded by a uniform costs a
// software rasteriser a third of the frame. With COUNTED_LOOP one program
// with POINT_LIGHTS 8 takes the count as a uniform instead: always per
// vertex, and per pixel where only a few large triangles take that path.
// Each stage gets the defines and then kLitModel in front of its body.
namespace gw::shaders {

// The light model both lit paths share: ambient (a little more from above,
// which gives flat low-poly faces their shape where no light reaches), the
// moon, the point lights, a glow along the silhouette and linear fog. With
// VERTEX_LIGHTING it runs per vertex and the fragments blend the results: a
// software rasteriser shades each pixel, and a surface cut as finely as our
// floors and props loses nothing visible by it.
inline constexpr const char* kLitModel = R"(
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointInvRangeSq[8];
#if COUNTED_LOOP
uniform int uPointCount;  // one program serves every count: switching costs more than the loop
#endif
uniform vec3 uCameraPosition;
uniform vec3 uRim;
uniform vec2 uFogRange;
uniform int uDoubleSided;
vec3 unitNormal(vec3 n, vec3 toCamera) {
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    if (uDoubleSided == 1 && dot(n, toCamera) < 0.0) n = -n;
    return n;
}
vec3 lightAt(vec3 world, vec3 n) {
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    light += uLightColor * max(dot(n, -uLightDirection), 0.0);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
#if COUNTED_LOOP
        if (i >= uPointCount) break;
#endif
        vec3 d = uPointPosition[i] - world;
        float distSq = dot(d, d);
        float t = clamp(1.0 - distSq * uPointInvRangeSq[i], 0.0, 1.0);
        light += uPointColor[i] * (t * t) * max(dot(n, d) * inversesqrt(max(distSq, 1e-8)), 0.0);
    }
    return light;
}
vec3 rimAt(vec3 n, vec3 toCamera) {
    float edge = 1.0 - max(dot(n, toCamera) * inversesqrt(max(dot(toCamera, toCamera), 1e-8)), 0.0);
    return uRim * (edge * edge);
}
float fogAt(vec3 toCamera) {
    return clamp((uFogRange.y - length(toCamera)) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
}
)";

// Per vertex, everything but the texture is folded into two terms, so a
// pixel costs one sample and one multiply-add:
//   colour = texel * vLit + vAdd
// which is the per-pixel path's sum (surface times light plus emission, fogged,
// plus the rim, darkened by the vignette) with its factors gathered.
inline constexpr const char* kLitVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec2 vUV;
#if VERTEX_LIGHTING
uniform vec4 uColor;
uniform int uUnlit;
uniform int uAdditive;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uVignette;
uniform vec3 uEmission;
out vec3 vLit;
out vec3 vAdd;
out float vAlpha;
#else
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUV = aUV;
    gl_Position = uViewProjection * world;
#if VERTEX_LIGHTING
    vec3 toCamera = uCameraPosition - world.xyz;
    vec3 n = unitNormal(mat3(uNormalMatrix) * aNormal, toCamera);
    vec3 light = uUnlit == 0 ? lightAt(world.xyz, n) : vec3(1.0);
    vec3 rim = uUnlit == 0 ? rimAt(n, toCamera) : vec3(0.0);
    float fog = 1.0, keep = 1.0;
    vec3 fogColor = vec3(0.0);
    if (uFog == 1) {
        fog = fogAt(toCamera);
        keep = max(fog, 0.6);
        // Added light fades to nothing in fog rather than to the fog colour.
        fogColor = uAdditive == 1 ? vec3(0.0) : uFogColor;
    }
    // The vignette varies slowly across the view: per vertex it costs no pixel anything.
    vec2 p = gl_Position.xy / max(gl_Position.w, 1e-4);
    float shade = 1.0 - uVignette * smoothstep(0.12, 0.85, dot(p, p) * 0.5);
    vLit = uColor.rgb * aColor.rgb * light * (fog * shade);
    vAdd = (uEmission * fog + fogColor * (1.0 - fog) + rim * keep) * shade;
    vAlpha = uColor.a * aColor.a;
#else
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
#endif
}
)";

inline constexpr const char* kLitFragment = R"(
in vec2 vUV;
#if VERTEX_LIGHTING
in vec3 vLit;
in vec3 vAdd;
in float vAlpha;
#else
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform int uUnlit;
uniform int uAdditive;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec4 uViewRect;
uniform float uVignette;
uniform vec3 uEmission;
#endif
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uTextured;
void main() {
    // Sampling costs a software rasteriser dearly; untextured surfaces skip it.
    vec4 texel = vec4(1.0);
    if (uTextured == 1) texel = texture(uTexture, vUV);
#if VERTEX_LIGHTING
    fragColor = vec4(texel.rgb * vLit + vAdd, texel.a * vAlpha);
#else
    vec4 base = uColor * vColor * texel;
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 light = vec3(1.0);
    vec3 rim = vec3(0.0);
    if (uUnlit == 0) {
        vec3 n = unitNormal(vNormal, toCamera);
        light = lightAt(vWorld, n);
        rim = rimAt(n, toCamera);
    }
    vec3 rgb = base.rgb * light + uEmission;
    float keep = 1.0;
    if (uFog == 1) {
        float fog = fogAt(toCamera);
        // Added light fades to nothing in fog rather than to the fog colour.
        rgb = mix(uAdditive == 1 ? vec3(0.0) : uFogColor, rgb, fog);
        keep = max(fog, 0.6);
    }
    rgb += rim * keep;
    // The view darkens towards its edges, so the lit middle reads and the rest stays haunted.
    vec2 p = (gl_FragCoord.xy - uViewRect.xy) * uViewRect.zw * 2.0 - 1.0;
    rgb *= 1.0 - uVignette * smoothstep(0.12, 0.85, dot(p, p) * 0.5);
    fragColor = vec4(rgb, base.a);
#endif
}
)";

inline constexpr const char* kFlatVertex = R"(
in vec2 aPosition;
in vec2 aUV;
in vec4 aColor;
uniform vec2 uScreenSize;
uniform float uDepth;  // 1 puts the sky behind everything, where it is depth tested
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, uDepth, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uTextured;
void main() {
    fragColor = vColor;
    if (uTextured == 1) fragColor *= texture(uTexture, vUV);
}
)";

}  // namespace gw::shaders
