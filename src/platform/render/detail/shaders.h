/*
 * Holds the GLSL for the lit pass, its depth pre-pass, the sun's depth map, effects, the UI and
 * the final picture. The depth pair renders the scene through uLightViewProj, and the lit pair
 * projects each surface through the same matrix to compare its depth with that map. The lit vertex
 * and fragment bodies need identical switch values, because the switches decide which varyings one
 * writes and the other reads. Each switch is tested with #if as a number, so a feature is turned
 * off by defining it as 0.
 */
#pragma once
// GLSL bodies shared by desktop GL 3.3 core and GL ES 3.0; the version line,
// precision statements and the lit shader's switches (SHADOW_GRID, DISSOLVE,
// RECEIVE_SHADOWS, SPECULAR, POINT_LIGHTS, PIT, BLENDED, FOG) are put in front at run time.
// A software renderer pays for every branch of a shader at every pixel, whichever way
// it goes, so what a surface does not use is left out of its program.

namespace vm::detail::shaders {

inline constexpr const char* kLitVertex = R"(
// What a variant's fragment code reads of the surface's place.
#define WORLD_POS (SPECULAR || POINT_LIGHTS || PIT || FOG || DISSOLVE || BLENDED)
in vec3 aPos;
in vec3 aNormal;
// Each drawn copy's place and the matrix that turns its normals: copies of one shape
// that look alike are one draw.
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec3 aNormalMatrix0;
in vec3 aNormalMatrix1;
in vec3 aNormalMatrix2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uSunDir;
#if WORLD_POS
out vec3 vWorld;
#endif
#if BLENDED
out vec3 vLocal;
#endif
out vec3 vNormal;
#if RECEIVE_SHADOWS
// Where the surface lies in the shadow map, its depth already moved toward the sun by
// the slope's bias. The sun's projection is orthographic, so this is straight across
// the triangle and needs no divide.
out vec3 vShadow;
#endif
// The depth pre-pass draws with this same vertex code: its depths must match the
// lit pass's to the last bit, so only the nearest surface of a pixel is shaded.
invariant gl_Position;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
#if WORLD_POS
    vWorld = world.xyz;
#endif
#if BLENDED
    vLocal = aPos;
#endif
    vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
#if RECEIVE_SHADOWS
    float slope = 1.0 - clamp(dot(normalize(vNormal), -uSunDir), 0.0, 1.0);
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;
    vShadow.z -= 0.0015 + 0.004 * slope;
#endif
    gl_Position = uViewProj * world;
}
)";

// Light is summed first, then the pit darkens it, then emission and the dissolve edge are added,
// and fog covers the result. Shadow taps are centred: a SHADOW_GRID of 3 gives offsets -1, 0 and 1
// times uShadowTexel. Sunlight wraps slightly past the horizon, so a dot product of 0 still gives
// 0.13 and -0.15 gives none. A point light at half its range keeps 0.25 of its strength. With
// uDissolve 0.4, noise of 0.43 survives with edge 0.5. Mode 2 replaces the soft disc's alpha, and
// mode 3 fades to black in full fog.
inline constexpr const char* kLitFragment = R"(
#define WORLD_POS (SPECULAR || POINT_LIGHTS || PIT || FOG || DISSOLVE || BLENDED)
#if WORLD_POS
in vec3 vWorld;
#endif
#if BLENDED
in vec3 vLocal;
#endif
in vec3 vNormal;
#if RECEIVE_SHADOWS
in vec3 vShadow;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uMode;
uniform float uSmoothness;
uniform float uDissolve;
uniform float uSoftDisc;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec4 uPointColor[8];
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uPit;
uniform vec3 uPitColor;
out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float valueNoise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

#if RECEIVE_SHADOWS
// The map's outermost texels are never drawn into: a surface outside the sun's box
// reads them and compares as lit, with no test of its own.
float sunShadow() {
    float sum = 0.0;
    // A small grid of hardware-compared taps (each blends 2x2 texels), as wide as the
    // quality preset pays for; uShadowTexel carries the spacing of the taps.
    for (int y = 0; y < SHADOW_GRID; ++y) {
        for (int x = 0; x < SHADOW_GRID; ++x) {
            vec2 o = (vec2(float(x), float(y)) - 0.5 * float(SHADOW_GRID - 1)) * uShadowTexel;
            sum += texture(uShadowMap, vec3(vShadow.xy + o, vShadow.z));
        }
    }
    return sum / float(SHADOW_GRID * SHADOW_GRID);
}
#endif

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float edge = 0.0;
#if DISSOLVE
    // Only the dissolving program may discard: one that can keeps the renderer from
    // testing depth before it shades, and hidden surfaces cost their whole shading.
    if (uDissolve > 0.0) {
        float d = valueNoise(vWorld * 5.0) * 0.7 + valueNoise(vWorld * 13.0) * 0.3;
        if (d < uDissolve) discard;
        edge = 1.0 - smoothstep(0.0, 0.06, d - uDissolve);
    }
#endif
    vec3 base = uColor.rgb;
#if WORLD_POS
    vec3 V = normalize(uCameraPos - vWorld);
