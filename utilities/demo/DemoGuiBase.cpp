/*
 * Each OnGUI call first moves the page fade one step and works out two opacities, guiAlpha for the
 * whole GUI and pageAlpha for the current page, which the widgets then multiply into their
 * colours. The widgets belong after OnGUI in a pass, because the styles and both opacities are
 * made there. An arrow click in DrawHeader only records targetPage and starts a fade-out; OnGUI
 * changes currentPage once the page is invisible. LoadLevel uses the same page fade, and sets a
 * time stamp from which OnGUI draws the black screen fade. With guiEnabled off, the widgets draw
 * nothing and the page fade stands still, while the screen fade runs on.
 */
#include "utilities/demo/DemoGuiBase.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/time/fp_Timer.h"
#include "framework/utility/fp_Utility.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Color;
using engine::GUI;
using engine::Rect;
using engine::Time;

// The resolution in force at construction is the one Update later restores in full screen, so the
// object must be created before anything changes the mode.
DemoGuiBase::DemoGuiBase()
    : desktopResolution(engine::Screen::currentResolution()),
      pageStartTime(Time::time()),
      fadeTexture(engine::Texture2D::Create(1, 1, engine::TextureFormat::RGB24, false)) {}

// The fade texture is the kit's own; a scene load must not leave one behind per walkthrough.
DemoGuiBase::~DemoGuiBase() {
    if (engine::Texture2D* texture = fadeTexture.get()) engine::Object::Destroy(texture);
}

int DemoGuiBase::HalfWidth() { return engine::Screen::width() / 2; }
int DemoGuiBase::HalfHeight() { return engine::Screen::height() / 2; }
Color DemoGuiBase::White(float alpha) { return Color(1.0f, 1.0f, 1.0f, alpha); }

// Replaces a NaN field of view on the main camera with 60, toggles full screen on U and then holds
// the full-screen width to the desktop's. A mode with the desktop's width but another height is
// left as it is.
void DemoGuiBase::Update() {
    if (engine::Camera* main = engine::Camera::main(); main && std::isnan(main->fieldOfView()))
        main->setFieldOfView(60.0f);
    if (engine::Input::GetKeyDown(engine::KeyCode::U)) engine::Screen::setFullScreen(!engine::Screen::fullScreen());
    // Only the widths are compared.
    if (engine::Screen::fullScreen() && engine::Screen::currentResolution().width != desktopResolution.width)
        engine::Screen::SetResolution(desktopResolution.width, desktopResolution.height, true);
}

// Runs once, from the first OnGUI call. Until then the style members are default-constructed, and
// changes a walkthrough makes to them before that call are overwritten.
void DemoGuiBase::BuildStyles() {
    engine::GUISkin* skin = GUI::skin();
    headerTextStyle = engine::GUIStyle(skin->label);
    headerTextStyle.alignment = engine::TextAnchor::LowerCenter;
    centeredLabelStyle = engine::GUIStyle(skin->label);
    centeredLabelStyle.alignment = engine::TextAnchor::MiddleCenter;
    buttonStyle = engine::GUIStyle(skin->button);
    selectedButtonStyle = engine::GUIStyle(skin->button);
    // The pressed look becomes the resting look, so a selected button appears held down.
    selectedButtonStyle.normal = selectedButtonStyle.active;
    stylesReady = true;
}

// Stretches the one-pixel texture over the screen. The black GUI colour tints it, so its own pixel
// value has no effect; alpha 0 leaves the screen clear and 1 covers it. The colour ends as opaque
// white, not as what it was before the call.
void DemoGuiBase::DrawScreenFade(float alpha) {
    GUI::setColor(Color(0.0f, 0.0f, 0.0f, alpha));
    GUI::DrawTexture(Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                          static_cast<float>(engine::Screen::height())),
                     fadeTexture.get());
    GUI::setColor(Color::white);
}

