/*
 * Maps the shell's scene targets to scene names through two constant tables, one keyed by label
 * and one by loader name. Each lookup walks its table from the top, returns the first match, and
 * gives an empty view when there is none. The scene loader's presets take their targets from these
 * lookups, so a renamed scene is changed in one row here.
 */
#pragma once
// The scene names of the game: every load of the shell names its scene through this file. Shared
// targets have a label (SceneLabel); a loader whose target nobody else loads has its own scene,
// listed under the loader's name. The settings screens read the same table.

#include <array>
#include <string_view>

namespace game {

// The numeric values carry no meaning for the lookup, which compares labels instead of indexing by
// them. A new label needs its own row in kSceneLabels, or SceneNameOf returns an empty name for
// it.
enum class SceneLabel {
    MainScene,
    SetupScene,
    NewRunScene,
    FirstLevelScene,
    BegunScene,
    ChapterScene1,
    ChapterScene2,
    ChapterScene3,
    ChapterScene4,
    ChapterScene41,
    ChapterScene5,
    ChapterScene6,
    OptionsScene,
    SceneA,
    SceneB,
    SceneC,
    SceneD,
    SceneE,
    SceneF,
    SceneG,
    SceneH,
    SceneI,
    SceneJ,
    StandardDeviceScene,
};

// Ties a label to its own spelling and to the scene's name; the two texts differ, as with SceneD,
// which stands for the scene "Settings".
struct SceneLabelName {
    SceneLabel label;
    std::string_view labelText;
    std::string_view scene;
};

// The size is fixed at 24: one row too many fails to compile, while one too few compiles and
// leaves a zeroed row, which reads as MainScene with empty texts. Row order matters only for
// duplicates, where the first row wins.
inline constexpr std::array<SceneLabelName, 24> kSceneLabels{{
    {SceneLabel::MainScene, "MainScene", "MainMenu"},
    {SceneLabel::SetupScene, "SetupScene", "FirstRunSetup"},
    {SceneLabel::NewRunScene, "NewRunScene", "NewRun"},
    {SceneLabel::FirstLevelScene, "FirstLevelScene", "LevelOne"},
    {SceneLabel::BegunScene, "BegunScene", "ContinueMenu"},
    {SceneLabel::ChapterScene1, "ChapterScene1", "Chapter1"},
    {SceneLabel::ChapterScene2, "ChapterScene2", "Chapter2"},
    {SceneLabel::ChapterScene3, "ChapterScene3", "Chapter3"},
    {SceneLabel::ChapterScene4, "ChapterScene4", "Chapter4"},
    {SceneLabel::ChapterScene41, "ChapterScene41", "Chapter41"},
    {SceneLabel::ChapterScene5, "ChapterScene5", "Chapter5"},
    {SceneLabel::ChapterScene6, "ChapterScene6", "Chapter6"},
    {SceneLabel::OptionsScene, "OptionsScene", "Options"},
    {SceneLabel::SceneA, "SceneA", "Hall"},
    {SceneLabel::SceneB, "SceneB", "Harbour"},
    {SceneLabel::SceneC, "SceneC", "Archive"},
    {SceneLabel::SceneD, "SceneD", "Settings"},
    {SceneLabel::SceneE, "SceneE", "Station"},
    {SceneLabel::SceneF, "SceneF", "Tunnel"},
    {SceneLabel::SceneG, "SceneG", "Forest"},
    {SceneLabel::SceneH, "SceneH", "Bridge"},
    {SceneLabel::SceneI, "SceneI", "Camp"},
    {SceneLabel::SceneJ, "SceneJ", "Summit"},
    {SceneLabel::StandardDeviceScene, "StandardDeviceScene", "StandardMenu"},
}};

// Usable at compile time. ChapterScene41, for example, passes over the rows before it and gives
// "Chapter41". The view points at a string literal, so callers may keep it.
constexpr std::string_view SceneNameOf(SceneLabel label) {
    for (const SceneLabelName& entry : kSceneLabels)
        if (entry.label == label) return entry.scene;
    // Reached only by a label without a row. The scene loader takes an empty name to mean its
    // SceneName field, so the gap does not show up as an error here.
    return {};
}

// The scene a loader loads that no other place loads: "<loader>Next".
struct OwnScene {
    // The full member name, matched exactly and with regard to case.
    std::string_view loader;
    std::string_view scene;
};

// Loaders that go to a labelled scene are left out on purpose: LoadingScreen1, LoadingScreen6 and
// HideAndCollectLoader9 have no row. Adding a loader means adding a row and raising the count of
// 41.
inline constexpr std::array<OwnScene, 41> kOwnScenes{{
    {"ClickFadeLoader1", "ClickFadeLoader1Next"},
    {"ClickFadeLoader2", "ClickFadeLoader2Next"},
    {"WaitFadeLoader3", "WaitFadeLoader3Next"},
    {"LoadingScreen2", "LoadingScreen2Next"},
    {"LoadingScreen3", "LoadingScreen3Next"},
    {"LoadingScreen4", "LoadingScreen4Next"},
    {"LoadingScreen5", "LoadingScreen5Next"},
    {"LoadingScreen7", "LoadingScreen7Next"},
    {"LoadingScreen8", "LoadingScreen8Next"},
    {"LoadingScreen9", "LoadingScreen9Next"},
    {"LoadingScreen10", "LoadingScreen10Next"},
    {"LoadingScreen11", "LoadingScreen11Next"},
    {"LoadingScreen12", "LoadingScreen12Next"},
    {"IndicatorLoadingScreen1", "IndicatorLoadingScreen1Next"},
    {"IndicatorLoadingScreen2", "IndicatorLoadingScreen2Next"},
    {"IndicatorLoadingScreen3", "IndicatorLoadingScreen3Next"},
    {"IndicatorLoadingScreen4", "IndicatorLoadingScreen4Next"},
    {"IndicatorLoadingScreen5", "IndicatorLoadingScreen5Next"},
    {"IndicatorLoadingScreen6", "IndicatorLoadingScreen6Next"},
    {"IndicatorLoadingScreen7", "IndicatorLoadingScreen7Next"},
    {"IndicatorLoadingScreen8", "IndicatorLoadingScreen8Next"},
    {"IndicatorLoadingScreen9", "IndicatorLoadingScreen9Next"},
    {"IndicatorLoadingScreen10", "IndicatorLoadingScreen10Next"},
    {"IndicatorLoadingScreen11", "IndicatorLoadingScreen11Next"},
    {"DelayedFadeLoader1", "DelayedFadeLoader1Next"},
    {"DelayedFadeLoader2", "DelayedFadeLoader2Next"},
    {"DelayedFadeLoader3", "DelayedFadeLoader3Next"},
    {"HideAndCollectLoader1", "HideAndCollectLoader1Next"},
    {"HideAndCollectLoader2", "HideAndCollectLoader2Next"},
    {"HideAndCollectLoader3", "HideAndCollectLoader3Next"},
    {"HideAndCollectLoader4", "HideAndCollectLoader4Next"},
    {"HideAndCollectLoader5", "HideAndCollectLoader5Next"},
    {"HideAndCollectLoader6", "HideAndCollectLoader6Next"},
    {"HideAndCollectLoader7", "HideAndCollectLoader7Next"},
    {"HideAndCollectLoader8", "HideAndCollectLoader8Next"},
    {"HideAndCollectLoader10", "HideAndCollectLoader10Next"},
    {"HideAndCollectLoader11", "HideAndCollectLoader11Next"},
    {"HideAndCollectLoader12", "HideAndCollectLoader12Next"},
    {"DestroyAndLoad", "DestroyAndLoadNext"},
    {"SlideSequence1", "SlideSequence1Next"},
    {"StorySlideshow", "StorySlideshowNext"},
}};

// Looks up by name, so "LoadingScreen2" gives "LoadingScreen2Next", whereas "LoadingScreen1" gives
// an empty view because its target is a label.
constexpr std::string_view OwnSceneOf(std::string_view loader) {
    for (const OwnScene& entry : kOwnScenes)
        if (entry.loader == loader) return entry.scene;
    return {};
}

}  // namespace game
