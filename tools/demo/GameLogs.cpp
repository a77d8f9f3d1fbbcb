/*
 * Components that watch the running game and write a line to the demo's log when something
 * changes. Nearly all work alike: they keep the state last seen, compare it with the present one
 * each frame, and report only the difference, so a lasting state gives one line and not one per
 * frame. Where a starting value is taken in Start, what was already so is not reported as news.
 * GameLog does more than watch: it also writes the preferences store to its file after a save or a
 * changed tally. Others answer engine callbacks such as triggers, enabling and destruction.
 */
#include "tools/demo/GameLogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/damage/fp_PlayerDamageHandler.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "levels/doors/Doors.h"
#include "effects/lightning/LightningBolt.h"
#include "effects/lightning/ThunderSky.h"
#include "shell/flow/FadeScreen.h"
#include "shell/rules/InventoryTally.h"
#include "shell/rules/TemperatureController.h"
#include "shell/rules/TemperatureZones.h"
#include "shell/settings/PreferenceKeys.h"
#include "tools/demo/DemoLog.h"

namespace demo {

namespace {

// The values go to snprintf as they are, so each must match its pattern and strings need c_str().
// Text beyond 255 characters is cut off.
std::string Format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// Searches upwards from the collider, so one on any child of the player's object counts as the
// player.
bool IsPlayer(engine::Collider* other) {
    return other && other->GetComponentInParent<fp::fp_FirstPersonEventHandler>() != nullptr;
}

}  // namespace

// ---- GameLog ----

void GameLog::Describe(engine::reflection::ClassBuilder<GameLog, engine::MonoBehaviour>& c) {
    c.method("OnCountChanged", &GameLog::OnCountChanged);
}

// Takes the stored tally and the number of sounds played so far as starting points, so neither is
// reported or written again.
void GameLog::Start() {
    game::InventoryTally::AddCountChangedHandler(
        game::InventoryTally::CountChangedHandler::Method(this, &GameLog::OnCountChanged));
    tallyText_ = engine::PlayerPrefs::GetString(game::PreferenceKeys::ItemCounts);
    // The menus announce each save they make; the same text saved twice is still a save.
    sink_ = engine::Debug::AddSink([self = engine::Ref<GameLog>(this)](const engine::LogEntry& e) {
        GameLog* me = self.get();
        if (!me || e.type != engine::LogType::Log) return;
        if (e.message.starts_with(dialogue::menu_texts::kSaveLogPrefix)) me->savePending_ = true;
        if (e.message.starts_with(dialogue::menu_texts::kSaveFailedLogPrefix))
            me->failurePending_ = e.message.substr(dialogue::menu_texts::kSaveFailedLogPrefix.size());
    });
    audioSeen_ = engine::AudioLog::count();
}

// Covers a component that goes away without OnDestroy having run; after OnDestroy the id is -1 and
// nothing is removed twice.
GameLog::~GameLog() {
    if (sink_ >= 0) engine::Debug::RemoveSink(sink_);
}

void GameLog::OnDestroy() {
    if (sink_ >= 0) engine::Debug::RemoveSink(sink_);
    sink_ = -1;
    // Built from the same object and method as in Start, which is what identifies the handler to
    // remove.
    game::InventoryTally::RemoveCountChangedHandler(
        game::InventoryTally::CountChangedHandler::Method(this, &GameLog::OnCountChanged));
}

void GameLog::OnCountChanged(game::TallyItem* item, int count) {
    if (log && item) log->Event(Format("tally: %s %d", item->name().c_str(), count));
}

// Searches for the sky only when the active scene's name changes, not every frame. Uses `log`
// without a test, so LateUpdate must check it first.
void GameLog::WatchTheSky() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    if (scene != skyScene_) {
        skyScene_ = scene;
        sky_ = engine::Object::FindObjectOfType<effects::ThunderSkyScript>();
        striking_ = false;
    }
    auto* sky = dynamic_cast<effects::ThunderSkyScript*>(sky_.get());
    const bool striking = sky && sky->strikeInProgress();
    // Counts the moment a strike begins: one that lasts 40 frames is still one line and one
    // strike.
    if (striking && !striking_) {
        ++strikes_;
        log->Event("lightning strikes");
    }
    striking_ = striking;
}

