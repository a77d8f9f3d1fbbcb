#include "engine/gui/GUI.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUISystem.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace engine {

using detail::CurrentSkin;
using detail::CurrentType;
using detail::gui;
using detail::GUIHit;
using detail::pass;

namespace {

// Controls work only inside OnGUI, as in the engine.
bool InPass(const char* control) {
    if (detail::InGUIPass()) return true;
    Debug::LogError(std::string("You can only call GUI functions from inside OnGUI (") + control + ").");
    return false;
}

Event& Current() { return *pass().event; }

// ---- State ----

GUIContent TextContent(std::string_view text) { return GUIContent(text); }
GUIContent ImageContent(Texture* image) { return GUIContent(image); }

// ---- Buttons ----

// The engine's main action keys of a focused control: the space (as a key code) and Return.
// The typed-space character event that comes with the space key is used up, so it acts once.
bool MainActionKey(int id) {
    Event& e = Current();
    if (gui().keyboardControl != id || e.type != EventType::KeyDown) return false;
    bool modifier = e.alt() || e.shift() || e.command() || e.control();
    if (e.keyCode == KeyCode::None && e.character == U' ' && !modifier) {
        e.Use();
        return false;
    }
    return !modifier &&
           (e.keyCode == KeyCode::Space || e.keyCode == KeyCode::Return || e.keyCode == KeyCode::KeypadEnter);
}

bool DoButton(GUIDrawKind kind, Rect r, const GUIContent& content, const GUIStyle& style, bool on = false) {
    int id = detail::NextControlId(FocusType::Passive);
    Event& e = Current();
    auto& g = gui();
    const bool enabled = pass().enabled;
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (enabled && GUIHit(r)) {
                g.hotControl = id;
                e.Use();
            }
            break;
        case EventType::MouseDrag:
            if (g.hotControl == id) e.Use();
            break;
        case EventType::MouseUp:
            if (g.hotControl == id) {
                g.hotControl = 0;
                e.Use();
                if (GUIHit(r)) {
                    pass().changed = true;
                    return true;
                }
            }
            break;
        case EventType::KeyDown:
            if (enabled && MainActionKey(id)) {
                e.Use();
                pass().changed = true;
                return true;
            }
            break;
        case EventType::Repaint:
            detail::Record(detail::StyleCommand(kind, r, content, style, id, on));
            break;
        default:
            break;
    }
    return false;
}

bool DoRepeatButton(Rect r, const GUIContent& content, const GUIStyle& style) {
    int id = detail::NextControlId(FocusType::Passive);
    Event& e = Current();
    auto& g = gui();
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (pass().enabled && GUIHit(r)) {
                g.hotControl = id;
                e.Use();
            }
            break;
        case EventType::MouseUp:
            if (g.hotControl == id) {
                g.hotControl = 0;
                e.Use();
            }
            break;
        case EventType::Repaint:
            detail::Record(detail::StyleCommand(GUIDrawKind::RepeatButton, r, content, style, id, false));
            return g.hotControl == id && GUIHit(r);
        default:
            break;
    }
    return false;
}

