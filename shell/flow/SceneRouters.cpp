/*
 * Chooses what a scene loader does from stored progress, a button or objects found in the scene,
 * where the base class would run a preset's fixed start or call part. Each constructor names the
 * preset whose parts the class picks from by number, and an override of Start or Load replaces the
 * base version altogether. Keys are read when the call comes, then the chosen part runs as a
 * coroutine or a scene is loaded directly.
 */
#include "shell/flow/SceneRouters.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "levels/LevelSteps.h"
#include "shell/rules/RuleNames.h"
#include "shell/rules/SaturatingAdd.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

namespace {

// A number as stored under CurrentChapter and the scene it opens. ContinueChapter knows only the
// chapters listed here, so a new one needs a row.
struct ChapterScene {
    int chapter;
    SceneLabel scene;
};
// Tested in this order; 41 is a chapter of its own between 4 and 5.
constexpr std::array<ChapterScene, 7> kChapters{{{1, SceneLabel::ChapterScene1},
                                                 {2, SceneLabel::ChapterScene2},
                                                 {3, SceneLabel::ChapterScene3},
                                                 {4, SceneLabel::ChapterScene4},
                                                 {41, SceneLabel::ChapterScene41},
                                                 {5, SceneLabel::ChapterScene5},
                                                 {6, SceneLabel::ChapterScene6}}};

}  // namespace

ChapterButtons::ChapterButtons() { Preset = "ContinueButton"; }

void ChapterButtons::Describe(reflection::ClassBuilder<ChapterButtons, SceneLoader>& c) {
    c.method("ContinueChapter", &ChapterButtons::ContinueChapter);
    c.method("NewRun", &ChapterButtons::NewRun);
}

void ChapterButtons::ContinueChapter() {
    // Each test reads the key again; nothing changes it between them, so one load at most.
    for (const ChapterScene& entry : kChapters)
        if (PlayerPrefs::GetInt(keys::CurrentChapter) == entry.chapter) SceneManager::LoadScene(SceneNameOf(entry.scene));
}

// The constructor sets ContinueButton, for which this does nothing; part 0 is started only once
// Preset has been changed to NewOrContinueButtons.
void ChapterButtons::NewRun() {
    if (Preset == "NewOrContinueButtons") StartPart(0);
}

PlayRouter::PlayRouter() { Preset = "PlayRouter"; }

void PlayRouter::Describe(reflection::ClassBuilder<PlayRouter, SceneLoader>&) {}

// Loads directly and runs no part of the preset.
void PlayRouter::Load() {
    const bool begun = PlayerPrefs::GetInt(keys::GameBegun) == 1;
    SceneManager::LoadScene(SceneNameOf(begun ? SceneLabel::BegunScene : SceneLabel::FirstLevelScene));
}

StartupRouter::StartupRouter() { Preset = "StartupRouter"; }

void StartupRouter::Describe(reflection::ClassBuilder<StartupRouter, SceneLoader>&) {}

// The part numbers run against the key: SetupDone 1 takes part 0, the main menu, and any other
// value part 1, the setup.
void StartupRouter::Start() {
    // Read before the wait: a value written during it is not seen.
    StartPart(PlayerPrefs::GetInt(keys::SetupDone) == 1 ? 0 : 1);
}

ChapterFlagRouter::ChapterFlagRouter() { Preset = "ChapterFlagRouter"; }

void ChapterFlagRouter::Describe(reflection::ClassBuilder<ChapterFlagRouter, SceneLoader>&) {}

void ChapterFlagRouter::Load() {
    if (PlayerPrefs::GetInt(keys::ProgressFlagC) == 1) StartPart(1);
    if (PlayerPrefs::GetInt(keys::ProgressFlagC) == 0) StartPart(0);
}

AwardLoader::AwardLoader() { Preset = "AwardLoader"; }

void AwardLoader::Describe(reflection::ClassBuilder<AwardLoader, SceneLoader>& c) {
    c.field("Total", &AwardLoader::Total);
    c.field("Increment", &AwardLoader::Increment);
    c.field("AwardClip", &AwardLoader::AwardClip);
    c.field("AwardSource", &AwardLoader::AwardSource);
}

// Only fills the field; Grant does not add to this copy but reads the key again.
void AwardLoader::Start() { Total = PlayerPrefs::GetInt(keys::AwardTotal); }

void AwardLoader::Load() { StartCoroutine(Grant()); }

// No wait lies between reading AwardClaimed and writing it, so a second Load during the fade finds
// 1 and grants nothing. With 30 stored and an Increment of 20, the first run stores 50; the next
// goes straight to the part.
IEnumerator AwardLoader::Grant() {
    const int claimed = PlayerPrefs::GetInt(keys::AwardClaimed);
    if (claimed != 0 && claimed != 1) co_return;
    if (claimed == 0) {
        // Onto the total stored now: a reset or another award since the start stays counted.
        Total = AddSaturating(PlayerPrefs::GetInt(keys::AwardTotal), Increment);
        // The source is looked up before either key is written: an unset slot raises here and ends
        // the coroutine, with the stored total unchanged and the award still to be claimed.
        AudioSource& source = steps::ComponentOf<AudioSource>(AwardSource, "AwardSource", "AudioSource");
        source.setClip(AwardClip.get());
        steps::Need(AwardSource, "AwardSource").Play();
        PlayerPrefs::SetInt(keys::AwardTotal, Total);
        PlayerPrefs::SetInt(keys::AwardClaimed, 1);
    }
    co_await RunPart(0);
}

FirstRunSetup::FirstRunSetup() { Preset = "FirstRunSetup"; }

void FirstRunSetup::Describe(reflection::ClassBuilder<FirstRunSetup, SceneLoader>& c) {
    c.method("ChooseOne", &FirstRunSetup::ChooseOne);
    c.method("ChooseTwo", &FirstRunSetup::ChooseTwo);
}

void FirstRunSetup::ChooseOne() { StartPart(0); }
void FirstRunSetup::ChooseTwo() { StartPart(1); }

DestroyAndLoad::DestroyAndLoad() { Preset = "DestroyAndLoad"; }

void DestroyAndLoad::Describe(reflection::ClassBuilder<DestroyAndLoad, SceneLoader>&) {}

void DestroyAndLoad::Start() {
    GameObject* player = GameObject::FindGameObjectWithTag(rule_names::PlayerTag);
    GameObject* tagged = GameObject::FindGameObjectWithTag(kDestroyTag);
    // Either missing: the sequence never begins.
    if (!player) steps::Unset("object tagged Player");
    if (!tagged) steps::Unset("object tagged DestroyTag");
    // The preset's steps name objects by number, so the order matters: the player is object 1, the
    // tagged one object 2. Whatever Objects held before is replaced.
    Objects = {Ref<GameObject>(player), Ref<GameObject>(tagged)};
    StartPart(0);
}

}  // namespace game
