/*
 * Builds the dialogue UI once, then keeps its rectangles and font sizes in step with the screen
 * and the texts. Build makes the skin, its styles and the control tree and hands references to a
 * DialogueLayout on the same object. Apply runs twice a frame but returns early unless the key
 * made from screen size, texts and visibility has changed. A new layout works upwards from the
 * foot: the subtitle's height decides where the menu ends, while the alert is placed from the top.
 * Styles are shared, so a font chosen for one text holds for every control drawn with that style.
 */
#include "tools/demo/DialogueLayout.h"

#include <algorithm>
#include <cmath>

#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUIImage.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIContent.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture2D.h"

namespace demo {

namespace {

using dialogue::ScaledRect;
using dialogue::ScaledRectAlignment;
using dialogue::ScaledValue;
using engine::GameObject;
using engine::Rect;

// Behind the text: dark enough that white text reads over a white floor.
constexpr engine::Color kPanelColor(0.04f, 0.05f, 0.07f, 0.85f);
constexpr engine::Color kNameColor(1.0f, 0.8f, 0.4f, 1.0f);
// A line may take at most this share of the screen's height before its font shrinks.
constexpr float kMaxLineShare = 0.5f;
// The share is taken of the height between the top margin and the menu's bottom edge, not of the
// whole screen. At 1280x720 with no subtitle that is (704 - 16) * 0.6 = 412.8 pixels.
constexpr float kMaxMenuShare = 0.6f;

// Puts each control on an object of its own, so it can be activated and parented separately;
// callers reach that object again through gameObject().
template <class T>
T* Control(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
}

// Both alignments are the top left corner, so a rectangle is given as plain pixel offsets with y
// growing downwards, as Apply computes them.
ScaledRect Pixels(Rect r) {
    return ScaledRect(ScaledRectAlignment::TopLeft, ScaledRectAlignment::TopLeft, ScaledValue::FromPixelValue(r.x),
                      ScaledValue::FromPixelValue(r.y), ScaledValue::FromPixelValue(r.width),
                      ScaledValue::FromPixelValue(r.height));
}

dialogue::GUIImage* PanelImage(const char* name, GameObject* parent, engine::Texture2D* texture) {
    auto* image = Control<dialogue::GUIImage>(name, parent);
    image->image->texture = texture;
    image->image->scaleMode = engine::ScaleMode::StretchToFill;
    image->image->color = kPanelColor;
    return image;
}

// Apply uses the result directly, so the skin must hold all five styles that Build adds.
engine::GUIStyle* Style(engine::GUISkin* skin, const char* name) { return skin->FindStyle(name); }

// A control counts as shown only if its whole chain of parents is active as well as its own flag,
// so closing the menu object also hides its buttons here.
bool Shown(const dialogue::GUIControl* c) {
    return c != nullptr && c->gameObject()->activeInHierarchy() && c->visible;
}

// The height a style gives a text at a width, shrinking the font until it fits `limit`.
float FitHeight(engine::GUIStyle& style, int font, int smallest, const std::string& text, float width, float limit) {
    // The loop leaves the chosen size in the style, which callers rely on. It stops at `smallest`
    // even when the text is still too tall, so the returned height can exceed the limit.
    for (style.fontSize = font;; --style.fontSize) {
        const float h = style.CalcHeight(engine::GUIContent(text), width);
        if (h <= limit || style.fontSize <= smallest) return h;
    }
}

}  // namespace

void DialogueLayout::Describe(engine::reflection::ClassBuilder<DialogueLayout, engine::MonoBehaviour>& c) {
    c.method("Apply", &DialogueLayout::Apply);
}

// At 1920x1080 the unit is 1.5, the margin 24 and the padding 15; the column is min(1872, 1500) =
// 1500 wide and starts at x = 210, and the line font is 33. The unit never drops below 0.5, so at
// 480x320 it is 0.5 and not 0.44.
DialogueLayout::Metrics DialogueLayout::For(float width, float height) {
    Metrics m;
    m.unit = std::max(std::min(width, height) / 720.0f, 0.5f);
    m.margin = std::round(16.0f * m.unit);
    m.padding = std::round(10.0f * m.unit);
    m.gap = std::round(8.0f * m.unit);
    const float column = std::min(width - 2.0f * m.margin, std::round(1000.0f * m.unit));
    // The column is at least one pixel wide, so a tiny window gives no negative width here.
    m.content = Rect(std::round((width - column) * 0.5f), m.margin, std::max(column, 1.0f), height - 2.0f * m.margin);
    m.lineFont = static_cast<int>(std::lround(22.0f * m.unit));
    m.nameFont = static_cast<int>(std::lround(20.0f * m.unit));
    m.buttonFont = static_cast<int>(std::lround(20.0f * m.unit));
    return m;
}

// Running Apply here as well as in LateUpdate costs only the building of the key when nothing has
// changed.
void DialogueLayout::Update() { Apply(); }

// Again after the frame's coroutines and scripts, which open menus and show lines.
void DialogueLayout::LateUpdate() { Apply(); }

void DialogueLayout::Apply() {
    engine::GUISkin* s = skin.get();
    // Returning before the key is stored means the first call with both references set still does
    // a full layout.
    if (!s || !root) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const Metrics m = For(w, h);
    const Rect col = m.content;
    const float inner = col.width - 2.0f * m.padding;
    // The floor for every shrinking font: 10 units, but at least 8. At unit 0.5 the line font
    // starts at 11 and may go down to 8.
    const int smallest = std::max(static_cast<int>(std::lround(10.0f * m.unit)), 8);

    // Only a change of screen, text or what shows asks for a new layout.
    std::string key = std::to_string(w) + "x" + std::to_string(h);
    // Whatever the layout below depends on has to be part of this key, or a change to it would
    // leave the old rectangles in place. Visibility counts because hidden buttons take no room.
    for (auto* group : {&names, &lines})
        for (const auto& c : *group) key += "|" + std::to_string(Shown(c.get())) + (c ? c->text : "");
    for (const auto& b : buttons) key += "|" + std::to_string(Shown(b.get())) + (b ? b->text : "");
    key += "|" + std::to_string(Shown(menu.get())) + (reminder ? reminder->text : "") + (alert ? alert->text : "");
    if (key == laidOut_) return;
    laidOut_ = key;

    engine::GUIStyle* lineStyle = Style(s, kLineStyle);
    engine::GUIStyle* nameStyle = Style(s, kNameStyle);
    engine::GUIStyle* buttonStyle = Style(s, kButtonStyle);
    engine::GUIStyle* reminderStyle = Style(s, kReminderStyle);
    engine::GUIStyle* alertStyle = Style(s, kAlertStyle);
    nameStyle->fontSize = m.nameFont;

    // The subtitle at the foot: the name above the line, both in one panel.
    float bottom = h - m.margin;
    bool subtitleShown = false;
    float subtitleTop = bottom;
    // Both speakers' lines share one style: its font is the one the longest line fits with.
    int lineFont = m.lineFont;
    // The size reached for one line is the starting size for the next, so it can only go down. If
    // the first line fits at 22 and the second needs 18, both are drawn at 18. Hidden lines with
    // text count too.
    for (const auto& l : lines)
        if (l && !l->text.empty()) {
            FitHeight(*lineStyle, lineFont, smallest, l->text, inner, h * kMaxLineShare);
            lineFont = lineStyle->fontSize;
        }
    // With no text in any line FitHeight has not run, and this still sets the size for the current
    // screen.
    lineStyle->fontSize = lineFont;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        dialogue::GUILabel* line = lines[i].get();
        dialogue::GUILabel* name = i < names.size() ? names[i].get() : nullptr;
        if (!line) continue;
        // An empty name is measured as a space, so the line below keeps its distance from the
        // panel's top.
        const float nameH = name ? nameStyle->CalcHeight(engine::GUIContent(name->text.empty() ? " " : name->text), inner) : 0.0f;
        const float lineH = lineStyle->CalcHeight(engine::GUIContent(line->text), inner);
        const float top = bottom - m.padding * 2.0f - nameH - lineH;
        if (name) name->scaledRect = Pixels(Rect(col.x + m.padding, top + m.padding, inner, nameH));
        line->scaledRect = Pixels(Rect(col.x + m.padding, top + m.padding + nameH, inner, lineH));
        if (Shown(line) && !line->text.empty()) {
            subtitleShown = true;
            // The panel starts at the highest top among the lines that show; hidden ones get
            // rectangles but do not stretch it.
            subtitleTop = std::min(subtitleTop, top);
        }
    }
    if (dialogue::GUIImage* panel = subtitlePanel.get()) {
        panel->visible = subtitleShown;
        panel->scaledRect = Pixels(Rect(col.x, subtitleTop, col.width, bottom - subtitleTop));
    }