int DoGrid(Rect r, int selected, std::span<const std::string> texts, int xCount, const GUIStyle& style) {
    int count = static_cast<int>(texts.size());
    if (count == 0) return selected;
    if (xCount <= 0) {
        Debug::LogError("GUI.SelectionGrid: xCount must be above 0.");
        return selected;
    }
    int rows = (count + xCount - 1) / xCount;
    float spacingX = static_cast<float>(std::max(style.margin.left, style.margin.right));
    float spacingY = static_cast<float>(std::max(style.margin.top, style.margin.bottom));
    float w = (r.width - spacingX * static_cast<float>(xCount - 1)) / static_cast<float>(xCount);
    float h = (r.height - spacingY * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    int result = selected;
    for (int i = 0; i < count; ++i) {
        int col = i % xCount;
        int row = i / xCount;
        Rect cell(r.x + static_cast<float>(col) * (w + spacingX), r.y + static_cast<float>(row) * (h + spacingY), w, h);
        if (DoButton(GUIDrawKind::Button, cell, GUIContent(texts[i]), style, i == selected)) result = i;
    }
    return result;
}

// ---- Text entry ----

std::string Masked(std::string_view text, char32_t mask) {
    std::string out;
    int n = TextMetrics::CodePointCount(text);
    for (int i = 0; i < n; ++i) TextMetrics::AppendUtf8(out, mask);
    return out;
}

std::string DoTextField(GUIDrawKind kind, Rect r, std::string_view text, int maxLength, const GUIStyle& style,
                        bool multiline, char32_t mask) {
    int id = detail::NextControlId(FocusType::Keyboard);
    Event& e = Current();
    auto& g = gui();
    std::string result(text);
    TextEditor& editor = g.editor;
    const bool focused = g.keyboardControl == id;
    if (focused && g.editorControl != id) {
        g.editorControl = id;
        editor = TextEditor{};
        editor.text = result;
        editor.MoveTextEnd();
    }
    if (focused) {
        editor.text = result;
        editor.multiline = multiline;
        editor.ClampIndices();
    }
    auto limited = [&](const std::string& candidate) {
        return maxLength <= 0 || TextMetrics::CodePointCount(candidate) <= maxLength;
    };
    auto commit = [&](TextEditor& edited) {
        if (!limited(edited.text)) return;
        if (edited.text != result) {
            result = edited.text;
            pass().changed = true;
        }
        editor = edited;
    };
    const GUIContent shown(mask ? Masked(result, mask) : result);
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (pass().enabled && GUIHit(r)) {
                g.hotControl = id;
                g.keyboardControl = id;
                if (g.editorControl != id) {
                    g.editorControl = id;
                    editor = TextEditor{};
                    editor.text = result;
                    editor.multiline = multiline;
                }
                editor.cursorIndex = editor.selectIndex = style.GetCursorStringIndex(r, shown, detail::GUIMouse());
                e.Use();
            }
            break;
        case EventType::MouseDrag:
            if (g.hotControl == id) {
                editor.cursorIndex = style.GetCursorStringIndex(r, shown, detail::GUIMouse());
                e.Use();
            }
            break;
        case EventType::MouseUp:
            if (g.hotControl == id) {
                g.hotControl = 0;
                e.Use();
            }
            break;
        case EventType::KeyDown: {
            if (!focused || !pass().enabled) break;
            TextEditor edited = editor;
            bool handled = true;
            const bool shortcut = e.control() || e.command();
            if (shortcut && e.keyCode == KeyCode::A) {
                edited.SelectAll();
            } else if (shortcut && e.keyCode == KeyCode::C) {
                if (!mask) edited.Copy();
            } else if (shortcut && e.keyCode == KeyCode::X) {
                if (!mask) edited.Cut();
            } else if (shortcut && e.keyCode == KeyCode::V) {
                edited.Paste();
            } else {
                switch (e.keyCode) {
                    case KeyCode::Backspace:
                        edited.Backspace();
                        break;
                    case KeyCode::Delete:
                        edited.Delete();
                        break;
                    case KeyCode::LeftArrow:
                        e.shift() ? edited.SelectLeft() : edited.MoveLeft();
                        break;
                    case KeyCode::RightArrow:
                        e.shift() ? edited.SelectRight() : edited.MoveRight();
                        break;
                    case KeyCode::Home:
                    case KeyCode::UpArrow:
                        edited.MoveTextStart();
                        break;
                    case KeyCode::End:
                    case KeyCode::DownArrow:
                        edited.MoveTextEnd();
                        break;
                    case KeyCode::None: {
                        char32_t c = e.character;
                        if ((c == U'\n' || c == U'\r') && multiline)
                            edited.Insert(U'\n');
                        else if (c >= 0x20 && c != 0x7f)
                            edited.Insert(c);
                        else
                            handled = false;
                        break;
                    }
                    default:
                        handled = false;
                        break;
                }
            }
            if (handled) {
                commit(edited);
                e.Use();
            }
            break;
        }
        case EventType::Repaint: {
            GUIDrawCommand c = detail::StyleCommand(kind, r, shown, style, id, false);
            if (focused) {
                c.cursorIndex = editor.cursorIndex;
                c.selectIndex = editor.selectIndex;
            }
            detail::Record(std::move(c));
            break;
        }
        default:
            break;
    }
    return result;
}

// ---- Sliders and scrollbars ----

float ThumbLength(const GUIStyle& thumb, bool horizontal, float fallback) {
    float fixed = horizontal ? thumb.fixedWidth : thumb.fixedHeight;
    return fixed > 0.0f ? fixed : fallback;
}