// Relies on the strike state WatchTheSky stored last. It is true only when the skybox is bright
// enough and some bolt at its peak has its starting point well inside the frame with nothing in
// the way.
bool GameLog::strikeInFullView() const {
    auto* sky = dynamic_cast<effects::ThunderSkyScript*>(sky_.get());
    engine::Camera* eye = sky ? sky->Camera.get() : nullptr;
    if (!striking_ || !sky || !sky->BoltScript || !eye) return false;
    engine::Material* skybox = engine::RenderSettings::skybox();
    if (!skybox || skybox->GetFloat(effects::ThunderTexts::ExposureProperty) < 0.6f) return false;
    const engine::Vector3 from = eye->transform()->position();
    // The trunk's top in the frame, and nothing of the level between it and the eye.
    const auto seen = [&](engine::Vector3 point) {
        // A point behind the camera has a z of zero or less and is refused; the limits of 0.1 and
        // 0.9 keep a tenth of the frame clear on every side.
        const engine::Vector3 v = eye->WorldToViewportPoint(point);
        if (v.z <= 0.0f || v.x < 0.1f || v.x > 0.9f || v.y < 0.1f || v.y > 0.9f) return false;
        return !engine::Physics::Raycast(from, (point - from).normalized(), 500.0f);
    };
    for (const effects::LightningBolt* bolt : sky->BoltScript->activeBolts())
        for (const effects::LightningBoltSegmentGroup* group : bolt->groups) {
            // Each group runs on its own clock, which starts after its delay: at 0.35 into the
            // bolt with a delay of 0.1, t is 0.25, which counts for a peak from 0.2 to 0.4. The
            // count of segments is tested before the first one is read.
            const float t = bolt->elapsedTime - group->Delay;
            if (group->LineWidth > 0.0f && group->SegmentCount() > 0 && t >= group->PeakStart && t <= group->PeakEnd &&
                seen(group->Segments[static_cast<std::size_t>(group->StartIndex)].Start))
                return true;
        }
    return false;
}

void GameLog::LateUpdate() {
    if (!log) return;
    WatchTheSky();
    const float alpha = game::FadeScreen::Alpha;
    // The first fade starts before the menu's scene is the active one: its line waits for it.
    if (alpha != lastAlpha_ && !engine::SceneManager::GetActiveScene().name().empty()) {
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        if (alpha >= 1.0f) log->Event("fade: \"" + scene + "\" is black");
        else if (alpha <= 0.0f && lastAlpha_ > 0.0f) log->Event("fade: \"" + scene + "\" is clear");
        // Updated on every change of alpha, also for values in between that give no line, so "is
        // clear" follows only a fade that was really above zero.
        lastAlpha_ = alpha;
    }
    const auto& played = engine::AudioLog::entries();
    // The minimum covers a list that has become shorter: with 12 seen and only 3 entries left, the
    // loop starts at 3 and reports nothing. Sounds from sources not among the narrators are passed
    // over but still count as seen.
    for (int i = std::min(audioSeen_, static_cast<int>(played.size())); i < static_cast<int>(played.size()); ++i) {
        const engine::AudioPlayRecord& r = played[static_cast<std::size_t>(i)];
        if (std::find(narrators.begin(), narrators.end(), r.sourceName) != narrators.end())
            log->Event("sound \"" + r.clipName + "\" from " + r.sourceName);
    }
    audioSeen_ = static_cast<int>(played.size());
    // A save the menus made, and the tally a level exit stored, reach the store's file in the
    // frame they were made: the store keeps them in memory only.
    if (!failurePending_.empty()) {
        // The store has named its file and why; once is enough.
        saveFailure_ = std::move(failurePending_);
        failurePending_.clear();
        // Also keeps the general message about an unwritable file below from repeating this
        // failure.
        writeFailed_ = true;
        log->Event("the game was not saved: " + saveFailure_);
    }
    const std::string tally = engine::PlayerPrefs::GetString(game::PreferenceKeys::ItemCounts);
    const bool saved = savePending_;
    // Two things ask for a write: a save the menus announced, or a tally text that differs from
    // the last one handled.
    if (!saved && tally == tallyText_) return;
    // Both are settled before the write is tried, so a failed write is not repeated every frame
    // but waits for the next save or change.
    savePending_ = false;
    tallyText_ = tally;
    // With a refusal set, the store's file is not written at all; only a save the player asked for
    // gets a line, a changed tally passes silently.
    if (!refusal.empty()) {
        if (saved) log->Event("the game was not saved: " + refusal);
    } else if (engine::PlayerPrefs::Save()) {
        // A write caused by the tally alone reaches the file without a line and is not counted as
        // a save.
        if (saved) {
            ++saves_;
            log->Event("game saved: slot 0 in " + engine::PlayerPrefs::filePath().string());
        }
    } else if (!writeFailed_) {
        writeFailed_ = true;
        log->Event("the store's file " + engine::PlayerPrefs::filePath().string() + " could not be written");
    }
}

// ---- TemperatureLog ----

void TemperatureLog::Describe(engine::reflection::ClassBuilder<TemperatureLog, engine::MonoBehaviour>&) {}