void DemoGuiBase::OnGUI() {
    if (!stylesReady) BuildStyles();

    if (guiEnabled) {
        // State 0 is rest, 1 fades the page out, 2 fades it back in. With the default step of 0.03
        // a full fade takes about 34 calls each way.
        if (fadeState == 2) {
            // During a level load the page stays at zero opacity after its fade-out instead of
            // coming back.
            if (!loadingLevel) {
                pageAlpha += fadeStep;
                if (pageAlpha >= 1.0f) {
                    pageAlpha = 1.0f;
                    fadeState = 0;
                }
            }
        } else if (fadeState == 1) {
            pageAlpha -= fadeStep;
            if (pageAlpha <= 0.0f) {
                pageAlpha = 0.0f;
                // Called before currentPage is assigned, so an override still reads the old page
                // there and finds the new one in targetPage. As targetPage is read only here, the
                // last request made during the fade-out wins.
                OnPageChanged();
                currentPage = targetPage;
                fadeState = 2;
            }
        }
    }

    // The order sets the priority: a locked cursor dims to 0.35, otherwise the GUI is opaque, and
    // a running screen fade below overrides both. During a load the opaque branch is skipped, so
    // the GUI does not return to full opacity.
    if (fp::fp_Utility::LockCursor() && dimWhenCursorLocked)
        guiAlpha = 0.35f;
    else if (!loadingLevel)
        guiAlpha = 1.0f;

    const float now = Time::time();
    const float elapsed = now - fadeTimeStamp;
    // A load puts the time stamp ahead; the start fade must not black the screen out at once then.
    if (elapsed >= 0.0f && elapsed < startFadeInTime) {
        // The GUI comes in with the picture. With startFadeInTime 0.75 and 0.25 seconds elapsed,
        // guiAlpha is 0.25 and the black cover is 0.5 / 0.75, about 0.67.
        guiAlpha = elapsed;
        DrawScreenFade((startFadeInTime - elapsed) / startFadeInTime);
    }
    // The stamp lies in the future only after LoadLevel. With levelFadeOutTime 0.5 and 0.2 seconds
    // remaining, guiAlpha is 0.2 and the black cover is 0.3 / 0.5 = 0.6.
    if (fadeTimeStamp > now) {
        const float remaining = fadeTimeStamp - now;
        guiAlpha = remaining;
        DrawScreenFade((levelFadeOutTime - remaining) / levelFadeOutTime);
    }
}

// Clears what belongs to a single page. The new start time also restarts the 30 seconds before the
// next arrow begins to blink in DrawHeader. Overrides need to call this version to keep that.
void DemoGuiBase::OnPageChanged() {
    selectedIndex = 0;
    pageFirstFrame = true;
    pageStartTime = Time::time();
}

void SceneLoadClosure::Load() const { engine::SceneManager::LoadScene(buildIndex); }

// Starts the fade to black and loads the scene once levelFadeOutTime has passed. The page fade-out
// it triggers ends like any other, with OnPageChanged and the move to targetPage.
void DemoGuiBase::LoadLevel(int buildIndex) {
    SceneLoadClosure closure{buildIndex};
    loadingLevel = true;
    // Must come before the load's own timer is set below, or that timer would be cancelled too.
    fp::fp_Timer::CancelAll();
    // Time::time follows the time scale, so a walkthrough's slow motion would otherwise stretch
    // the fade.
    fp::fp_TimeUtility::SetTimeScale(1.0f);
    fadeState = 1;
    fadeTimeStamp = Time::time() + levelFadeOutTime;
    // The lambda holds the closure by value and not this object, so the load itself needs nothing
    // from the GUI when the timer fires.
    fp::fp_Timer::In(levelFadeOutTime, fp::fp_Timer::Callback::Lambda([closure] { closure.Load(); }, "LoadLevel"));
}

std::string DemoGuiBase::HeaderText(const std::string& title, const std::string& text) {
    std::string upper = title;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::string(names::kHeaderOpening) + upper + std::string(names::kHeaderSeparator) + text;
}