float DoSlider(Rect r, float value, float start, float end, const GUIStyle& slider, const GUIStyle& thumb,
               bool horizontal) {
    int id = detail::NextControlId(FocusType::Passive);
    Event& e = Current();
    auto& g = gui();
    const float lo = std::min(start, end), hi = std::max(start, end);
    float result = std::clamp(value, lo, hi);
    const float length = horizontal ? r.width : r.height;
    const float thumbSize = std::min(length, ThumbLength(thumb, horizontal, 10.0f));
    auto valueAt = [&](Vector2 m) {
        float along = horizontal ? m.x - r.x : m.y - r.y;
        float travel = length - thumbSize;
        float t = travel > 0.0f ? Mathf::Clamp01((along - thumbSize * 0.5f) / travel) : 0.0f;
        return start + (end - start) * t;
    };
    auto set = [&](float v) {
        if (v != result) pass().changed = true;
        result = v;
    };
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (pass().enabled && GUIHit(r)) {
                g.hotControl = id;
                set(valueAt(detail::GUIMouse()));
                e.Use();
            }
            break;
        case EventType::MouseDrag:
            if (g.hotControl == id) {
                set(valueAt(detail::GUIMouse()));
                e.Use();
            }
            break;
        case EventType::MouseUp:
            if (g.hotControl == id) {
                g.hotControl = 0;
                e.Use();
            }
            break;
        case EventType::Repaint: {
            GUIDrawCommand bar =
                detail::StyleCommand(horizontal ? GUIDrawKind::HorizontalSlider : GUIDrawKind::VerticalSlider, r,
                                     GUIContent::none, slider, id, false);
            bar.value = result;
            detail::Record(std::move(bar));
            float t = end != start ? (result - start) / (end - start) : 0.0f;
            float at = (length - thumbSize) * Mathf::Clamp01(t);
            Rect thumbRect =
                horizontal ? Rect(r.x + at, r.y, thumbSize, thumb.fixedHeight > 0.0f ? thumb.fixedHeight : r.height)
                           : Rect(r.x, r.y + at, thumb.fixedWidth > 0.0f ? thumb.fixedWidth : r.width, thumbSize);
            GUIDrawCommand knob =
                detail::StyleCommand(horizontal ? GUIDrawKind::HorizontalSliderThumb : GUIDrawKind::VerticalSliderThumb,
                                     thumbRect, GUIContent::none, thumb, id, false);
            knob.value = result;
            detail::Record(std::move(knob));
            break;
        }
        default:
            break;
    }
    return result;
}

struct ScrollbarDrag {
    int id = 0;
    float grab = 0.0f;
};
ScrollbarDrag& scrollbarDrag() {
    static ScrollbarDrag d;
    return d;
}

float DoScrollbar(Rect r, float value, float size, float start, float end, const GUIStyle& style, const GUIStyle& thumb,
                  bool horizontal) {
    int id = detail::NextControlId(FocusType::Passive);
    Event& e = Current();
    auto& g = gui();
    const float lo = std::min(start, end), hi = std::max(start, end);
    const float total = hi - lo;
    size = std::clamp(size, 0.0f, total);
    const float maxValue = std::max(lo, hi - size);
    float result = std::clamp(value, lo, maxValue);
    const float length = horizontal ? r.width : r.height;
    float thumbSize = total > 0.0f ? length * size / total : length;
    thumbSize = std::min(length, std::max(thumbSize, 10.0f));
    const float travel = length - thumbSize;
    auto thumbStart = [&](float v) {
        return travel > 0.0f && maxValue > lo ? (v - lo) / (maxValue - lo) * travel : 0.0f;
    };
    auto along = [&](Vector2 m) { return horizontal ? m.x - r.x : m.y - r.y; };
    auto valueAtThumb = [&](float thumbPos) {
        float t = travel > 0.0f ? Mathf::Clamp01(thumbPos / travel) : 0.0f;
        return lo + (maxValue - lo) * t;
    };
    auto set = [&](float v) {
        if (v != result) pass().changed = true;
        result = v;
    };
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (pass().enabled && GUIHit(r)) {
                float a = along(detail::GUIMouse());
                float ts = thumbStart(result);
                g.hotControl = id;
                scrollbarDrag().id = id;
                if (a >= ts && a < ts + thumbSize) {
                    scrollbarDrag().grab = a - ts;
                } else {
                    // A press beside the thumb pages towards the pointer, then drags the thumb.
                    set(std::clamp(result + (a < ts ? -size : size), lo, maxValue));
                    scrollbarDrag().grab = thumbSize * 0.5f;
                }
                e.Use();
            }
            break;
        case EventType::MouseDrag:
            if (g.hotControl == id && scrollbarDrag().id == id) {
                set(valueAtThumb(along(detail::GUIMouse()) - scrollbarDrag().grab));
                e.Use();
            }
            break;
        case EventType::MouseUp:
            if (g.hotControl == id) {
                g.hotControl = 0;
                scrollbarDrag().id = 0;
                e.Use();
            }
            break;
        case EventType::Repaint: {
            GUIDrawCommand bar =
                detail::StyleCommand(horizontal ? GUIDrawKind::HorizontalScrollbar : GUIDrawKind::VerticalScrollbar, r,
                                     GUIContent::none, style, id, false);
            bar.value = result;
            detail::Record(std::move(bar));
            float ts = thumbStart(result);
            Rect thumbRect =
                horizontal ? Rect(r.x + ts, r.y, thumbSize, r.height) : Rect(r.x, r.y + ts, r.width, thumbSize);
            GUIDrawCommand knob = detail::StyleCommand(
                horizontal ? GUIDrawKind::HorizontalScrollbarThumb : GUIDrawKind::VerticalScrollbarThumb, thumbRect,
                GUIContent::none, thumb, id, false);
            knob.value = result;
            detail::Record(std::move(knob));
            break;
        }
        default:
            break;
    }
    return result;
}

