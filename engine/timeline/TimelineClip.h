#pragma once
// A clip on a track: where it sits on the timeline, how it eases in and out, and the asset that
// makes its playable. Owned by its track.

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/timeline/PlayableAsset.h"

namespace engine {

class TrackAsset;

class TimelineClip {
public:
    // Length of a new clip whose asset has no finite length of its own.
    static constexpr double kDefaultClipDurationInSeconds = 5.0;

    double start = 0.0;
    double duration = kDefaultClipDurationInSeconds;
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    // Weight over the ease-in (0 to 1 across it) and the ease-out (1 to 0).
    AnimationCurve mixInCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve mixOutCurve = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    std::string displayName;
    Ref<PlayableAsset> asset;

    double end() const noexcept { return start + duration; }
    TrackAsset* parentTrack() const noexcept { return parentTrack_.get(); }
    ClipCaps clipCaps() const { return asset ? asset->clipCaps() : ClipCaps::None; }

    // The clip's weight at a time of the timeline: 0 outside it, eased at its ends.
    float WeightAt(double time) const;

private:
    friend class TrackAsset;
    Ref<TrackAsset> parentTrack_;
};

}  // namespace engine