// The starting values keep the first frame from reporting a zone, a jump in temperature or a hit
// that did not happen.
void TemperatureLog::Start() {
    body_ = GetComponent<game::TemperatureController>();
    zone_ = ZoneText();
    if (body_) last_ = body_->Temperature;
    lastHealth_ = health();
}

// Gives 0 when the object has no damage handler.
float TemperatureLog::health() const {
    auto* h = GetComponent<fp::fp_PlayerDamageHandler>();
    return h ? h->CurrentHealth : 0.0f;
}

// Compares exactly, which works because the keys are copied from the zones' own temperatures; ask
// with the same value. A temperature never met gives 0.
int TemperatureLog::FramesAt(float zoneTemperature) const {
    for (const auto& [t, n] : framesAt_)
        if (t == zoneTemperature) return n;
    return 0;
}

// Of several zones around the player, names the one deepest in the object hierarchy: with depths 1
// and 3 it is the one at 3, and on a tie the earlier in the list stays.
std::string TemperatureLog::ZoneText() const {
    if (!body_ || body_->Zones.empty()) return "in no temperature zone";
    const game::TemperatureZone* deepest = body_->Zones.front().get();
    for (const auto& z : body_->Zones)
        if (z && game::TemperatureController::HierarchyDepth(z->transform()) >
                     game::TemperatureController::HierarchyDepth(deepest->transform()))
            deepest = z.get();
    return Format("in the zone \"%s\" (%.1f)", deepest->gameObject()->name().c_str(),
                  static_cast<double>(deepest->Temperature));
}

void TemperatureLog::LateUpdate() {
    if (!body_ || !log) return;
    const float t = body_->Temperature;
    const std::string zone = ZoneText();
    // Comparing the texts catches a different zone and also a zone whose own temperature changed
    // by enough to alter its one decimal.
    if (zone != zone_) {
        zone_ = zone;
        log->Event(Format("the player is %s: temperature %.1f, health %.2f", zone.c_str(), static_cast<double>(t),
                          static_cast<double>(health())));
    }
    if (!body_->Zones.empty()) {
        // Counts frames by the temperature of the list's first zone; FramesAt reads these counts.
        const float at = body_->Zones.front()->Temperature;
        auto it = std::find_if(framesAt_.begin(), framesAt_.end(), [&](const auto& e) { return e.first == at; });
        if (it == framesAt_.end()) framesAt_.emplace_back(at, 1);
        else ++it->second;
    }
    const float now = health();
    // The health the last level left reaches this level's player in its first frame (the
    // load-level synchronisation): a fall then is that, not a hit.
    if (frames_ >= kArrivalFrames && lastHealth_ - now > 0.5f)
        log->Event(Format("the player is hit: health %.2f -> %.2f", static_cast<double>(lastHealth_), static_cast<double>(now)));
    // Stored every frame, so a hit means more than 0.5 lost between two frames; a slow loss of 0.1
    // a frame never adds up to one.
    lastHealth_ = now;
    // Only a rise of more than 1.0 within one frame counts, so gradual warming stays silent.
    if (t - last_ > 1.0f)
        log->Event(Format("warmth: temperature %.1f -> %.1f", static_cast<double>(last_), static_cast<double>(t)));
    // True only when the two frames lie on different sides of 30, with 30.0 itself counted as
    // above: 30.1 to 29.9 logs "below", 29.9 to 30.0 "back above". The old value must not be
    // overwritten before this test.
    if ((last_ >= 30.0f) != (t >= 30.0f))
        log->Event(Format("temperature %s 30: %.2f, health %.2f", t < 30.0f ? "below" : "back above",
                          static_cast<double>(t), static_cast<double>(health())));
    last_ = t;
    // This counter gives a status line every 300 frames and also drives the arrival check above.
    if (++frames_ % 300 == 0)
        log->Event(Format("temperature %.1f, health %.2f, frost %.2f", static_cast<double>(t),
                          static_cast<double>(health()),
                          static_cast<double>(body_->ScreenEffect ? body_->ScreenEffect->Intensity : 0.0f)));
}

// ---- DoorLog ----

void DoorLog::Describe(engine::reflection::ClassBuilder<DoorLog, engine::MonoBehaviour>&) {}

// Reports the start of a door's animation, not its end; any clip other than the opening one counts
// as closing.
void DoorLog::LateUpdate() {
    if (!door || !log || !door->door) return;
    auto* animation = door->door->GetComponent<engine::Animation>();
    const bool playing = animation && animation->isPlaying();
    if (playing && !playing_) {
        const bool opening = animation->clip() == door->openAnimation.get();
        if (opening) ++openings_;
        log->Event("door \"" + doorName + (opening ? "\" opens" : "\" closes"));
    }
    playing_ = playing;
    if (flicker && flicker->flickerEndObject) {
        const bool shown = flicker->flickerEndObject->activeSelf();
        // One flicker is counted each time the end object goes from active to inactive.
        if (flickerShown_ && !shown) {
            ++flickers_;
            log->Event("door \"" + doorName + "\" flickered");
        }
        flickerShown_ = shown;
    }
}