// ---- Textures ----

void RecordTexture(Rect position, Texture* image, Rect texCoords, ScaleMode mode, bool alphaBlend, float aspect) {
    GUIDrawCommand c;
    c.kind = GUIDrawKind::Texture;
    c.rect = position;
    c.texture = Ref<Texture>(image);
    c.texCoords = texCoords;
    c.scaleMode = mode;
    c.alphaBlend = alphaBlend;
    c.imageAspect = aspect;
    c.textColor = pass().color;
    detail::Record(std::move(c));
}

}  // namespace

// ---- State ----

Color GUI::color() { return pass().color; }
void GUI::setColor(Color value) { pass().color = value; }
Color GUI::backgroundColor() { return pass().backgroundColor; }
void GUI::setBackgroundColor(Color value) { pass().backgroundColor = value; }
Color GUI::contentColor() { return pass().contentColor; }
void GUI::setContentColor(Color value) { pass().contentColor = value; }
bool GUI::enabled() { return pass().enabled; }
void GUI::setEnabled(bool value) { pass().enabled = value; }
bool GUI::changed() { return pass().changed; }
void GUI::setChanged(bool value) { pass().changed = value; }
int GUI::depth() { return pass().owner ? pass().owner->depth : 0; }
void GUI::setDepth(int value) {
    if (pass().owner) pass().owner->depth = value;
}
Matrix4x4 GUI::matrix() { return pass().matrix; }
void GUI::setMatrix(const Matrix4x4& value) {
    detail::GUIPassState& p = pass();
    if (value.determinant() == 0.0f) {
        Debug::LogError(
            "Ignoring invalid matrix assigned to GUI.matrix - the matrix needs to be invertible. Did you scale "
            "by 0 on Z-axis?");
        return;
    }
    p.matrix = value;
    p.inverseMatrix = value.inverse();
    detail::RefreshMouse();
}
GUISkin* GUI::skin() { return &CurrentSkin(); }
void GUI::setSkin(GUISkin* value) { pass().skin = Ref<GUISkin>(value); }
std::string GUI::tooltip() { return gui().tooltip; }
void GUI::setTooltip(std::string_view value) { gui().tooltip = std::string(value); }

// ---- Labels, boxes, textures ----

void GUI::Label(Rect position, std::string_view text) { Label(position, TextContent(text), CurrentSkin().label); }
void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
    Label(position, TextContent(text), style);
}
void GUI::Label(Rect position, Texture* image) { Label(position, ImageContent(image), CurrentSkin().label); }
void GUI::Label(Rect position, Texture* image, const GUIStyle& style) { Label(position, ImageContent(image), style); }
void GUI::Label(Rect position, const GUIContent& content) { Label(position, content, CurrentSkin().label); }
void GUI::Label(Rect position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUI.Label")) return;
    if (CurrentType() == EventType::Repaint)
        detail::Record(detail::StyleCommand(GUIDrawKind::Label, position, content, style, 0, false));
}

void GUI::Box(Rect position, std::string_view text) { Box(position, TextContent(text), CurrentSkin().box); }
void GUI::Box(Rect position, std::string_view text, const GUIStyle& style) { Box(position, TextContent(text), style); }
void GUI::Box(Rect position, Texture* image) { Box(position, ImageContent(image), CurrentSkin().box); }
void GUI::Box(Rect position, const GUIContent& content) { Box(position, content, CurrentSkin().box); }
void GUI::Box(Rect position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUI.Box")) return;
    int id = detail::NextControlId(FocusType::Passive);
    if (CurrentType() == EventType::Repaint)
        detail::Record(detail::StyleCommand(GUIDrawKind::Box, position, content, style, id, false));
}

void GUI::DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend, float imageAspect) {
    if (!InPass("GUI.DrawTexture")) return;
    if (CurrentType() != EventType::Repaint) return;
    if (!image) {
        Debug::LogWarning("null texture passed to GUI.DrawTexture");
        return;
    }
    float aspect = imageAspect != 0.0f   ? imageAspect
                   : image->height() > 0 ? static_cast<float>(image->width()) / static_cast<float>(image->height())
                                         : 1.0f;
    Rect drawn = position;
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    float rectAspect = position.height != 0.0f ? position.width / position.height : aspect;
    if (scaleMode == ScaleMode::ScaleToFit) {
        if (rectAspect > aspect) {
            float w = position.height * aspect;
            drawn = Rect(position.x + (position.width - w) * 0.5f, position.y, w, position.height);
        } else {
            float h = aspect != 0.0f ? position.width / aspect : position.height;
            drawn = Rect(position.x, position.y + (position.height - h) * 0.5f, position.width, h);
        }
    } else if (scaleMode == ScaleMode::ScaleAndCrop) {
        if (rectAspect > aspect) {
            float v = aspect / rectAspect;
            uv = Rect(0.0f, (1.0f - v) * 0.5f, 1.0f, v);
        } else if (rectAspect < aspect) {
            float u = rectAspect / aspect;
            uv = Rect((1.0f - u) * 0.5f, 0.0f, u, 1.0f);
        }
    }
    RecordTexture(drawn, image, uv, scaleMode, alphaBlend, imageAspect);
}

