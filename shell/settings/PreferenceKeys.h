#pragma once
// The preference store's keys: the one place that names them. Every reader and writer of the
// shell, the level scripts and the effects uses these texts. A key that was never written reads
// as 0 through PlayerPrefs::GetInt (strings are tested with HasKey first).
//
// `Language` is the widget kit's own key, so that its localisation and the language selection
// read and write the same value; `SavedGame` is the dialogue game saver's slot 0, the one saved
// game the menus write and the continue reads.

#include <array>
#include <string_view>

#include "dialogue/integration/IntegrationTexts.h"
#include "engine/widgetkit/Localization.h"

namespace game::PreferenceKeys {

// Graphics and device settings.
inline constexpr std::string_view GraphicsQuality = "GraphicsQuality";  // int 1..5 (a preset), 0: none
inline constexpr std::string_view Shadows = "Shadows";                  // int 1 on, 0 off
inline constexpr std::string_view Antialiasing = "Antialiasing";        // int 1 on, 0 off
inline constexpr std::string_view FrameRate = "FrameRate";              // int 1: 30, 2: 60, 0: left alone
inline constexpr std::string_view PresetLevel = "PresetLevel";          // int 0..4, an effect's tuning step
inline constexpr std::string_view Language = engine::Localization::kLanguageKey;  // string

// Saved state.
inline constexpr std::string_view ItemCounts = "ItemCounts";            // string, JSON object name -> count
inline constexpr std::string_view SavedGame = dialogue::menu_texts::GameSaverDefaultKey;  // string, the save text
inline constexpr std::string_view SecondSavedGame = "SecondSavedGame";  // string, read and never written

// Progress and menu options.
inline constexpr std::string_view GameBegun = "GameBegun";            // int 1 once a new game was begun
inline constexpr std::string_view CurrentChapter = "CurrentChapter";  // int 1, 2, 3, 4, 41, 5, 6; 0: none
inline constexpr std::string_view ProgressFlagA = "ProgressFlagA";    // int 0 or 1
inline constexpr std::string_view ProgressFlagB = "ProgressFlagB";    // int 1 or 2
inline constexpr std::string_view ProgressFlagC = "ProgressFlagC";    // int 0 or 1
inline constexpr std::string_view TripleOption = "TripleOption";      // int 0, 1 or 2
inline constexpr std::string_view DualOption = "DualOption";          // int 1 or 2; 0: not chosen yet
inline constexpr std::string_view SetupDone = "SetupDone";            // int 1 once the first-run set-up ran
inline constexpr std::string_view MenuChoice = "MenuChoice";          // int 1 or 2, written and never read
inline constexpr std::string_view MenuChoiceFlag = "MenuChoiceFlag";  // int 1, written and never read
inline constexpr std::string_view AwardTotal = "AwardTotal";          // int, kept across runs
inline constexpr std::string_view AwardClaimed = "AwardClaimed";      // int 1 once the award was added

// A stored value that cannot be read is kept under its key and this suffix (the first free of
// "<key>.unreadable", "<key>.unreadable-2", ...), as the store keeps an unreadable file aside.
inline constexpr std::string_view UnreadableSuffix = ".unreadable";

enum class KeyType { Int, String };

struct KeyInfo {
    std::string_view name;
    KeyType type;
};

// Every key, for code that walks the layout (the eraser's checks, the tests).
inline constexpr std::array<KeyInfo, 21> All{{
    {GraphicsQuality, KeyType::Int}, {Shadows, KeyType::Int},        {Antialiasing, KeyType::Int},
    {FrameRate, KeyType::Int},       {PresetLevel, KeyType::Int},    {Language, KeyType::String},
    {ItemCounts, KeyType::String},   {SavedGame, KeyType::String},   {SecondSavedGame, KeyType::String},
    {GameBegun, KeyType::Int},       {CurrentChapter, KeyType::Int}, {ProgressFlagA, KeyType::Int},
    {ProgressFlagB, KeyType::Int},   {ProgressFlagC, KeyType::Int},  {TripleOption, KeyType::Int},
    {DualOption, KeyType::Int},      {SetupDone, KeyType::Int},      {MenuChoice, KeyType::Int},
    {MenuChoiceFlag, KeyType::Int},  {AwardTotal, KeyType::Int},     {AwardClaimed, KeyType::Int},
}};

}  // namespace game::PreferenceKeys