#endif
    vec3 color = base * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    if (uHasSun == 1) {
        vec3 L = -uSunDir;
        float ndl = dot(n, L);
        float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
#if RECEIVE_SHADOWS
        float shadow = sunShadow();
#else
        float shadow = 1.0;
#endif
        float lit = mix(1.0 - uShadowStrength, 1.0, shadow);
        color += base * uSunColor * diffuse * lit;
#if SPECULAR
        vec3 H = normalize(L + V);
        float highlight = pow(max(dot(n, H), 0.0), mix(8.0, 80.0, uSmoothness)) * uSmoothness * shadow *
                     step(0.0, ndl);
        color += uSunColor * highlight * 0.6;
#endif
    }
#if POINT_LIGHTS
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPos[i].xyz - vWorld;
        float dist = length(toLight);
        float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        fall *= fall;
        float ndl = max(dot(n, toLight / max(dist, 0.0001)), 0.0);
        color += base * uPointColor[i].rgb * uPointColor[i].a * fall * (0.25 + 0.75 * ndl);
    }
#endif
#if PIT
    // Below the ground everything sinks toward the dark of the pit, so a gap
    // reads as depth and a falling hero as inside it; glows keep shining.
    if (uPit.y > 0.0) {
        float below = clamp((uPit.x - vWorld.y) / uPit.y, 0.0, 1.0);
        color = mix(color, uPitColor, smoothstep(0.0, 1.0, below) * uPit.z);
    }
#endif
    color += uEmission + edge * vec3(1.0, 0.55, 0.15) * 2.0;
    float alpha = uColor.a;
#if BLENDED
    // A soft round blot on a flat shape: contact shadows and glows on the ground.
    if (uSoftDisc > 0.0) {
        float r = length(vLocal.xz) * 2.0;
        alpha *= 1.0 - smoothstep(1.0 - uSoftDisc, 1.0, r);
    }
    if (uMode == 2) {
        float rim = 1.0 - abs(dot(n, V));
        alpha = uColor.a * (0.15 + 0.85 * rim * rim);
        color = mix(color, vec3(0.75, 0.9, 1.0), rim * 0.6);
    }
#endif
#if FOG
    {
        float f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor.rgb, f * f * (3.0 - 2.0 * f));
#if BLENDED
        if (uMode == 3) color *= 1.0 - f;
#endif
    }
#endif
    fragColor = vec4(color, alpha);
}
)";

// The depth pre-pass (with kLitVertex): depth only, no colour written.
inline constexpr const char* kPrepassFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// Takes one uModel per draw instead of the per-copy attributes of kLitVertex. uLightViewProj has
// to be the matrix the lit pass uses, or surfaces are compared with depths from another place.
inline constexpr const char* kDepthVertex = R"(
in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// The constant colour carries no information: the lit shader's sampler2DShadow lookup compares
// depth.
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Effects: billboards carry uv in 0..1 and fade out radially; ribbons carry
// uv.y offset by 2 and fade toward their edges.
inline constexpr const char* kEffectVertex = R"(
in vec3 aPos;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUV = aUV;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The test on uv.y picks the shape: billboards stay within 0..1, so 2 and above can only be a
// ribbon. A billboard is solid out to 0.2 of its radius, half faded at 0.6 and gone at 1, which
// hides the corners of its square. uFogColor.a of 0 switches fog off. Additive effects lose alpha
// in fog instead of taking its colour, since mixing the fog colour in would make them add its
// light to the scene.
inline constexpr const char* kEffectFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float a;
    if (vUV.y >= 2.0) {
        float across = abs(vUV.x * 2.0 - 1.0);
        a = 1.0 - smoothstep(0.3, 1.0, across);
        a += (1.0 - smoothstep(0.0, 0.25, across)) * 0.6;
    } else {
        float d = length(vUV - 0.5) * 2.0;
        a = 1.0 - smoothstep(0.2, 1.0, d);
    }
    vec4 c = vec4(vColor.rgb, vColor.a * clamp(a, 0.0, 1.0));
    if (uFogColor.a > 0.0) {
        float f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        if (uAdditive == 1) c.a *= 1.0 - f; else c.rgb = mix(c.rgb, uFogColor.rgb, f);
    }
    fragColor = c;
}
)";

// Maps positions from 0..uScreen to clip space -1..1: x = 400 on a screen 800 wide lands at 0, the
// middle. Y is not flipped, so y = 0 is the lower edge of clip space. uScreen must be in the same
// units as aPos and not zero.
inline constexpr const char* kUiVertex = R"(
in vec2 aPos;
in vec2 aUV;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uCoverage 1 the texture's red channel is read as opacity over white, so the vertex colour
// alone decides the hue: red 0.5 under a vertex alpha of 0.8 gives 0.4. Otherwise the texel's own
// colour and alpha are tinted by vColor.
inline constexpr const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

// The world's finished picture drawn over the whole window, scaled up when the
// preset draws it smaller.
inline constexpr const char* kPictureVertex = R"(
in vec2 aPos;
out vec2 vUV;
void main() {
    vUV = aPos;
    gl_Position = vec4(aPos * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vUV is the vertex position itself, so corners running 0..1 cover both the whole window and the
// whole texture. How a smaller picture looks when enlarged depends on the texture's filter
// setting.
inline constexpr const char* kPictureFragment = R"(
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV); }
)";

}  // namespace vm::detail::shaders
