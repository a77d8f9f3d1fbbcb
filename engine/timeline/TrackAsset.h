#pragma once
// A track of a timeline: its clips, and the mixer playable that blends them. Each clip's playable
// feeds the mixer input of the clip's index, and the director sets that input's weight to the
// clip's weight every frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/TimelineClip.h"

namespace engine {

class TimelineAsset;

class TrackAsset : public PlayableAsset {
public:
    TrackAsset() = default;
    TrackAsset(const TrackAsset&) = delete;

    // The mixer of this track with `inputCount` inputs; `go` is the director's object. The
    // default is a plain playable.
    virtual Playable CreateTrackMixer(PlayableGraph graph, GameObject* go, int inputCount);

    // A new clip with a new asset of type T, placed after the track's last clip; its length is
    // the asset's when finite, else kDefaultClipDurationInSeconds.
    template <class T>
    TimelineClip* CreateClip() {
        return CreateClip(ScriptableObject::CreateInstance<T>());
    }
    // The same with an asset made elsewhere (null when the asset is).
    TimelineClip* CreateClip(PlayableAsset* clipAsset);
    // False when the clip is not on this track.
    bool DeleteClip(TimelineClip* clip);
    std::vector<TimelineClip*> GetClips() const;

    TimelineAsset* timelineAsset() const noexcept { return timeline_.get(); }
    // From the first clip's start to the last clip's end (0 without clips).
    double start() const;
    double end() const;
    double duration() const override { return end() - start(); }

private:
    friend class TimelineAsset;
    std::vector<std::unique_ptr<TimelineClip>> clips_;
    Ref<TimelineAsset> timeline_;
};

}  // namespace engine