// Draws the 800 pixel wide bar around the screen's middle; the rectangles inside the area are
// relative to its corner. A null arrow texture removes that arrow and its box. An action passed
// for an arrow replaces the page change, so it must start one itself if it wants one. On return
// the GUI colour carries guiAlpha * pageAlpha, which makes widgets drawn next fade with the page.
void DemoGuiBase::DrawHeader(const std::string& title, const std::string& text, engine::Texture* previousArrow,
                             engine::Texture* nextArrow, const ButtonCallback& nextAction,
                             const ButtonCallback& previousAction, bool wideBox) {
    if (!guiEnabled) return;
    GUI::setColor(White(guiAlpha));
    engine::GUILayout::BeginArea(Rect(static_cast<float>(HalfWidth() - 400), 30.0f, 800.0f, 100.0f));
    if (previousArrow) GUI::Box(Rect(30, 10, 80, 80), "");
    if (wideBox) GUI::Box(Rect(120, 0, 560, 100), "");

    // Drawn three times over to thicken the text.
    GUI::setColor(White(pageAlpha * guiAlpha));
    const std::string label = HeaderText(title, text);
    for (int i = 0; i < 3; ++i) {
        engine::GUILayout::BeginArea(Rect(130, 10, 540, 80));
        engine::GUILayout::Label(label, headerTextStyle);
        engine::GUILayout::EndArea();
    }

    GUI::setColor(White(guiAlpha));
    if (nextArrow) GUI::Box(Rect(690, 10, 80, 80), "");
    if (previousArrow && GUI::Button(Rect(35, 15, 80, 80), previousArrow, GUI::skin()->label)) {
        if (previousAction) {
            previousAction();
        } else {
            // Page 1 is the lowest, so going back from it fades out and returns to page 1.
            targetPage = std::max(currentPage - 1, 1);
            fadeState = 1;
        }
    }

    const float now = Time::time();
    // Steady for the page's first 30 seconds, then a sine between -0.5 and 1.5, so the arrow is
    // fully hidden for part of each cycle.
    const float blink = now < pageStartTime + 30.0f ? 1.0f : std::sin((now - 0.5f) * -6.0f) + 0.5f;
    GUI::setColor(White(blink * guiAlpha));
    if (nextArrow && GUI::Button(Rect(700, 15, 80, 80), nextArrow, GUI::skin()->label)) {
        if (nextAction) {
            nextAction();
        } else {
            // Counted from currentPage, which stays put until the fade-out ends, so repeated
            // clicks during it still advance one page.
            targetPage = currentPage + 1;
            fadeState = 1;
        }
    }

    GUI::setColor(White(guiAlpha));
    engine::GUILayout::EndArea();
    GUI::setColor(White(guiAlpha * pageAlpha));
}

// Returns the index clicked in this pass, or selected when there was no click; with the GUI
// disabled it returns 0 whatever was selected. A selected value outside the list highlights no row
// and comes back unchanged.
int DemoGuiBase::ButtonColumn(int width, int top, int selected, const std::vector<std::string>& labels,
                              bool centered, bool showArrow, engine::Texture* leftArrow, engine::Texture* rightArrow) {
    if (!guiEnabled) return 0;
    const int count = static_cast<int>(labels.size());
    int result = selected;
    // The parameter top counts only for a centred column. A left column starts from the screen's
    // middle: four labels on a 600 pixel high screen give 300 - 60 = 240, with rows at 240, 275,
    // 310 and 345.
    int y = centered ? top : HalfHeight() - count * 15;
    for (int i = 0; i < count; ++i, y += 35) {
        int x = centered ? HalfWidth() - width / 2 : 10;
        int w = width;
        const bool isSelected = i == selected;
        if (isSelected) {
            // The selected row is inset by 10 on both sides. In a left column of width 140 it runs
            // from 20 to 140, and the arrow beside it starts at 145.
            x += 10;
            w -= 20;
        }
        const Rect rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), 30.0f);
        if (GUI::Button(rect, labels[static_cast<size_t>(i)], isSelected ? selectedButtonStyle : buttonStyle))
            result = i;
        if (isSelected && showArrow && !loadingLevel) {
            const Color saved = GUI::color();
            GUI::setColor(White(guiAlpha));
            if (centered)
                GUI::DrawTexture(Rect(static_cast<float>(x - 27), static_cast<float>(y), 32, 32), leftArrow);
            else
                GUI::DrawTexture(Rect(static_cast<float>(x + w + 5), static_cast<float>(y), 32, 32), rightArrow);
            GUI::setColor(saved);
        }
    }
    return result;
}

// A list without a lasting highlight: an arrow marks the row clicked last and fades away. Before
// the first click arrowY is -100, which keeps the arrow above the screen.
int DemoGuiBase::ButtonList(int top, int selected, const std::vector<std::string>& labels, engine::Texture* arrow) {
    if (!guiEnabled) return 0;
    const float now = Time::time();
    int result = selected;
    float y = static_cast<float>(top);
    for (size_t i = 0; i < labels.size(); ++i, y += 35.0f) {
        if (GUI::Button(Rect(static_cast<float>(HalfWidth() - 100), y, 200, 30), labels[i])) {
            arrowClickTime = now;
            arrowY = y;
            result = static_cast<int>(i);
        }
    }
    // Renewing the click time holds the arrow at full opacity until arrowHoldUntil.
    if (now < arrowHoldUntil) arrowClickTime = now;
    // At guiAlpha 1 the arrow is gone one second after the click; 0.25 seconds after it the
    // opacity is 0.75.
    GUI::setColor(White(std::max(0.0f, 1.0f - (now - arrowClickTime) * guiAlpha)));
    GUI::DrawTexture(Rect(static_cast<float>(HalfWidth() - 127), arrowY, 32, 32), arrow);
    GUI::setColor(White(guiAlpha));
    return result;
}

