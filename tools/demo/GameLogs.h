#pragma once
// The game's watchers for the event log: each writes a line at the frame its event happens, so
// the log reads the game as a player would see it and two runs print the same lines.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Animation;
class Collider;
class GameObject;
}  // namespace engine

namespace game {
struct DoorParts;
class FlickerDoor;
class InventoryTally;
class TallyItem;
class TemperatureController;
}  // namespace game

namespace demo {

class DemoLog;

// On the kept objects: the shell's fader going black and clearing, the tally's counts, the
// sounds of the narrated sources, and the menus' saves and the stored tally reaching the store's
// file. Enabled once the saved game was checked, as it reads the store.
class GameLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<GameLog, engine::MonoBehaviour>& c);
    ~GameLog() override;
    DemoLog* log = nullptr;
    // Sounds played by objects of these names are logged with their clips.
    std::vector<std::string> narrators;
    // Why no save may be written over the store's file, or "".
    std::string refusal;
    int saves() const noexcept { return saves_; }
    // Why the menus' last save failed, or "".
    const std::string& saveFailure() const noexcept { return saveFailure_; }

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnCountChanged(game::TallyItem* item, int count);

private:
    void WatchTheSky();
    float lastAlpha_ = -1.0f;
    std::string skyScene_;
    engine::Ref<engine::MonoBehaviour> sky_;
    bool striking_ = false;
    int strikes_ = 0;

public:
    // Lightning strikes seen since the start, and whether one is on now.
    int strikes() const noexcept { return strikes_; }
    bool striking() const noexcept { return striking_; }
    // A strike's bolt at its full brightness with a trunk to see, under a sky brightened by it.
    bool strikeInFullView() const;

private:
    int audioSeen_ = 0;
    std::string tallyText_;
    int sink_ = -1;
    bool savePending_ = false;
    int saves_ = 0;
    std::string failurePending_;
    std::string saveFailure_;
    bool writeFailed_ = false;  // a failed write of the store was reported
};

// On the player: where the cold stands (zone changes, every 5 s, crossing 30 degrees, warmth
// added at once) with the health and the frost it brings.
class TemperatureLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TemperatureLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    // Frames spent with the deepest zone at this temperature.
    int FramesAt(float zoneTemperature) const;
    float health() const;

    void Start() override;
    void LateUpdate() override;

private:
    std::string ZoneText() const;
    static constexpr int kArrivalFrames = 2;
    engine::Ref<game::TemperatureController> body_;
    std::string zone_;
    float last_ = 0.0f;
    float lastHealth_ = 0.0f;
    int frames_ = 0;
    std::vector<std::pair<float, int>> framesAt_;
};

// On a door's operated object: the door starting to open or close, and a flicker door's
// flicker coming to its end.
class DoorLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DoorLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    std::string doorName;
    game::DoorParts* door = nullptr;  // the door component on this object
    game::FlickerDoor* flicker = nullptr;
    int openings() const noexcept { return openings_; }
    int flickers() const noexcept { return flickers_; }

    void LateUpdate() override;

private:
    bool playing_ = false;
    bool flickerShown_ = true;
    int openings_ = 0;
    int flickers_ = 0;
};

// On a trigger volume: the player walking in and out.
class EntryLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EntryLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    std::string place;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

// On an object a script shows: logs its showing with the screen's darkness at that moment.
// Added while the object is hidden, so only a script's showing logs.
class ShownLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShownLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    void OnEnable() override;
};

// Logs a scripted scene's steps as they happen: `<label>: "<object>" shows|hides` for the watched
// objects, `<label>: "<actor>" plays "<clip>"` for the actors' legacy animations.
class StepLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StepLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    std::string label;
    std::vector<engine::Ref<engine::GameObject>> watched;
    std::vector<engine::Ref<engine::GameObject>> actors;
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<bool> shown_;
    std::vector<const void*> playing_;  // the clip each actor plays, or null
};

// On a creature: "the creature leaves its den" once it first stands a metre from it.
class DenLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DenLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    engine::Vector3 den;
    void Update() override;

private:
    bool left_ = false;
};

// Logs its object's removal: "\"<name>\" is removed".
class RemovalLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RemovalLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    void OnDestroy() override;
};

// Logs a class-wide count each time it changes: "<label> <value>".
class CounterLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CounterLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    const int* counter = nullptr;
    std::string label;
    void Start() override;
    void Update() override;

private:
    int last_ = 0;
};

}  // namespace demo
