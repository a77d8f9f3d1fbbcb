#pragma once
// The immediate-mode GUI's draw list: every draw of a frame's repaint pass, in drawing order
// (back to front), as tests and the demo read it. The list is emptied when the next frame's GUI
// passes begin, so after Runtime::step it holds what that frame showed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/FontStyle.h"
#include "engine/gui/ScaleMode.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class GUIDrawKind {
    Label,
    Box,
    Button,
    RepeatButton,
    Toggle,
    TextField,
    TextArea,
    PasswordField,
    HorizontalSlider,
    HorizontalSliderThumb,
    VerticalSlider,
    VerticalSliderThumb,
    HorizontalScrollbar,
    HorizontalScrollbarThumb,
    VerticalScrollbar,
    VerticalScrollbarThumb,
    Window,
    Group,
    ScrollView,
    Texture,  // DrawTexture and DrawTextureWithTexCoords
    Style,    // a script's own GUIStyle.Draw
};

const char* ToString(GUIDrawKind kind);

struct GUIDrawCommand {
    GUIDrawKind kind = GUIDrawKind::Label;
    Rect rect;         // in the GUI coordinates of the call
    Rect screenRect;   // on the screen (pixels from the top left), after groups and GUI.matrix
    Rect clipRect;     // the visible area of the enclosing groups, on the screen
    std::string text;  // as shown: a password field's text is masked
    std::string tooltip;
    std::string styleName;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = false;
    Color color = Color::white;            // GUI.color
    Color backgroundColor = Color::white;  // GUI.backgroundColor
    Color contentColor = Color::white;     // GUI.contentColor
    Color textColor = Color::white;        // the style state's text colour tinted by color and contentColor
    Ref<Texture> texture;                  // the drawn image, the content's image, or the state's background
    Rect texCoords{0.0f, 0.0f, 1.0f, 1.0f};
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    bool alphaBlend = true;
    float imageAspect = 0.0f;
    int controlId = 0;
    bool hover = false;
    bool active = false;
    bool on = false;
    bool focused = false;
    bool enabled = true;   // GUI.enabled
    float value = 0.0f;    // sliders and scrollbars
    int cursorIndex = -1;  // text entry with keyboard focus: caret and selection start
    int selectIndex = -1;
    int depth = 0;  // GUI.depth of the drawing behaviour
    Matrix4x4 matrix = Matrix4x4::identity;
    int ownerInstanceId = 0;  // the behaviour whose OnGUI drew it
};

class GUIDrawList {
public:
    // The draws of the last repaint pass.
    static const std::vector<GUIDrawCommand>& commands();
    // The non-empty texts drawn, in drawing order.
    static std::vector<std::string> texts();
    // The first draw of that kind with exactly that text, or null.
    static const GUIDrawCommand* Find(GUIDrawKind kind, std::string_view text);
    // The first draw with that text, of any kind.
    static const GUIDrawCommand* FindText(std::string_view text);
    static std::vector<const GUIDrawCommand*> FindAll(GUIDrawKind kind);
    static int Count(GUIDrawKind kind);
};

}  // namespace engine
