#pragma once
// The fixed texts the image effects share with their shaders: shader names, property names,
// keywords and global names. A shader and its component read the same constant.

#include <string_view>

namespace effects::ImagingTexts {

// The three cinematic bloom shaders: one program, three names.
inline constexpr std::string_view BloomShader = "Hidden/Image Effects/Cinematic/Bloom";
inline constexpr std::string_view Quil4BloomShader = "Hidden/Image Effects/Cinematic/Quil4 Bloom";
inline constexpr std::string_view SorvBloomShader = "Hidden/Image Effects/Cinematic/Sorv Bloom";

inline constexpr std::string_view Threshold = "_Threshold";
inline constexpr std::string_view KneeCurve = "_KneeCurve";
inline constexpr std::string_view PrefilterOffset = "_PrefilterOffset";
inline constexpr std::string_view UpsampleScale = "_UpsampleScale";
inline constexpr std::string_view Intensity = "_Intensity";
inline constexpr std::string_view DirtTexture = "_DirtTexture";
inline constexpr std::string_view DirtIntensity = "_DirtIntensity";
inline constexpr std::string_view BaseTexture = "_BaseTexture";

// Bloom and distortion cameras.
inline constexpr std::string_view Quil1DistortionBloomShader = "Hidden/Quil1/Distortion Bloom";
inline constexpr std::string_view Quil1AdditiveShader = "Hidden/Quil1/Distortion Bloom Additive";
inline constexpr std::string_view SorvDistortionBloomShader = "Hidden/Sorv/Distortion Bloom";
inline constexpr std::string_view SorvAdditiveShader = "Hidden/Sorv/Distortion Bloom Additive";
inline constexpr std::string_view CopyKeyword = "DISTORTION_SCENE_COPY";     // only while the copy renders
inline constexpr std::string_view ActiveKeyword = "DISTORTION_EFFECT_ON";    // while the effect is on
inline constexpr std::string_view GrabTexture = "_DistortionGrabTexture";
inline constexpr std::string_view SceneTexture = "_DistortionSceneTexture";
inline constexpr std::string_view DepthTexture = "_DistortionDepthTexture";
inline constexpr std::string_view ScaleFloat = "_DistortionScale";
inline constexpr std::string_view ResolutionFloat = "_DistortionResolution";
inline constexpr std::string_view CopyCameraName = "Distortion Copy Camera";
inline constexpr std::string_view DistortionLayer = "Distortion";
// A scene material that bends the copy behind it across its normal (tests and demo scenes).
inline constexpr std::string_view DistortionShader = "Effects/Distortion/Bend";
inline constexpr std::string_view DistortionStrength = "_DistortionStrength";  // in screen units

// Quarter-size bloom.
inline constexpr std::string_view QuarterBloomShader = "Hidden/Quarter Res Bloom";
inline constexpr std::string_view QuarterSpread = "_BlurSpread";
inline constexpr std::string_view QuarterThreshold = "_ThresholdParams";
inline constexpr std::string_view QuarterIntensity = "_BloomIntensity";
inline constexpr std::string_view QuarterBloomTexture = "_BloomTexture";

}  // namespace effects::ImagingTexts