// ---- EntryLog ----

void EntryLog::Describe(engine::reflection::ClassBuilder<EntryLog, engine::MonoBehaviour>&) {}

// Other bodies passing through the trigger are ignored; `place` finishes the sentence here and in
// the exit line.
void EntryLog::OnTriggerEnter(engine::Collider* other) {
    if (log && IsPlayer(other)) log->Event("the player enters " + place);
}

void EntryLog::OnTriggerExit(engine::Collider* other) {
    if (log && IsPlayer(other)) log->Event("the player leaves " + place);
}

// ---- ShownLog ----

void ShownLog::Describe(engine::reflection::ClassBuilder<ShownLog, engine::MonoBehaviour>&) {}

// Runs each time the object is enabled and notes how dark the fade is then, 1.00 being full black.
// `log` must be set before the object is enabled, or the line is lost.
void ShownLog::OnEnable() {
    char line[160];
    std::snprintf(line, sizeof line, "\"%s\" shows at %.2f of black", gameObject()->name().c_str(),
                  static_cast<double>(game::FadeScreen::Alpha));
    if (log) log->Event(line);
}

// ---- StepLog ----

void StepLog::Describe(engine::reflection::ClassBuilder<StepLog, engine::MonoBehaviour>&) {}

// Objects start from their present state, so only later changes are logged. Actors start from
// null, so a clip already playing is reported in the first LateUpdate.
void StepLog::Start() {
    shown_.clear();
    for (const auto& object : watched) shown_.push_back(object && object->activeSelf());
    playing_.assign(actors.size(), nullptr);
}

void StepLog::LateUpdate() {
    if (!log) return;
    // The second bound leaves out objects added to the list after Start, which have no stored
    // state.
    for (std::size_t i = 0; i < watched.size() && i < shown_.size(); ++i) {
        engine::GameObject* object = watched[i].get();
        const bool shown = object && object->activeSelf();
        if (!object || shown == shown_[i]) continue;
        shown_[i] = shown;
        log->Event(Format("%s: \"%s\" %s", label.c_str(), object->name().c_str(), shown ? "shows" : "hides"));
    }
    for (std::size_t i = 0; i < actors.size() && i < playing_.size(); ++i) {
        engine::GameObject* actor = actors[i].get();
        auto* animation = actor ? actor->GetComponent<engine::Animation>() : nullptr;
        // The clip's address stands for what is playing and null for nothing, so a looping clip is
        // logged once, while another clip, or the same one after a pause, is logged again.
        const void* playing = animation && animation->isPlaying() ? animation->clip() : nullptr;
        if (playing && playing != playing_[i])
            log->Event(Format("%s: \"%s\" plays \"%s\"", label.c_str(), actor->name().c_str(),
                              animation->clip()->name().c_str()));
        playing_[i] = playing;
    }
}

// ---- RemovalLog ----

void DenLog::Describe(engine::reflection::ClassBuilder<DenLog, engine::MonoBehaviour>&) {}

// Height is left out of the distance: with the den at (10, 0, 5), a creature at (10.3, 4, 5.4) is
// 0.5 away and still inside. The flag makes this a single line for the component's life.
void DenLog::Update() {
    const engine::Vector3 at = transform()->position();
    if (left_ || engine::Vector2(at.x - den.x, at.z - den.z).magnitude() < 1.0f) return;
    left_ = true;
    if (log) log->Event("the creature leaves its den");
}

void RemovalLog::Describe(engine::reflection::ClassBuilder<RemovalLog, engine::MonoBehaviour>&) {}

void RemovalLog::OnDestroy() {
    if (log) log->Event("\"" + gameObject()->name() + "\" is removed");
}

// ---- CounterLog ----

void CounterLog::Describe(engine::reflection::ClassBuilder<CounterLog, engine::MonoBehaviour>&) {}

// The counter belongs to someone else and is read through a pointer, so it must outlive this
// component.
void CounterLog::Start() {
    if (counter) last_ = *counter;
}

// Looks once a frame, so several steps between two looks give one line with the final value: 2 to
// 5 logs only 5. A falling value is logged as well.
void CounterLog::Update() {
    if (!counter || *counter == last_) return;
    last_ = *counter;
    if (log) log->Event(label + " " + std::to_string(last_));
}

}  // namespace demo