void GUI::DrawTextureWithTexCoords(Rect position, Texture* image, Rect texCoords, bool alphaBlend) {
    if (!InPass("GUI.DrawTextureWithTexCoords")) return;
    if (CurrentType() != EventType::Repaint) return;
    if (!image) {
        Debug::LogWarning("null texture passed to GUI.DrawTextureWithTexCoords");
        return;
    }
    RecordTexture(position, image, texCoords, ScaleMode::StretchToFill, alphaBlend, 0.0f);
}

// ---- Buttons ----

bool GUI::Button(Rect position, std::string_view text) {
    return Button(position, TextContent(text), CurrentSkin().button);
}
bool GUI::Button(Rect position, std::string_view text, const GUIStyle& style) {
    return Button(position, TextContent(text), style);
}
bool GUI::Button(Rect position, Texture* image) { return Button(position, ImageContent(image), CurrentSkin().button); }
bool GUI::Button(Rect position, Texture* image, const GUIStyle& style) {
    return Button(position, ImageContent(image), style);
}
bool GUI::Button(Rect position, const GUIContent& content) { return Button(position, content, CurrentSkin().button); }
bool GUI::Button(Rect position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUI.Button")) return false;
    return DoButton(GUIDrawKind::Button, position, content, style);
}

bool GUI::RepeatButton(Rect position, std::string_view text) {
    return RepeatButton(position, TextContent(text), CurrentSkin().button);
}
bool GUI::RepeatButton(Rect position, std::string_view text, const GUIStyle& style) {
    return RepeatButton(position, TextContent(text), style);
}
bool GUI::RepeatButton(Rect position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUI.RepeatButton")) return false;
    return DoRepeatButton(position, content, style);
}

bool GUI::Toggle(Rect position, bool value, std::string_view text) {
    return Toggle(position, value, TextContent(text), CurrentSkin().toggle);
}
bool GUI::Toggle(Rect position, bool value, std::string_view text, const GUIStyle& style) {
    return Toggle(position, value, TextContent(text), style);
}
bool GUI::Toggle(Rect position, bool value, Texture* image) {
    return Toggle(position, value, ImageContent(image), CurrentSkin().toggle);
}
bool GUI::Toggle(Rect position, bool value, const GUIContent& content) {
    return Toggle(position, value, content, CurrentSkin().toggle);
}
bool GUI::Toggle(Rect position, bool value, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUI.Toggle")) return value;
    return DoButton(GUIDrawKind::Toggle, position, content, style, value) ? !value : value;
}

int GUI::Toolbar(Rect position, int selected, std::span<const std::string> texts) {
    return Toolbar(position, selected, texts, CurrentSkin().button);
}
int GUI::Toolbar(Rect position, int selected, std::span<const std::string> texts, const GUIStyle& style) {
    if (!InPass("GUI.Toolbar")) return selected;
    return DoGrid(position, selected, texts, static_cast<int>(texts.size()), style);
}
int GUI::SelectionGrid(Rect position, int selected, std::span<const std::string> texts, int xCount) {
    return SelectionGrid(position, selected, texts, xCount, CurrentSkin().button);
}
int GUI::SelectionGrid(Rect position, int selected, std::span<const std::string> texts, int xCount,
                       const GUIStyle& style) {
    if (!InPass("GUI.SelectionGrid")) return selected;
    return DoGrid(position, selected, texts, xCount, style);
}

// ---- Text entry ----

std::string GUI::TextField(Rect position, std::string_view text) {
    return TextField(position, text, -1, CurrentSkin().textField);
}
std::string GUI::TextField(Rect position, std::string_view text, int maxLength) {
    return TextField(position, text, maxLength, CurrentSkin().textField);
}
std::string GUI::TextField(Rect position, std::string_view text, const GUIStyle& style) {
    return TextField(position, text, -1, style);
}
std::string GUI::TextField(Rect position, std::string_view text, int maxLength, const GUIStyle& style) {
    if (!InPass("GUI.TextField")) return std::string(text);
    return DoTextField(GUIDrawKind::TextField, position, text, maxLength, style, false, 0);
}

