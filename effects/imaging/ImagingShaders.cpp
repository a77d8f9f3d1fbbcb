/*
 * Builds the GLSL text and property lists of the bloom, distortion and water shaders and hands
 * both to the engine's shader registry and the GL shader table. Ensure is the entry point; the
 * helpers above it return strings and lists that it pairs by shader name. Bloom programs are
 * assembled as one shared text plus a short body per pass, and a pass is known by its index in the
 * returned vector, so the order of those vectors is part of the contract with the components that
 * blit. BloomDefines picks cheaper variants of the same passes at blit time, and water gets one
 * program per level of detail.
 */
#include "effects/imaging/ImagingShaders.h"

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "effects/imaging/ImagingTexts.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLShaderTable.h"

namespace effects {

using namespace engine;

namespace {

// Builds one property entry. Both defaults are stored whatever the type, so a texture passes
// neither, a float passes value, and a vector or colour has to step over value with 0.0f to reach
// vector.
ShaderProperty Prop(std::string_view name, ShaderPropertyType type, float value = 0.0f, Vector4 vector = Vector4()) {
    return {std::string(name), type, value, vector};
}

// Registers the definition alone; the program text goes to GLShaderTable in a separate call under
// the same name. The pass count is given by hand, so adding a pass to one of the lists below means
// raising the number in Ensure as well.
void Define(std::string_view name, std::vector<ShaderProperty> properties, int passes,
            std::map<std::string, std::string> tags = {}, int queue = RenderQueue::Geometry) {
    ShaderDefinition d;
    d.name = std::string(name);
    d.properties = std::move(properties);
    d.passCount = passes;
    d.tags = std::move(tags);
    d.renderQueue = queue;
    Shader::Define(std::move(d));
}

// Shared by every bloom pass: the parameters and the filters.
const char* BloomCommon = R"(
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BaseTexture;
uniform sampler2D _DirtTexture;
uniform float _Threshold;
uniform vec4 _KneeCurve;
uniform float _PrefilterOffset;
uniform float _UpsampleScale;
uniform float _Intensity;
uniform float _DirtIntensity;
float Brightness(vec3 c) { return max(c.r, max(c.g, c.b)); }
vec3 Sample(vec2 p) { return min(texture(_MainTex, p).rgb, vec3(65000.0)); }
vec3 Median(vec3 a, vec3 b, vec3 c) { return a + b + c - min(min(a, b), c) - max(max(a, b), c); }
vec3 Prefilter(vec3 m) {
    float br = Brightness(m);
    float rq = clamp(br - _KneeCurve.x, 0.0, _KneeCurve.y);
    rq = _KneeCurve.z * rq * rq;
    return m * max(rq, br - _Threshold) / max(br, 1e-5);
}
vec3 Box4(vec2 p, float d) {
    vec4 o = _MainTex_TexelSize.xyxy * vec4(-d, -d, d, d);
    return 0.25 * (Sample(p + o.xy) + Sample(p + o.zy) + Sample(p + o.xw) + Sample(p + o.zw));
}
vec3 Karis4(vec2 p) {
    vec4 o = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    vec3 s1 = Sample(p + o.xy), s2 = Sample(p + o.zy), s3 = Sample(p + o.xw), s4 = Sample(p + o.zw);
    float w1 = 1.0 / (Brightness(s1) + 1.0), w2 = 1.0 / (Brightness(s2) + 1.0);
    float w3 = 1.0 / (Brightness(s3) + 1.0), w4 = 1.0 / (Brightness(s4) + 1.0);
    return (s1 * w1 + s2 * w2 + s3 * w3 + s4 * w4) / (w1 + w2 + w3 + w4);
}
vec3 Tent9(vec2 p) {
    vec4 d = _MainTex_TexelSize.xyxy * vec4(1.0, 1.0, -1.0, 0.0) * _UpsampleScale;
    vec3 s = Sample(p - d.xy) + Sample(p - d.wy) * 2.0 + Sample(p - d.zy);
    s += Sample(p + d.zw) * 2.0 + Sample(p) * 4.0 + Sample(p + d.xw) * 2.0;
    s += Sample(p + d.zy) + Sample(p + d.wy) * 2.0 + Sample(p + d.xy);
    return s / 16.0;
}
// The nine-tap tent at a scale s of at most one texel is a separable kernel over the 4 x 4 texels
// from i0 = floor(c - s): along each axis the taps at c - s, c, c + s (weights 1, 2, 1 of 4) fall
// linearly on the two texels around them. Each axis's texels 0-1 and 2-3 then fold into one
// bilinear tap each (weights a, b: at b / (a + b), weighing a + b), so four taps give the sum.
vec3 Tent4(vec2 p) {
    float s = abs(_UpsampleScale);  // the taps are symmetric
    vec2 c = p * _MainTex_TexelSize.zw - 0.5;
    vec2 i0 = floor(c - s);
    vec2 f = c - s - i0, g = f + s, h = g + s;  // the taps from texel i0, f in [0, 1)
    vec2 near = 0.25 + 0.5 * clamp(2.0 - g, 0.0, 1.0) + 0.25 * clamp(2.0 - h, 0.0, 1.0);
    vec2 far = 0.5 * clamp(g - 1.0, 0.0, 1.0) + 0.25 * clamp(h - 1.0, 0.0, 1.0);
    vec2 second = 0.25 * f + 0.5 * max(1.0 - abs(g - 1.0), 0.0) + 0.25 * max(1.0 - abs(h - 1.0), 0.0);
    vec2 fourth = 0.25 * max(h - 2.0, 0.0);
    vec2 t0 = (i0 + 0.5 + second / near) * _MainTex_TexelSize.xy;
    vec2 t1 = (i0 + 2.5 + clamp(fourth / max(far, 1e-30), 0.0, 1.0)) * _MainTex_TexelSize.xy;
    return (Sample(t0) * near.x + Sample(vec2(t1.x, t0.y)) * far.x) * near.y +
           (Sample(vec2(t0.x, t1.y)) * near.x + Sample(t1) * far.x) * far.y;
}
// Wider than a texel the kernel spans five texels: the nine taps as they are.
#if defined(BLOOM_TENT_NINE)
vec3 Tent(vec2 p) { return Tent9(p); }
#else
vec3 Tent(vec2 p) { return Tent4(p); }
#endif
// Where the base has the destination's size, each pixel reads its own texel.
vec4 Base() {
#if defined(BLOOM_BASE_AT_PIXEL)
    return texelFetch(_BaseTexture, ivec2(uv * vec2(textureSize(_BaseTexture, 0))), 0);
#else
    return texture(_BaseTexture, uv);
#endif
}
vec3 Up(bool hq) { return hq ? Tent(uv) : Box4(uv, _UpsampleScale); }
)";

// The bloom passes' variants, chosen per blit: four taps for the tent up to a scale of one texel,
// the base and the prefilter's source read at the pixel where they have the destination's size.
// Each gives the filtered result (within rounding) at less cost on a software rasteriser.
void BloomDefines(const gl::BlitUse& use, std::vector<std::string>& defines) {
    // The ids are looked up by name on the first call and kept, since this function runs per blit.
    static const int upsampleScale = Shader::PropertyToID(ImagingTexts::UpsampleScale);
    static const int base = Shader::PropertyToID(ImagingTexts::BaseTexture);
    static const int prefilterOffset = Shader::PropertyToID(ImagingTexts::PrefilterOffset);
    // With no material there are no values to judge by. No define is added, which leaves the
    // filtered reads and the four-tap tent.
    if (!use.material) return;
    const Material& m = *use.material;
    // Passes 0 and 1 prefilter, 2-4 go down; from 5 on the others combine with the base.
    if (use.pass >= 5) {
        // At a scale of 1 the outer taps lie 2 texels apart, so from a start f below 1 they touch
        // texels 0 to 3 and Tent4 can fold them. At 1.5 with f = 0.5 the last tap falls at 3.5 and
        // needs a fifth texel. For a scale of 0.5 centred on a texel, f, g and h are 0.5, 1 and
        // 1.5, giving near 0.875 and far 0.125: the three texels weigh 0.125, 0.75 and 0.125, as
        // with nine taps. The sign is dropped because Tent4 drops it too.
        if (std::abs(m.GetFloat(upsampleScale)) > 1.0f) defines.emplace_back("BLOOM_TENT_NINE");
        const Texture* b = m.GetTexture(base);
        // A texel fetch does no filtering, so it matches the filtered read only while both sides
        // agree; a base of another size has to stay on texture(). The last two distortion passes
        // never call Base, so there the define changes nothing.
        if (b && b->width() == use.width && b->height() == use.height) defines.emplace_back("BLOOM_BASE_AT_PIXEL");
    } else if (use.pass == 0 && use.sourceWidth == use.width && use.sourceHeight == use.height &&
               m.GetFloat(prefilterOffset) == 0.0f) {
        // With equal sizes and no offset the sample point is a texel's centre: pixel 10 has uv ×
        // width = 10.5, which ivec2 cuts to 10. An offset would move the point between texels and
        // needs the filter. Pass 1 takes neighbours as well and has no such variant.
        defines.emplace_back("BLOOM_SOURCE_AT_PIXEL");
    }
}

// Puts the shared text before a body and wraps the body in main, so a body can call Sample,
// Prefilter, Box4, Karis4, Base and Up directly. Sample caps colours at 65000, just under the
// half-float maximum of 65504, so that an infinite texel cannot spread through the blur.
std::string Pass(const std::string& body) { return std::string(BloomCommon) + "void main() {\n" + body + "\n}\n"; }

// The passes common to both bloom families, in index order: prefilter, prefilter with a median
// against lone bright pixels, first step down plain, first step down weighted, further steps down,
// then the step up with four taps and with the tent. BloomDefines tests for index 0 and for 5 and
// above, so a pass inserted here shifts its choices too.
std::vector<std::string> ChainPasses() {
    // Shifts the lookup by a fraction of a source texel before the threshold. In pass 0 it stands
    // in the #else branch, so the fetching variant does not declare p at all.
    const std::string offset = "vec2 p = uv + _MainTex_TexelSize.xy * _PrefilterOffset;\n";
    // Karis4 divides each sample's weight by its brightness plus one, which tames flicker from
    // single hot pixels. Three black samples and one of 99 average to 24.75 in Box4, but to 0.99 /
    // 3.01, about 0.33, in Karis4. Passes 2 and 4 have the same text and differ by index alone.
    return {
        Pass("#if defined(BLOOM_SOURCE_AT_PIXEL)\n"
             "vec3 m = min(texelFetch(_MainTex, ivec2(uv * _MainTex_TexelSize.zw), 0).rgb, vec3(65000.0));\n"
             "#else\n" +
             offset +
             "vec3 m = Sample(p);\n"
             "#endif\n"
             "fragColor = vec4(Prefilter(m), 0.0);"),
        Pass(offset +
             "vec3 d = _MainTex_TexelSize.xyx * vec3(1.0, 1.0, 0.0);\n"
             "vec3 m = Median(Sample(p), Sample(p - d.xz), Sample(p + d.xz));\n"
             "m = Median(m, Sample(p - d.zy), Sample(p + d.zy));\n"
             "fragColor = vec4(Prefilter(m), 0.0);"),
        Pass("fragColor = vec4(Box4(uv, 1.0), 0.0);"),
        Pass("fragColor = vec4(Karis4(uv), 0.0);"),
        Pass("fragColor = vec4(Box4(uv, 1.0), 0.0);"),
        Pass("fragColor = vec4(Base().rgb + Up(false), 0.0);"),
        Pass("fragColor = vec4(Base().rgb + Up(true), 0.0);"),
    };
}

// Appends the final passes after the chain's seven: 7 and 8 without dirt, 9 and 10 with it, the
// four-tap filter first in each pair. They write the base's alpha, where the chain passes write 0,
// because their result is the finished frame.
std::vector<std::string> CinematicPasses() {
    // Starting from the chain keeps indices 0 to 6 the same as in the distortion program, which is
    // why one BloomDefines serves both.
    std::vector<std::string> p = ChainPasses();
    const std::string base = "vec4 base = Base();\n";
    // false comes first, so the pass number is 7 plus the high-quality flag; swapping the order
    // would swap the filters without an error.
    for (bool hq : {false, true})
        p.push_back(Pass(base + "fragColor = vec4(base.rgb + Up(" + (hq ? "true" : "false") + ") * _Intensity, base.a);"));
    // Dirt adds to the bloom instead of replacing it: bloom 0.5 with dirt 0.2 adds 0.5 + 0.5 × 0.2
    // = 0.6, and a black dirt texture leaves the plain bloom.
    for (bool hq : {false, true})
        p.push_back(Pass(base + "vec3 b = Up(" + std::string(hq ? "true" : "false") +
                         ") * _Intensity;\n"
                         "vec3 dirt = texture(_DirtTexture, uv).rgb * _DirtIntensity;\n"
                         "fragColor = vec4(base.rgb + b + b * dirt, base.a);"));
    return p;
}

// The distortion camera's final writes the bloom alone; the overlay adds it over the frame.
std::vector<std::string> DistortionPasses() {
    std::vector<std::string> p = ChainPasses();
    // These become passes 7 and 8, nine in all. The base is left out, since the additive overlay
    // would otherwise count the frame twice.
    for (bool hq : {false, true})
        p.push_back(Pass(std::string("fragColor = vec4(Up(") + (hq ? "true" : "false") + ") * _Intensity, 1.0);"));
    return p;
}

// One list for both bloom families, because the shared text declares these uniforms in each pass,
// whether or not its body reads them.
std::vector<ShaderProperty> BloomProperties() {
    using T = ShaderPropertyType;
    // The defaults give a usable bloom before a component sets anything. With a threshold of 0.8
    // and a knee curve of zeros, Prefilter keeps (1.0 - 0.8) / 1.0 = 0.2 of a pixel of brightness
    // 1.0 and nothing of one at 0.8 or below. An upsample scale of 0.5 stays within the four-tap
    // tent.
    return {Prop("_MainTex", T::Texture),
            Prop(ImagingTexts::BaseTexture, T::Texture),
            Prop(ImagingTexts::DirtTexture, T::Texture),
            Prop(ImagingTexts::Threshold, T::Float, 0.8f),
            Prop(ImagingTexts::KneeCurve, T::Vector),
            Prop(ImagingTexts::PrefilterOffset, T::Float),
            Prop(ImagingTexts::UpsampleScale, T::Float, 0.5f),
            Prop(ImagingTexts::Intensity, T::Float, 1.0f),
            Prop(ImagingTexts::DirtIntensity, T::Float, 1.0f)};
}

// Blur averages four taps on the diagonals around the pixel, spread source texels away along each
// axis, at 0.25 each. The distance follows the texture being read, so the same spread covers twice
// as much of the screen after each halving.
const char* QuarterCommon = R"(
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BloomTexture;
uniform float _BlurSpread;
uniform vec4 _ThresholdParams;
uniform float _BloomIntensity;
vec3 Blur(float spread) {
    vec4 o = _MainTex_TexelSize.xyxy * vec4(-spread, -spread, spread, spread);
    return 0.25 * (texture(_MainTex, uv + o.xy).rgb + texture(_MainTex, uv + o.zy).rgb +
                   texture(_MainTex, uv + o.xw).rgb + texture(_MainTex, uv + o.zw).rgb);
}
)";

