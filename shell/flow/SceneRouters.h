#pragma once
// The loaders that decide: the chapter dispatch, the routers on stored progress, the once-only
// award, the first-run setup, the tagged destroy before a load. Each runs parts of its preset.

#include "engine/audio/AudioSource.h"
#include "shell/flow/SceneLoader.h"

namespace game {

// ContinueButton and NewOrContinueButtons: CurrentChapter 1-6 or 41 loads that chapter, any
// other value nothing; NewRun loads the new-run scene.
class ChapterButtons : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<ChapterButtons, SceneLoader>& c);
    ChapterButtons();
    void ContinueChapter();
    void NewRun();
};

// GameBegun 1: the begun scene; any other value: the first level.
class PlayRouter : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayRouter, SceneLoader>& c);
    PlayRouter();
    void Load() override;
};

// Reads SetupDone at start, before its wait: 1 the main menu, anything else the setup.
class StartupRouter : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<StartupRouter, SceneLoader>& c);
    StartupRouter();
    void Start() override;
};

// ProgressFlagC 1 starts the darkened load of one scene, 0 of the other; other values nothing.
class ChapterFlagRouter : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<ChapterFlagRouter, SceneLoader>& c);
    ChapterFlagRouter();
    void Load() override;
};

// Grants Increment once per preference store, added to the total stored at the grant (it stops at
// the int range), then fades and loads; a second visit only fades and loads; an AwardClaimed
// other than 0 or 1 does nothing.
class AwardLoader : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<AwardLoader, SceneLoader>& c);
    AwardLoader();

    // Overwritten at start with the stored total, and at the grant with the new one.
    int Total = 0;
    int Increment = 0;
    engine::Ref<engine::AudioClip> AwardClip;
    engine::Ref<engine::AudioSource> AwardSource;

    void Start() override;
    void Load() override;

private:
    engine::IEnumerator Grant();
};

// Object 1 and Clip1, object 2 and Clip2, object 3 are Objects[0..2] and Clips[0..1]. FrameRate
// is written at once, the rest after the 16-second wait.
class FirstRunSetup : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<FirstRunSetup, SceneLoader>& c);
    FirstRunSetup();
    void ChooseOne();
    void ChooseTwo();
};

// Finds the player and the object tagged DestroyTag at start, darkens, destroys both, loads.
// Without either nothing begins.
class DestroyAndLoad : public SceneLoader {
public:
    static constexpr std::string_view kDestroyTag = "DestroyTag";
    static void Describe(engine::reflection::ClassBuilder<DestroyAndLoad, SceneLoader>& c);
    DestroyAndLoad();
    void Start() override;
};

}  // namespace game
