// The Timeline's assets: playable assets, timelines, tracks and clips.

#include <algorithm>
#include <cmath>

#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TrackAsset.h"

namespace engine {

Playable PlayableAsset::CreatePlayable(PlayableGraph graph, GameObject*) { return Playable::Create(graph); }

// Both ends count as inside: at exactly end() the ease-out, if set, is sampled at 1.
float TimelineClip::WeightAt(double time) const {
    if (time < start || time > end()) return 0.0f;
    const double local = time - start;
    float weight = 1.0f;
    // Each curve takes a 0 to 1 fraction, and checking for a positive length first avoids dividing
    // by zero.
    if (easeInDuration > 0.0 && local < easeInDuration)
        weight = mixInCurve.Evaluate(static_cast<float>(local / easeInDuration));
    // The fade-out fraction grows as the time left shrinks. With start 2, duration 4 and
    // easeOutDuration 2, time 5 leaves 1, so mixOutCurve is read at 0.5. Where the two eases
    // overlap, their weights multiply.
    const double left = end() - time;
    if (easeOutDuration > 0.0 && left < easeOutDuration)
        weight *= mixOutCurve.Evaluate(static_cast<float>(1.0 - left / easeOutDuration));
    // Curves can be replaced and may overshoot, so the result is held to 0..1.
    return std::clamp(weight, 0.0f, 1.0f);
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph graph, GameObject*, int inputCount) {
    return Playable::Create(graph, inputCount);
}

TimelineClip* TrackAsset::CreateClip(PlayableAsset* clipAsset) {
    if (!clipAsset) return nullptr;
    auto clip = std::make_unique<TimelineClip>();
    clip->asset = Ref<PlayableAsset>(clipAsset);
    clip->parentTrack_ = Ref<TrackAsset>(this);
    clip->displayName = clipAsset->name();
    // Read before the new clip joins clips_, so end() covers the earlier clips alone: with clips
    // ending at 3 and 7, the new one starts at 7.
    clip->start = clips_.empty() ? 0.0 : end();
    const double length = clipAsset->duration();
    // An infinite, NaN or non-positive length leaves the clip's default duration in place.
    if (std::isfinite(length) && length > 0.0) clip->duration = length;
    clips_.push_back(std::move(clip));
    // The clip lives on the heap, so this pointer survives growth of clips_ until the clip is
    // deleted.
    return clips_.back().get();
}

bool TrackAsset::DeleteClip(TimelineClip* clip) {
    const auto it = std::find_if(clips_.begin(), clips_.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it == clips_.end()) return false;
    // Erasing destroys the clip, so pointers handed out by CreateClip or GetClips dangle
    // afterwards.
    clips_.erase(it);
    return true;
}

std::vector<TimelineClip*> TrackAsset::GetClips() const {
    std::vector<TimelineClip*> out;
    for (const auto& clip : clips_) out.push_back(clip.get());
    return out;
}

double TrackAsset::start() const {
    if (clips_.empty()) return 0.0;
    // Seeded from a real clip rather than 0, so a track whose first clip begins at 4 reports 4.
    double first = clips_.front()->start;
    for (const auto& clip : clips_) first = std::min(first, clip->start);
    return first;
}

double TrackAsset::end() const {
    // Starting from 0 means the end is never negative, even if every clip lies before time 0.
    double last = 0.0;
    for (const auto& clip : clips_) last = std::max(last, clip->end());
    return last;
}

void TimelineAsset::adoptTrack(TrackAsset* track, std::string name) {
    track->setName(std::move(name));
    track->timeline_ = Ref<TimelineAsset>(this);
    tracks_.emplace_back(track);
}

bool TimelineAsset::DeleteTrack(TrackAsset* track) {
    const auto it = std::find_if(tracks_.begin(), tracks_.end(), [track](const auto& t) { return t.get() == track; });
    // A destroyed track's Ref yields null and would match a null argument, hence the check on
    // track as well.
    if (!track || it == tracks_.end()) return false;
    tracks_.erase(it);
    track->timeline_.reset();
    return true;
}

std::vector<TrackAsset*> TimelineAsset::GetOutputTracks() const {
    std::vector<TrackAsset*> out;
    for (const auto& track : tracks_)
        if (track) out.push_back(track.get());
    return out;
}

int TimelineAsset::outputTrackCount() const { return static_cast<int>(GetOutputTracks().size()); }

// Indices count living tracks, so they shift down when an earlier track is destroyed.
TrackAsset* TimelineAsset::GetOutputTrack(int index) const {
    const auto tracks = GetOutputTracks();
    if (index < 0 || static_cast<std::size_t>(index) >= tracks.size()) return nullptr;
    return tracks[static_cast<std::size_t>(index)];
}

double TimelineAsset::duration() const {
    double last = 0.0;
    for (TrackAsset* track : GetOutputTracks()) last = std::max(last, track->end());
    return last;
}

}  // namespace engine