// QuarterResBloom blits these by index: 0 thresholds into the quarter-size texture, 1 goes down, 2
// goes up, 3 adds the result over the frame.
std::vector<std::string> QuarterPasses() {
    auto pass = [](const std::string& body) { return std::string(QuarterCommon) + "void main() {\n" + body + "\n}\n"; };
    // The threshold works per channel as c × x + y. With x = 1 and y = -0.25 a channel of 0.6
    // becomes 0.35, and one of 0.1 becomes -0.15 and is held at 0, so that dark areas do not
    // subtract light in the last pass. The extra texel of spread suits the first step, which
    // shrinks by four instead of two.
    return {pass("vec3 c = Blur(_BlurSpread + 1.0);\n"
                 "fragColor = vec4(max(c * _ThresholdParams.x + vec3(_ThresholdParams.y), vec3(0.0)), 1.0);"),
            pass("fragColor = vec4(Blur(_BlurSpread), 1.0);"), pass("fragColor = vec4(Blur(_BlurSpread), 1.0);"),
            pass("vec4 c = texture(_MainTex, uv);\n"
                 "fragColor = vec4(c.rgb + texture(_BloomTexture, uv).rgb * _BloomIntensity, c.a);")};
}

// A distortion material: shows the scene copy behind it while the effect is on, the lookup moved
// across the surface's normal and weighed by how squarely the surface faces the eye: a sphere
// bends what lies behind most towards its middle and not at all at its rim, where the bent
// view meets the unbent one. Clear otherwise.
gl::ScenePass DistortionScenePass() {
    gl::ScenePass p;
    // Normal and position are handed on in view space, where the normal's x and y run along the
    // screen's axes and can be used directly as a lookup shift.
    p.vertex = "out vec4 vClip;\n"
               "out vec3 vViewNormal;\n"
               "out vec3 vViewPosition;\n"
               "void main() {\n"
               "    vec4 view = uView * uModel * vec4(aPosition, 1.0);\n"
               "    vViewPosition = view.xyz;\n"
               "    vViewNormal = mat3(uView) * (uNormalMatrix * aNormal);\n"
               "    gl_Position = uProjection * view;\n"
               "    vClip = gl_Position;\n"
               "}\n";
    // The copy keyword is tested first, so it wins when both are set: the surface must not appear
    // in the picture it later samples. With the effect on, n.x = 0.6, facing = 0.8 and strength
    // 0.1 move the lookup by 0.048 of the screen's width. A normal along the view axis has no x or
    // y, so it shifts nothing.
    p.fragment = "in vec4 vClip;\n"
                 "in vec3 vViewNormal;\n"
                 "in vec3 vViewPosition;\n"
                 "uniform sampler2D _DistortionGrabTexture;\n"
                 "uniform float _DistortionStrength;\n"
                 "void main() {\n"
                 "#if defined(DISTORTION_SCENE_COPY)\n"
                 "    discard;\n"
                 "#elif defined(DISTORTION_EFFECT_ON)\n"
                 "    vec3 n = normalize(vViewNormal);\n"
                 "    vec3 toEye = uOrthographic ? vec3(0.0, 0.0, 1.0) : normalize(-vViewPosition);\n"
                 "    float facing = dot(n, toEye);\n"
                 "    if (facing < 0.0) discard;  // the far side: drawn faces are not culled\n"
                 "    vec2 screen = vClip.xy / vClip.w * 0.5 + 0.5;\n"
                 "    vec2 bent = screen - n.xy * facing * _DistortionStrength;\n"
                 "    fragColor = vec4(texture(_DistortionGrabTexture, bent).rgb, 1.0);\n"
                 "#else\n"
                 "    fragColor = vec4(0.0, 0.0, 0.0, 0.0);\n"
                 "#endif\n"
                 "}\n";
    // Blending makes the three cases work with one pass: alpha 1 replaces the scene with the bent
    // copy, and alpha 0 leaves it untouched while the effect is off.
    p.blend = gl::BlendMode::Alpha;
    // Without this the surface would still fill the depth buffer while clear, and hide whatever is
    // drawn behind it later.
    p.depthWrite = false;
    return p;
}