std::string GUI::TextArea(Rect position, std::string_view text) {
    return TextArea(position, text, -1, CurrentSkin().textArea);
}
std::string GUI::TextArea(Rect position, std::string_view text, int maxLength) {
    return TextArea(position, text, maxLength, CurrentSkin().textArea);
}
std::string GUI::TextArea(Rect position, std::string_view text, const GUIStyle& style) {
    return TextArea(position, text, -1, style);
}
std::string GUI::TextArea(Rect position, std::string_view text, int maxLength, const GUIStyle& style) {
    if (!InPass("GUI.TextArea")) return std::string(text);
    return DoTextField(GUIDrawKind::TextArea, position, text, maxLength, style, true, 0);
}

std::string GUI::PasswordField(Rect position, std::string_view password, char32_t maskChar) {
    return PasswordField(position, password, maskChar, -1, CurrentSkin().textField);
}
std::string GUI::PasswordField(Rect position, std::string_view password, char32_t maskChar, int maxLength) {
    return PasswordField(position, password, maskChar, maxLength, CurrentSkin().textField);
}
std::string GUI::PasswordField(Rect position, std::string_view password, char32_t maskChar, const GUIStyle& style) {
    return PasswordField(position, password, maskChar, -1, style);
}
std::string GUI::PasswordField(Rect position, std::string_view password, char32_t maskChar, int maxLength,
                               const GUIStyle& style) {
    if (!InPass("GUI.PasswordField")) return std::string(password);
    return DoTextField(GUIDrawKind::PasswordField, position, password, maxLength, style, false,
                       maskChar ? maskChar : U'*');
}

// ---- Sliders and scrollbars ----

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue) {
    return HorizontalSlider(position, value, leftValue, rightValue, CurrentSkin().horizontalSlider,
                            CurrentSkin().horizontalSliderThumb);
}
float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, const GUIStyle& slider,
                            const GUIStyle& thumb) {
    if (!InPass("GUI.HorizontalSlider")) return value;
    return DoSlider(position, value, leftValue, rightValue, slider, thumb, true);
}
float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue) {
    return VerticalSlider(position, value, topValue, bottomValue, CurrentSkin().verticalSlider,
                          CurrentSkin().verticalSliderThumb);
}
float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue, const GUIStyle& slider,
                          const GUIStyle& thumb) {
    if (!InPass("GUI.VerticalSlider")) return value;
    return DoSlider(position, value, topValue, bottomValue, slider, thumb, false);
}
float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue) {
    return HorizontalScrollbar(position, value, size, leftValue, rightValue, CurrentSkin().horizontalScrollbar);
}
float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               const GUIStyle& style) {
    if (!InPass("GUI.HorizontalScrollbar")) return value;
    return DoScrollbar(position, value, size, leftValue, rightValue, style, CurrentSkin().horizontalScrollbarThumb,
                       true);
}
float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue) {
    return VerticalScrollbar(position, value, size, topValue, bottomValue, CurrentSkin().verticalScrollbar);
}
float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                             const GUIStyle& style) {
    if (!InPass("GUI.VerticalScrollbar")) return value;
    return DoScrollbar(position, value, size, topValue, bottomValue, style, CurrentSkin().verticalScrollbarThumb,
                       false);
}

// ---- Groups and scroll views ----

void GUI::BeginGroup(Rect position) { BeginGroup(position, GUIContent::none, GUIStyle::none); }
void GUI::BeginGroup(Rect position, const GUIStyle& style) { BeginGroup(position, GUIContent::none, style); }
void GUI::BeginGroup(Rect position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUI.BeginGroup")) return;
    int id = detail::NextControlId(FocusType::Passive);
    if (CurrentType() == EventType::Repaint && &style != &GUIStyle::none)
        detail::Record(detail::StyleCommand(GUIDrawKind::Group, position, content, style, id, false));
    detail::PushClip(position, Vector2::zero);
}