// The left half switches off and the right half on, with the current state's half drawn as
// selected. The label sits 30 pixels above rect and the arrow below it, so the caller must leave
// room for both. Returns false when the GUI is disabled, whatever state is.
bool DemoGuiBase::ButtonToggle(const std::string& label, bool state, bool showArrow, engine::Texture* arrow,
                               Rect rect) {
    if (!guiEnabled) return false;
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    GUI::Label(Rect(x, y - 30.0f, w, h), label, centeredLabelStyle);
    bool result = state;
    if (GUI::Button(Rect(x, y, w / 2.0f - 2.0f, h), names::kToggleOff, state ? buttonStyle : selectedButtonStyle))
        result = false;
    if (GUI::Button(Rect(x + w / 2.0f + 2.0f, y, w / 2.0f, h), names::kToggleOn,
                    state ? selectedButtonStyle : buttonStyle))
        result = true;
    if (showArrow) {
        const float shift = state ? w / 2.0f + 2.0f : 0.0f;
        GUI::DrawTexture(Rect(x + w / 4.0f - 14.0f + shift, y + h, 32, 32), arrow);
    }
    return result;
}

void DemoGuiBase::DrawImage(engine::Texture* picture, float xOffset, float yOffset) {
    // The width test also keeps the division below from dividing by zero.
    if (!guiEnabled || !picture || picture->width() <= 0) return;
    // Shrinks a picture wider than the screen but never enlarges one: 1600 by 800 on a 1280 pixel
    // wide screen is drawn at 1280 by 640.
    const float w = static_cast<float>(std::min(picture->width(), engine::Screen::width()));
    const float h = static_cast<float>(picture->height()) / static_cast<float>(picture->width()) * w;
    GUI::DrawTexture(Rect(static_cast<float>(HalfWidth()) - w / 2.0f + xOffset, 140.0f + yOffset, w, h), picture);
}

void DemoGuiBase::DrawCornerPanel(engine::Texture* panel, engine::Texture* tab, engine::Texture* hint) {
    if (!guiEnabled || !panel || !tab) return;
    const Color saved = GUI::color();
    const float screenH = static_cast<float>(engine::Screen::height());
    const float panelW = static_cast<float>(panel->width()), panelH = static_cast<float>(panel->height());
    const float tabW = static_cast<float>(tab->width()), tabH = static_cast<float>(tab->height());
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // The mouse position counts y from the bottom of the screen, GUI rectangles from the top.
    const float mx = mouse.x, my = screenH - mouse.y;
    if (panelExpanded) {
        const float tabTop = screenH - panelH - tabH;
        GUI::DrawTexture(Rect(0, tabTop, tabW, tabH), tab);
        GUI::DrawTexture(Rect(0, screenH - panelH, panelW, panelH), panel);
        // The bottom strip of tab height is left out here, and it is the very strip that reopens
        // the panel below. With a screen height of 600, a panel of 200 and a tab of 20, a press
        // from 380 to 580 closes and a release from 580 to 600 opens, so a click that stays in
        // place cannot do both.
        if (mx > 0.0f && mx < panelW && my > tabTop && my < screenH - tabH) {
            // Stepped per call like the page fade: 100 calls to appear, about 34 to vanish.
            panelHintAlpha = std::min(1.0f, panelHintAlpha + 0.01f);
            if (engine::Input::GetMouseButtonDown(0)) panelExpanded = false;
        } else {
            panelHintAlpha = std::max(0.0f, panelHintAlpha - 0.03f);
        }
        if (hint) {
            GUI::setColor(White(saved.a * 0.5f * panelHintAlpha * guiAlpha));
            const float hintH = static_cast<float>(hint->height());
            GUI::DrawTexture(Rect(48.0f, screenH - panelH + panelH / 2.0f - hintH / 2.0f,
                                  static_cast<float>(hint->width()), hintH),
                             hint);
        }
    } else {
        GUI::DrawTexture(Rect(0, screenH - tabH, tabW, tabH), tab);
        if (engine::Input::GetMouseButtonUp(0) && mx > 0.0f && mx < panelW && my > screenH - tabH)
            panelExpanded = true;
    }
    GUI::setColor(saved);
}

}  // namespace utilities