// Water's levels of detail: the full surface (reflection, refraction and soft edges), the
// reflection alone, and the plain base colour; each with the light's highlight.
enum class WaterDetail { Plain, Reflection, Full };

// What every level shares. The waves: two layers of ripples at the world position, scaled and
// moved by the vectors the water's script writes each frame (`_WaveScaleVector`, `_WaveOffset`);
// where no script writes them (tiled water) the same vectors from the time since level load.
// Their slope tilts the surface normal and moves the reflection and refraction lookups.
constexpr const char* kWaterCommon = R"(
in vec4 vClip;
in vec3 vWorld;
in vec3 vNormal;
uniform sampler2D _ReflectionTexture;
uniform sampler2D _RefractionTexture;
uniform vec4 _BaseColor;
uniform sampler2D _CameraDepthTexture;
uniform float _EdgeFade;
uniform vec4 _WaveSpeed;
uniform float _WaveScale;
uniform vec4 _WaveOffset;
uniform vec4 _WaveScaleVector;
uniform float _WaveTilt;
uniform float _ReflectionDistortion;
uniform float _RefractionDistortion;
uniform vec4 _SpecularLightDirection;
uniform vec4 _SpecularColor;
uniform float _Shininess;
const float TAU = 6.2831853;
// Distance in front of the camera of a depth-buffer value (perspective).
float eyeDepth(float d) { return uProjection[3][2] / (d * 2.0 - 1.0 + uProjection[2][2]); }
// The slope of three travelling ripples at p (wave space), each at most 1.
vec2 ripples(vec2 p) {
    vec2 g = vec2(0.8, 0.6) * cos(TAU * 7.0 * dot(p, vec2(0.8, 0.6))) * 0.5;
    g += vec2(-0.5, 0.866) * cos(TAU * 11.0 * dot(p, vec2(-0.5, 0.866)) + 1.7) * 0.3;
    g += vec2(0.2, -0.98) * cos(TAU * 17.0 * dot(p, vec2(0.2, -0.98)) + 0.6) * 0.2;
    return g;
}
vec2 waveSlope() {
    vec4 scale = _WaveScaleVector;
    vec4 offset = _WaveOffset;
    if (dot(scale, scale) == 0.0) {
        scale = vec4(_WaveScale, _WaveScale, 0.4 * _WaveScale, 0.45 * _WaveScale);
        offset = fract(_WaveSpeed * scale * (uTime / 20.0) + 0.5) - 0.5;
    }
    vec4 w = vWorld.xzxz * scale + offset;
    return 0.5 * (ripples(w.xy) + ripples(w.wz).yx);
}
// The surface normal tilted by the slope along the plane's world x and z directions.
vec3 waveNormal(vec3 up, vec2 slope) {
    vec3 along = normalize(vec3(1.0, 0.0, 0.0) - up * up.x + vec3(1e-6, 0.0, 0.0));
    vec3 across = cross(along, up);
    return normalize(up - _WaveTilt * (slope.x * along + slope.y * across));
}
vec3 toEye() { return uOrthographic ? vec3(uView[0][2], uView[1][2], uView[2][2]) : normalize(uCameraPosition - vWorld); }
// The light's highlight where its direction mirrors towards the eye; none without a direction.
vec3 specular(vec3 n, vec3 v) {
    if (dot(_SpecularLightDirection.xyz, _SpecularLightDirection.xyz) == 0.0) return vec3(0.0);
    vec3 h = normalize(v - normalize(_SpecularLightDirection.xyz));
    return _SpecularColor.rgb * pow(max(dot(n, h), 0.0), _Shininess);
}
// How much a surface at this angle reflects rather than lets through (Schlick, water's 0.02).
float fresnel(vec3 n, vec3 v) { return 0.02 + 0.98 * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 5.0); }
)";