void GUI::EndGroup() {
    if (!InPass("GUI.EndGroup")) return;
    if (!detail::PopClip()) Debug::LogError("GUI Error: EndGroup was called without a matching BeginGroup.");
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical) {
    return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                           CurrentSkin().horizontalScrollbar, CurrentSkin().verticalScrollbar);
}
Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, const GUIStyle& horizontalScrollbar,
                             const GUIStyle& verticalScrollbar) {
    return BeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar, verticalScrollbar);
}
Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical, const GUIStyle& horizontalScrollbar,
                             const GUIStyle& verticalScrollbar) {
    if (!InPass("GUI.BeginScrollView")) return scrollPosition;
    detail::GUIPassState& p = pass();
    int id = detail::NextControlId(FocusType::Passive);
    detail::GUIScrollViewState& state = p.owner->scrollViews[id];
    if (state.apply) {
        scrollPosition = state.position;
        state.apply = false;
    }
    // A scrollbar style of no thickness (the empty style) shows no bar.
    const float hbar = horizontalScrollbar.fixedHeight;
    const float vbar = verticalScrollbar.fixedWidth;
    bool needV = alwaysShowVertical || viewRect.height > position.height;
    bool needH = alwaysShowHorizontal || viewRect.width > position.width - (needV ? vbar : 0.0f);
    if (needH && !needV) needV = viewRect.height > position.height - hbar;
    Rect clip(position.x, position.y, position.width - (needV ? vbar : 0.0f), position.height - (needH ? hbar : 0.0f));
    scrollPosition.x = std::clamp(scrollPosition.x, 0.0f, std::max(0.0f, viewRect.width - clip.width));
    scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, std::max(0.0f, viewRect.height - clip.height));
    if (CurrentType() == EventType::Repaint) {
        GUIDrawCommand c = detail::StyleCommand(GUIDrawKind::ScrollView, position, GUIContent::none,
                                                CurrentSkin().scrollView, id, false);
        c.value = scrollPosition.y;
        detail::Record(std::move(c));
    }
    if (needV && vbar > 0.0f)
        scrollPosition.y = DoScrollbar(Rect(clip.xMax(), position.y, vbar, clip.height), scrollPosition.y, clip.height,
                                       0.0f, std::max(viewRect.height, clip.height), verticalScrollbar,
                                       CurrentSkin().verticalScrollbarThumb, false);
    if (needH && hbar > 0.0f)
        scrollPosition.x = DoScrollbar(Rect(position.x, clip.yMax(), clip.width, hbar), scrollPosition.x, clip.width,
                                       0.0f, std::max(viewRect.width, clip.width), horizontalScrollbar,
                                       CurrentSkin().horizontalScrollbarThumb, true);
    state.position = scrollPosition;
    state.rect = position;
    state.viewRect = viewRect;
    state.clipRect = clip;
    p.scrollViews.push_back({id, position, viewRect, clip, scrollPosition});
    detail::PushClip(clip, Vector2(-scrollPosition.x - viewRect.x, -scrollPosition.y - viewRect.y));
    return scrollPosition;
}

void GUI::EndScrollView(bool handleScrollWheel) {
    if (!InPass("GUI.EndScrollView")) return;
    detail::GUIPassState& p = pass();
    if (p.scrollViews.empty()) {
        Debug::LogError("GUI Error: EndScrollView was called without a matching BeginScrollView.");
        return;
    }
    detail::GUIScrollFrame frame = p.scrollViews.back();
    p.scrollViews.pop_back();
    detail::PopClip();
    Event& e = Current();
    if (handleScrollWheel && e.type == EventType::ScrollWheel && GUIHit(frame.rect)) {
        Vector2 range(std::max(0.0f, frame.viewRect.width - frame.clipRect.width),
                      std::max(0.0f, frame.viewRect.height - frame.clipRect.height));
        Vector2 next(std::clamp(frame.position.x + e.delta.x * 20.0f, 0.0f, range.x),
                     std::clamp(frame.position.y + e.delta.y * 20.0f, 0.0f, range.y));
        if (next != frame.position) {
            detail::GUIScrollViewState& state = p.owner->scrollViews[frame.id];
            state.position = next;
            state.apply = true;
            e.Use();
        }
    }
}

void GUI::ScrollTo(Rect position) {
    if (!InPass("GUI.ScrollTo")) return;
    detail::GUIPassState& p = pass();
    if (p.scrollViews.empty()) return;
    detail::GUIScrollFrame& frame = p.scrollViews.back();
    detail::GUIScrollViewState& state = p.owner->scrollViews[frame.id];
    Vector2 pos = state.apply ? state.position : frame.position;
    Rect visible(pos.x + frame.viewRect.x, pos.y + frame.viewRect.y, frame.clipRect.width, frame.clipRect.height);
    if (position.xMin() < visible.xMin())
        pos.x -= visible.xMin() - position.xMin();
    else if (position.xMax() > visible.xMax())
        pos.x += std::min(position.xMax() - visible.xMax(), position.xMin() - visible.xMin());
    if (position.yMin() < visible.yMin())
        pos.y -= visible.yMin() - position.yMin();
    else if (position.yMax() > visible.yMax())
        pos.y += std::min(position.yMax() - visible.yMax(), position.yMin() - visible.yMin());
    pos.x = std::clamp(pos.x, 0.0f, std::max(0.0f, frame.viewRect.width - frame.clipRect.width));
    pos.y = std::clamp(pos.y, 0.0f, std::max(0.0f, frame.viewRect.height - frame.clipRect.height));
    if (pos != frame.position) {
        state.position = pos;
        state.apply = true;
    }
}

// ---- Windows ----

