#pragma once
// A timeline: an asset holding tracks. Its length runs from 0 to the end of its last clip.
// Every track is an output track, in the order created.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/TrackAsset.h"

namespace engine {

class TimelineAsset : public PlayableAsset {
public:
    TimelineAsset() = default;
    TimelineAsset(const TimelineAsset&) = delete;

    // A new track of type T (null when its Awake destroyed it).
    template <class T = TrackAsset>
    T* CreateTrack(std::string name = {}) {
        T* track = ScriptableObject::CreateInstance<T>();
        if (track) adoptTrack(track, std::move(name));
        return track;
    }
    // Removes the track (the track asset lives on); false when it is not one of this timeline's.
    bool DeleteTrack(TrackAsset* track);

    int outputTrackCount() const;
    // Null for an index out of range. Destroyed tracks drop out of the list.
    TrackAsset* GetOutputTrack(int index) const;
    std::vector<TrackAsset*> GetOutputTracks() const;

    double duration() const override;

private:
    void adoptTrack(TrackAsset* track, std::string name);
    std::vector<Ref<TrackAsset>> tracks_;
};

}  // namespace engine