// Water: the mirrored (and refracted) views sampled where the pixel falls on screen.
gl::ScenePass WaterPass(WaterDetail detail) {
    // Assembles one program per level of detail. The level is fixed here when the text is built,
    // while the mode and edge blending inside it stay open to keywords.
    gl::ScenePass p;
    // The clip position is passed on undivided and divided by w per pixel; a value divided per
    // vertex would not interpolate correctly across a surface in perspective.
    p.vertex = "out vec4 vClip;\n"
               "out vec3 vWorld;\n"
               "out vec3 vNormal;\n"
               "void main() {\n"
               "    vec4 world = uModel * vec4(aPosition, 1.0);\n"
               "    vWorld = world.xyz;\n"
               "    vNormal = uNormalMatrix * aNormal;\n"
               "    gl_Position = uProjection * uView * world;\n"
               "    vClip = gl_Position;\n"
               "}\n";
    // Opens main, which is closed only after the level's part has been added. The names s, v,
    // slope, n, reflected and refracted set up here are what those parts build on, so renaming one
    // means changing all three.
    std::string f = std::string(kWaterCommon) +
                    "void main() {\n"
                    "    vec2 s = vClip.xy / vClip.w * 0.5 + 0.5;\n"
                    "    vec3 v = toEye();\n"
                    "    vec2 slope = waveSlope();\n"
                    "    vec3 n = waveNormal(normalize(vNormal), slope);\n"
                    "    vec2 reflected = s + slope * _ReflectionDistortion;\n"
                    "    vec2 refracted = s + slope * _RefractionDistortion;\n";
    // Fresnel mixes the two views: seen straight on, 2% is reflection; at dot(n, v) = 0.5 it is
    // 0.02 + 0.98 × 0.03125, about 5%; at a grazing angle it is all reflection. The edge fade
    // compares eye depths: with _EdgeFade 2, water 0.25 deep gets alpha 0.5, and from 0.5 on it is
    // opaque. Orthographic views skip the fade because eyeDepth inverts a perspective projection.
    if (detail == WaterDetail::Full)
        f += "#if defined(WATER_MODE_REFRACTIVE)\n"
             "    vec3 c = mix(texture(_RefractionTexture, refracted).rgb, texture(_ReflectionTexture, reflected).rgb,\n"
             "                 fresnel(n, v));\n"
             "#elif defined(WATER_MODE_REFLECTIVE)\n"
             "    vec3 c = texture(_ReflectionTexture, reflected).rgb;\n"
             "#else\n"
             "    vec3 c = _BaseColor.rgb;\n"
             "#endif\n"
             "    fragColor = vec4(c + specular(n, v), 1.0);\n"
             "#if defined(WATER_EDGE_BLEND_ON)\n"
             "    // Shallow water fades into what lies just below it.\n"
             "    float below = eyeDepth(texture(_CameraDepthTexture, s).r) - eyeDepth(gl_FragCoord.z);\n"
             "    if (!uOrthographic) fragColor.a = clamp(below * _EdgeFade, 0.0, 1.0);\n"
             "#endif\n";
    else if (detail == WaterDetail::Reflection)
        f += "#if defined(WATER_MODE_REFRACTIVE) || defined(WATER_MODE_REFLECTIVE)\n"
             "    vec3 c = texture(_ReflectionTexture, reflected).rgb;\n"
             "#else\n"
             "    vec3 c = _BaseColor.rgb;\n"
             "#endif\n"
             "    fragColor = vec4(c + specular(n, v), 1.0);\n";
    else
        f += "    fragColor = vec4(_BaseColor.rgb + specular(n, v), 1.0);\n";
    p.fragment = f + "}\n";
    // Needed for the faded edges of the full level. The other outputs write alpha 1 and so cover
    // what is behind them, just as without blending.
    p.blend = gl::BlendMode::Alpha;
    return p;
}