    // The menu above it: the reminder, then the buttons, each as tall as its wrapped text.
    const float menuBottom = subtitleShown ? subtitleTop - m.gap : bottom;
    // The text wraps in the width left inside the button's side padding; the vertical padding is
    // added to the measured height below.
    const float buttonInner = inner - static_cast<float>(buttonStyle->padding.horizontal());
    int font = m.buttonFont;
    std::vector<float> heights;
    float total = 0.0f;
    // Tries one font size after another for the reminder and buttons together, measuring
    // everything afresh each time, until the menu fits its share or the smallest size is reached.
    // At the smallest size it is accepted however tall it is.
    for (;; --font) {
        buttonStyle->fontSize = font;
        reminderStyle->fontSize = font;
        heights.clear();
        total = 2.0f * m.padding;
        if (reminder && !reminder->text.empty()) {
            heights.push_back(reminderStyle->CalcHeight(engine::GUIContent(reminder->text), inner));
            total += heights.back() + m.gap;
        } else {
            // Slot 0 is always the reminder's, even when it is empty, so button i has its height
            // at i + 1 in the loops below.
            heights.push_back(0.0f);
        }
        for (const auto& b : buttons) {
            const bool used = b && Shown(b.get()) && !b->text.empty();
            heights.push_back(used ? buttonStyle->CalcHeight(engine::GUIContent(b->text), buttonInner) +
                                         static_cast<float>(buttonStyle->padding.vertical())
                                   : 0.0f);
            if (used) total += heights.back() + m.gap;
        }
        if (total <= (menuBottom - m.margin) * kMaxMenuShare || font <= smallest) break;
    }
    // The first row starts one padding below the panel's top edge, which lies `total` above the
    // menu's bottom.
    float y = menuBottom - total + m.padding;
    if (reminder) {
        reminder->scaledRect = Pixels(Rect(col.x + m.padding, y, inner, heights[0]));
        if (heights[0] > 0.0f) y += heights[0] + m.gap;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        dialogue::GUIButton* b = buttons[i].get();
        if (!b) continue;
        // An unused button gets a height of one pixel and does not move y on, so the next used one
        // closes the gap.
        b->scaledRect = Pixels(Rect(col.x + m.padding, y, inner, std::max(heights[i + 1], 1.0f)));
        if (heights[i + 1] > 0.0f) y += heights[i + 1] + m.gap;
    }
    // No visibility is set here: the panel's object is a child of the menu's and goes with it.
    if (dialogue::GUIImage* panel = menuPanel.get()) panel->scaledRect = Pixels(Rect(col.x, menuBottom - total, col.width, total));

