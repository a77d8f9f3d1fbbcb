#pragma once
// The demo walkthroughs' immediate-mode kit: the page number with a fade between pages, the
// scene fade from black at start and to black before a load, the GUI dimmed while the cursor
// is locked, the desktop resolution kept in full screen, and the page widgets (header bar with
// arrows, button column, button list, off/on toggle, centred picture, corner panel).
//
// A plain object, driven from the walkthrough's Update and OnGUI. The page fade steps once per
// OnGUI call, so its length depends on how many GUI passes a frame has.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace utilities {

class DemoGuiBase {
public:
    using ButtonCallback = engine::Delegate<void()>;

    DemoGuiBase();
    DemoGuiBase(const DemoGuiBase&) = delete;
    DemoGuiBase& operator=(const DemoGuiBase&) = delete;
    virtual ~DemoGuiBase();

    virtual void Update();
    void OnGUI();
    // Runs when a page fade-out ends, before the page number changes.
    virtual void OnPageChanged();
    void LoadLevel(int buildIndex);

    void DrawHeader(const std::string& title, const std::string& text, engine::Texture* previousArrow,
                    engine::Texture* nextArrow, const ButtonCallback& nextAction = {},
                    const ButtonCallback& previousAction = {}, bool wideBox = false);
    int ButtonColumn(int width, int top, int selected, const std::vector<std::string>& labels, bool centered,
                     bool showArrow, engine::Texture* leftArrow, engine::Texture* rightArrow);
    int ButtonList(int top, int selected, const std::vector<std::string>& labels, engine::Texture* arrow);
    bool ButtonToggle(const std::string& label, bool state, bool showArrow, engine::Texture* arrow, engine::Rect rect);
    void DrawImage(engine::Texture* picture, float xOffset = 0.0f, float yOffset = 0.0f);
    void DrawCornerPanel(engine::Texture* panel, engine::Texture* tab, engine::Texture* hint);

    // The header's label text for a title and page text.
    static std::string HeaderText(const std::string& title, const std::string& text);

    engine::GUIStyle buttonStyle;
    engine::GUIStyle headerTextStyle;
    engine::GUIStyle selectedButtonStyle;
    engine::GUIStyle centeredLabelStyle;
    int currentPage = 1;
    engine::Resolution desktopResolution;
    bool pageFirstFrame = true;
    bool panelExpanded = true;
    bool guiEnabled = true;
    float arrowClickTime = 0.0f;
    float arrowY = -100.0f;
    float arrowHoldUntil = 0.0f;
    int selectedIndex = 0;
    float pageStartTime = 0.0f;
    bool dimWhenCursorLocked = true;
    float fadeStep = 0.03f;
    int targetPage = 0;
    bool stylesReady = false;
    int fadeState = 0;
    engine::Ref<engine::Texture2D> fadeTexture;
    float levelFadeOutTime = 0.5f;
    float startFadeInTime = 0.75f;
    float fadeTimeStamp = 0.0f;
    bool loadingLevel = false;
    float guiAlpha = 0.35f;
    float pageAlpha = 1.0f;
    float panelHintAlpha = 0.0f;

protected:
    static int HalfWidth();
    static int HalfHeight();
    static engine::Color White(float alpha);

private:
    void BuildStyles();
    void DrawScreenFade(float alpha);
};

// What a scene load keeps until its timer fires: the build index and the load itself.
struct SceneLoadClosure {
    int buildIndex = 0;
    void Load() const;
};

}  // namespace utilities