// The plain surface by default, the others from the levels the water's quality sets.
void RegisterWater(const std::string& name) {
    gl::GLShaderTable::RegisterScene(name, {WaterPass(WaterDetail::Plain)});
    // The plain surface once more, now as a numbered level, so the lowest level looks the same as
    // the default. The numbers rise with the detail.
    gl::GLShaderTable::RegisterSceneLOD(name, 201, {WaterPass(WaterDetail::Plain)});
    gl::GLShaderTable::RegisterSceneLOD(name, 301, {WaterPass(WaterDetail::Reflection)});
    gl::GLShaderTable::RegisterSceneLOD(name, 501, {WaterPass(WaterDetail::Full)});
}

// Both water shaders declare the same list, since both are registered with the same programs.
std::vector<ShaderProperty> WaterProperties() {
    using T = ShaderPropertyType;
    // An all-zero _WaveScaleVector makes the shader work out the waves from its own time, and an
    // all-zero light direction turns the highlight off. With the defaults the first wave component
    // moves 19 × 0.063 / 20, about 0.06 wave units, each second.
    return {Prop("_MainTex", T::Texture), Prop("_ReflectionTexture", T::Texture), Prop("_RefractionTexture", T::Texture),
            Prop("_WaveSpeed", T::Vector, 0.0f, Vector4(19, 9, -16, -7)), Prop("_WaveScale", T::Float, 0.063f),
            Prop("_WaveOffset", T::Vector), Prop("_WaveScaleVector", T::Vector), Prop("_SpecularLightDirection", T::Vector),
            Prop("_WaveTilt", T::Float, 0.15f), Prop("_ReflectionDistortion", T::Float, 0.05f),
            Prop("_RefractionDistortion", T::Float, 0.03f), Prop("_SpecularColor", T::Color, 0.0f, Vector4(1, 1, 1, 1)),
            Prop("_Shininess", T::Float, 96.0f),
            Prop("_BaseColor", T::Color, 0.0f, Vector4(0.1f, 0.2f, 0.3f, 1.0f)),
            Prop("_CameraDepthTexture", T::Texture), Prop("_EdgeFade", T::Float, 2.0f)};
}

}  // namespace