    // The alert at the top.
    if (dialogue::GUILabel* a = alert.get()) {
        // The alert has its own style, so shrinking it to 30% of the screen's height leaves the
        // subtitle's font alone.
        const float alertH = FitHeight(*alertStyle, m.lineFont, smallest, a->text.empty() ? " " : a->text, inner, h * 0.3f);
        a->scaledRect = Pixels(Rect(col.x + m.padding, m.margin + m.padding, inner, alertH));
        if (dialogue::GUIImage* panel = alertPanel.get())
            panel->scaledRect = Pixels(Rect(col.x, m.margin, col.width, alertH + 2.0f * m.padding));
    }
    // Comes last, once all the new rectangles are in place.
    root->ManualRefresh();
}

// Everything is wired while the object is inactive; only the last step activates it. The returned
// component sits on the new object, whose parent is the one passed in.
dialogue::UnityDialogueUI* DialogueLayout::Build(GameObject* parent) {
    GameObject* uiObject = GameObject::Create("Dialogue UI");
    uiObject->transform()->SetParent(parent->transform(), false);
    uiObject->SetActive(false);  // wakes once its controls are set

    engine::GUISkin* skin = engine::GUISkin::Create("Dialogue Skin");
    engine::GUIStyle line(skin->label);
    line.name = kLineStyle;
    line.wordWrap = true;
    line.alignment = engine::TextAnchor::UpperLeft;
    line.normal.textColor = engine::Color::white;
    // Copied from the finished line style, as the reminder and alert are, so wrapping and the
    // white text need setting only once; what is set here overrides the copy.
    engine::GUIStyle name(line);
    name.name = kNameStyle;
    name.fontStyle = engine::FontStyle::Bold;
    name.normal.textColor = kNameColor;
    engine::GUIStyle button(skin->button);
    button.name = kButtonStyle;
    button.wordWrap = true;
    button.alignment = engine::TextAnchor::MiddleLeft;
    engine::GUIStyle reminder(line);
    reminder.name = kReminderStyle;
    engine::GUIStyle alert(line);
    alert.name = kAlertStyle;
    alert.alignment = engine::TextAnchor::UpperCenter;
    // The list is filled after all edits to the local styles; from here on Apply changes the
    // skin's own styles, found by name.
    skin->customStyles = {line, name, button, reminder, alert};

    // One white pixel serves all three panels: it is stretched over each, and the image's colour
    // makes it dark.
    engine::Texture2D* shade = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false);
    shade->SetPixel(0, 0, engine::Color::white);
    shade->Apply();

    auto* root = Control<dialogue::GUIRoot>("Root", uiObject);
    root->scaledRect = ScaledRect::wholeScreen;
    root->guiSkin = skin;
    auto* panel = Control<dialogue::GUIControl>("Panel", root->gameObject());
    auto* layout = uiObject->AddComponent<DialogueLayout>();
    layout->root = root;
    layout->skin = skin;
    layout->subtitlePanel = PanelImage("Subtitle Panel", panel->gameObject(), shade);

    auto* ui = uiObject->AddComponent<dialogue::UnityDialogueUI>();
    auto& d = ui->dialogue;
    d.panel = panel;
    // Names and lines are added in the same pass, so index i means the same speaker in both lists,
    // as Apply assumes.
    for (auto [group, nameText, lineText] : {std::tuple{&d.npcSubtitle, "NPC Name", "NPC Line"},
                                             std::tuple{&d.pcSubtitle, "PC Name", "PC Line"}}) {
        group->portraitName = Control<dialogue::GUILabel>(nameText, panel->gameObject());
        group->portraitName->guiStyleName = kNameStyle;
        group->line = Control<dialogue::GUILabel>(lineText, panel->gameObject());
        group->line->guiStyleName = kLineStyle;
        layout->names.emplace_back(group->portraitName.get());
        layout->lines.emplace_back(group->line.get());
    }
    auto* menu = Control<dialogue::GUIControl>("Menu", panel->gameObject());
    layout->menu = menu;
    layout->menuPanel = PanelImage("Menu Panel", menu->gameObject(), shade);
    d.responseMenu.panel = menu;
    auto* reminderLine = Control<dialogue::GUILabel>("Reminder", menu->gameObject());
    reminderLine->guiStyleName = kReminderStyle;
    d.responseMenu.subtitleReminder.line = reminderLine;
    layout->reminder = reminderLine;
    // Each button goes to both the dialogue's response menu and the layout, which measures
    // whatever text the button holds.
    for (int i = 0; i < 4; ++i) {
        const std::string buttonName = "Response " + std::to_string(i + 1);
        auto* b = Control<dialogue::GUIButton>(buttonName.c_str(), menu->gameObject());
        b->guiStyleName = kButtonStyle;
        d.responseMenu.buttons.emplace_back(b);
        layout->buttons.emplace_back(b);
    }
    // The alert hangs from the root and not from the dialogue panel, so it can show while no
    // conversation is open.
    auto* alertGroup = Control<dialogue::GUIControl>("Alert Panel", root->gameObject());
    layout->alertPanel = PanelImage("Alert Shade", alertGroup->gameObject(), shade);
    ui->alert.panel = alertGroup;
    ui->alert.line = Control<dialogue::GUILabel>("Alert", alertGroup->gameObject());
    ui->alert.line->guiStyleName = kAlertStyle;
    layout->alert = ui->alert.line;
    alertGroup->gameObject()->SetActive(false);
    // Gives the controls their first rectangles before they wake. The object is still inactive, so
    // every control counts as hidden in this key; if some show after waking, the key differs and
    // the next call lays out again.
    layout->Apply();
    uiObject->SetActive(true);
    return ui;
}

}  // namespace demo