Rect GUI::Window(int id, Rect clientRect, WindowFunction func, std::string_view text) {
    return Window(id, clientRect, std::move(func), TextContent(text), CurrentSkin().window);
}
Rect GUI::Window(int id, Rect clientRect, WindowFunction func, std::string_view text, const GUIStyle& style) {
    return Window(id, clientRect, std::move(func), TextContent(text), style);
}
Rect GUI::Window(int id, Rect clientRect, WindowFunction func, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUI.Window")) return clientRect;
    detail::GUIPassState& p = pass();
    int control = detail::NextControlId(FocusType::Passive);
    if (CurrentType() == EventType::Repaint)
        detail::Record(detail::StyleCommand(GUIDrawKind::Window, clientRect, content, style, control, false));
    detail::PushClip(clientRect, Vector2::zero);
    detail::GUILayoutCache& layout = p.owner->layout;
    const std::size_t layoutDepth = layout.stack.size();
    detail::GUILayoutEntry* root = nullptr;
    if (CurrentType() == EventType::Layout) {
        auto entry = std::make_unique<detail::GUILayoutEntry>();
        entry->kind = detail::GUILayoutEntry::Kind::Area;
        entry->padding = style.padding;
        entry->rect = Rect(0.0f, 0.0f, clientRect.width, clientRect.height);
        root = entry.get();
        layout.roots.push_back(std::move(entry));
    } else if (layout.rootCursor < layout.roots.size() &&
               layout.roots[layout.rootCursor]->kind == detail::GUILayoutEntry::Kind::Area) {
        root = layout.roots[layout.rootCursor++].get();
    } else {
        layout.transients.push_back(std::make_unique<detail::GUILayoutEntry>());
        root = layout.transients.back().get();
        root->kind = detail::GUILayoutEntry::Kind::Area;
        root->rect = Rect(0.0f, 0.0f, clientRect.width, clientRect.height);
    }
    layout.stack.push_back(root);
    p.windows.push_back({id, clientRect});
    const std::size_t windowDepth = p.windows.size();
    const std::size_t clipDepth = p.clips.size();
    // Whatever the window function leaves open, or throws out of, is closed with the window.
    struct Close {
        detail::GUIPassState& p;
        detail::GUILayoutCache& layout;
        std::size_t layoutDepth, windowDepth, clipDepth;
        ~Close() {
            if (p.windows.size() >= windowDepth) p.windows.resize(windowDepth - 1);
            if (layout.stack.size() > layoutDepth) layout.stack.resize(layoutDepth);
            while (p.clips.size() >= clipDepth && !p.clips.empty()) detail::PopClip();
        }
    } close{p, layout, layoutDepth, windowDepth, clipDepth};
    if (func) func(id);
    Rect result = p.windows.size() >= windowDepth ? p.windows[windowDepth - 1].rect : clientRect;
    return result;
}

void GUI::DragWindow() { DragWindow(Rect(0.0f, 0.0f, 10000.0f, 10000.0f)); }

void GUI::DragWindow(Rect position) {
    if (!InPass("GUI.DragWindow")) return;
    detail::GUIPassState& p = pass();
    if (p.windows.empty()) {
        Debug::LogError("Dragwindow can only be called within a window callback");
        return;
    }
    int id = detail::NextControlId(FocusType::Passive);
    Event& e = Current();
    auto& g = gui();
    detail::GUIWindowFrame& window = p.windows.back();
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (p.enabled && GUIHit(position)) {
                g.hotControl = id;
                g.windowDrag = {id, p.screenMouse, window.rect.position()};
                e.Use();
            }
            break;
        case EventType::MouseDrag:
            if (g.hotControl == id && g.windowDrag.controlId == id) {
                window.rect.setPosition(g.windowDrag.startPosition + (p.screenMouse - g.windowDrag.startMouse));
                e.Use();
            }
            break;
        case EventType::MouseUp:
            if (g.hotControl == id) {
                if (g.windowDrag.controlId == id)
                    window.rect.setPosition(g.windowDrag.startPosition + (p.screenMouse - g.windowDrag.startMouse));
                g.hotControl = 0;
                g.windowDrag = {};
                e.Use();
            }
            break;
        default:
            break;
    }
}

// ---- Focus ----

void GUI::SetNextControlName(std::string_view name) {
    if (!InPass("GUI.SetNextControlName")) return;
    pass().nextControlName = std::string(name);
}

void GUI::FocusControl(std::string_view name) {
    auto& g = gui();
    std::string key(name);
    if (!key.empty()) {
        if (auto it = g.controlNames.find(key); it != g.controlNames.end()) {
            g.keyboardControl = it->second;
            g.hasPendingFocus = false;
            return;
        }
        // Not made yet in this frame: it takes focus when it is.
        g.pendingFocus = key;
        g.hasPendingFocus = true;
    } else {
        g.hasPendingFocus = false;
    }
    g.keyboardControl = 0;
}

std::string GUI::GetNameOfFocusedControl() {
    auto& g = gui();
    if (g.keyboardControl == 0) return {};
    for (const auto& [name, id] : g.controlNames)
        if (id == g.keyboardControl) return name;
    return {};
}

}  // namespace engine
