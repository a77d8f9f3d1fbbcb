#pragma once
// Plays a playable asset (a timeline, most often) on its object. Play builds the asset's graph
// (one mixer per output track, each clip's playable on the mixer input of its index) and the
// director then advances with the loop's time, after Update: each frame it sets every clip's
// weight (eased at the clip's ends) and local time, raises OnBehaviourPlay and OnBehaviourPause
// as clips become active and inactive, then PrepareFrame and ProcessFrame, the latter with the
// object the track is bound to. A director played during a frame starts counting at the next.
// At the end of the asset the wrap mode holds the last frame, loops, or stops. A disabled director
// holds where it is. The clips' timing is read when the graph is built (Play or Evaluate without a
// graph); edits to a timeline being played take effect after Stop.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Delegate.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/FrameData.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/PlayableGraph.h"

namespace engine {

namespace detail {
struct DirectorRun;
}

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

class PlayableDirector final : public Behaviour, public IExposedPropertyTable {
public:
    PlayableDirector();
    PlayableDirector(const PlayableDirector& other);  // settings and bindings; not the graph
    ~PlayableDirector() override;

    PlayableAsset* playableAsset() const noexcept { return asset_.get(); }
    // A different asset stops what was playing.
    void setPlayableAsset(PlayableAsset* value);
    // Seconds into the asset. Set while playing, the next frame plays on from there.
    double time() const noexcept { return time_; }
    void setTime(double value);
    // The asset's length (0 without an asset).
    double duration() const;
    PlayState state() const noexcept { return state_; }
    DirectorWrapMode extrapolationMode() const noexcept { return wrapMode_; }
    void setExtrapolationMode(DirectorWrapMode value) noexcept { wrapMode_ = value; }
    DirectorUpdateMode timeUpdateMode() const noexcept { return updateMode_; }
    void setTimeUpdateMode(DirectorUpdateMode value) noexcept { updateMode_ = value; }
    // The graph being played or evaluated; invalid when there is none.
    PlayableGraph playableGraph() const;

    // From the current time (continues a paused play); nothing without an asset or while playing.
    void Play();
    // Holds the time and the graph; playing playables get OnBehaviourPause.
    void Pause();
    // Continues a paused play.
    void Resume();
    // Ends the play: OnBehaviourPause, OnGraphStop, the graph destroyed, the time back to 0.
    void Stop();
    // Applies the frame at the current time without playing (builds the graph if needed).
    void Evaluate();

    // The object a track (or any asset key) plays on; a null value unbinds.
    void SetGenericBinding(Object* key, Object* value);
    Object* GetGenericBinding(Object* key) const;
    void ClearGenericBinding(Object* key);

    // The director's table of exposed references.
    void SetReferenceValue(std::string_view id, Object* value) override;
    Object* GetReferenceValue(std::string_view id, bool& idValid) const override;
    void ClearReferenceValue(std::string_view id) override;

    Delegate<void(PlayableDirector*)> played;
    Delegate<void(PlayableDirector*)> paused;
    Delegate<void(PlayableDirector*)> stopped;

    // Internal: one frame of the loop.
    void Advance(float deltaTime);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroying() override;

private:
    bool build();
    // Ends the graph without the stopped event; true when there was one.
    bool teardown();
    void evaluateAt(double time, FrameData frame);
    void raise(const Delegate<void(PlayableDirector*)>& event);

    Ref<PlayableAsset> asset_;
    double time_ = 0.0;
    PlayState state_ = PlayState::Paused;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
    DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
    bool holdNextStep_ = false;
    bool seeked_ = false;
    std::unique_ptr<detail::DirectorRun> run_;
    std::vector<std::pair<Ref<Object>, Ref<Object>>> bindings_;
    std::vector<std::pair<std::string, Ref<Object>>> references_;
};

}  // namespace engine
