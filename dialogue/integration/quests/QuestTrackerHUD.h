#pragma once
// The tracked quests and their entries drawn with the immediate-mode GUI, on the Dialogue
// Manager's object. The lines are rebuilt on the quest log's tracker update (and after a saved
// game is applied and when the dialogue resumes), and drawn in a scaled screen area, the
// top-right quarter column by default. The player's show/hide choice is kept in the preference
// store (1 shown, 0 hidden; shown when nothing is stored).

#include <optional>
#include <string>
#include <vector>

#include "dialogue/quests/QuestLogWindow.h"
#include "dialogue/ui/legacy/ScaledRect.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

class QuestTrackerHUD : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QuestTrackerHUD, engine::MonoBehaviour>& c);

    struct TrackerLine {
        std::string styleName;
        // Made from the style name when the line is first drawn.
        std::optional<engine::GUIStyle> guiStyle;
        std::string text;
    };

    std::string playerPrefsToggleKey;
    ScaledRect rect = DefaultRect();
    engine::Ref<engine::GUISkin> guiSkin;
    std::string activeQuestTitleStyle;
    std::string successQuestTitleStyle;
    std::string failureQuestTitleStyle;
    std::string activeEntryStyle;
    std::string successEntryStyle;
    std::string failureEntryStyle;
    bool showActiveQuests = true;
    bool showCompletedQuests = false;
    bool showCompletedEntries = false;
    // Name: the quest's title; Description: its description.
    QuestHeadingSource questHeadingSource = QuestHeadingSource::Name;

    QuestTrackerHUD();

    void Start() override;
    void OnGUI() override;

    void ShowTracker();
    void HideTracker();
    void ToggleTracker();
    void UpdateTracker();

    bool isVisible() const noexcept { return isVisible_; }
    engine::Rect pixelRect() const noexcept { return pixelRect_; }
    const std::vector<TrackerLine>& lines() const noexcept { return lines_; }

    // Top-right corner, extending left and down; a quarter of the screen wide, all of it high,
    // at least 64 x 32 pixels.
    static ScaledRect DefaultRect();

private:
    engine::IEnumerator UpdateAfterOneFrame();
    void AddEntryLines(const std::string& quest);

    engine::Rect pixelRect_;
    std::vector<TrackerLine> lines_;
    bool isVisible_ = true;
};

}  // namespace dialogue