// Can be called from each component's constructor, as QuarterResBloom does: call_once runs the
// body a single time, and callers arriving meanwhile wait until the shaders are defined.
void ImagingShaders::Ensure() {
    static std::once_flag once;
    std::call_once(once, [] {
        using T = ShaderPropertyType;
        for (std::string_view name : {ImagingTexts::BloomShader, ImagingTexts::Quil4BloomShader, ImagingTexts::SorvBloomShader}) {
            // Eleven passes: seven of the chain, two finals and two finals with dirt. The three
            // names share the text but keep separate definitions.
            Define(name, BloomProperties(), 11);
            gl::GLShaderTable::RegisterBlit(std::string(name), CinematicPasses());
            gl::GLShaderTable::SetBlitDefines(std::string(name), BloomDefines);
        }
        for (std::string_view name : {ImagingTexts::Quil1DistortionBloomShader, ImagingTexts::SorvDistortionBloomShader}) {
            // Nine passes: seven of the chain and the two finals that write bloom alone.
            Define(name, BloomProperties(), 9);
            gl::GLShaderTable::RegisterBlit(std::string(name), DistortionPasses());
            gl::GLShaderTable::SetBlitDefines(std::string(name), BloomDefines);
        }
        for (std::string_view name : {ImagingTexts::Quil1AdditiveShader, ImagingTexts::SorvAdditiveShader}) {
            Define(name, {Prop("_MainTex", T::Texture)}, 1, {{"Queue", "Overlay"}}, RenderQueue::Overlay);
            gl::GLShaderTable::RegisterBlit(std::string(name),
                                            {"void main() { fragColor = vec4(texture(_MainTex, uv).rgb, 1.0); }\n"});
            // The program just copies its source; the adding is done by this blend state, so
            // without it the overlay would replace the frame.
            gl::GLShaderTable::SetBlitBlend(std::string(name), gl::BlendMode::Additive);
        }
        Define(ImagingTexts::QuarterBloomShader,
               {Prop("_MainTex", T::Texture), Prop(ImagingTexts::QuarterBloomTexture, T::Texture),
                Prop(ImagingTexts::QuarterSpread, T::Float, 1.0f), Prop(ImagingTexts::QuarterThreshold, T::Vector),
                Prop(ImagingTexts::QuarterIntensity, T::Float, 1.0f)},
               4);
        // The four passes match the count given to Define above.
        gl::GLShaderTable::RegisterBlit(std::string(ImagingTexts::QuarterBloomShader), QuarterPasses());

        Define(ImagingTexts::DistortionShader,
               {Prop("_MainTex", T::Texture), Prop(ImagingTexts::GrabTexture, T::Texture),
                Prop(ImagingTexts::DistortionStrength, T::Float, 0.1f)},
               1, {{"Queue", "Transparent"}}, RenderQueue::Transparent);
        // Registered as a scene program, not a blit, because it is drawn on a mesh and needs the
        // model, view and normal matrices.
        gl::GLShaderTable::RegisterScene(std::string(ImagingTexts::DistortionShader), {DistortionScenePass()});

        // Drawn after the opaque queues, so its soft edges read their depth.
        Define("Effects/Water/Tiled", WaterProperties(), 1, {{"WaterMode", "Reflective"}}, RenderQueue::Transparent);
        RegisterWater("Effects/Water/Tiled");
        // The tag decides what ReflectiveWater may do with a material, not the name: Refractive
        // allows both views here, while the tiled shader's Reflective tag stops at the mirrored
        // one.
        Define("Effects/Water/Reflective", WaterProperties(), 1, {{"WaterMode", "Refractive"}});
        RegisterWater("Effects/Water/Reflective");
    });
}

}  // namespace effects
