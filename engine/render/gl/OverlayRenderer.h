#pragma once
// OverlayRenderer: the 2D layers over the 3D frame, in the engine's order: the legacy screen
// texts, the immediate-mode GUI's draw list, the UI canvases by sorting order, the widget kit's panels by
// depth. Boxes, images and text; text keeps the fixed-advance metrics of the GUI (layout and
// tests depend on them) and draws each glyph inside its advance.

#include <string_view>
#include <vector>

#include "engine/gui/FontStyle.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Font;
class Texture;
}  // namespace engine

namespace engine::gl {

class GLDevice;
class GlyphAtlas;
struct Vertex;

class OverlayRenderer {
public:
    OverlayRenderer(GLDevice& device, GlyphAtlas& glyphs);
    ~OverlayRenderer();
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;

    // Draws into the bound screen framebuffer of that size.
    void Draw(int width, int height);
    // Draw split in two for a frame drawn later: the glyph lookups now (the atlas fills and
    // starts over as when every frame is drawn), the drawing when asked, with the atlas as is.
    void FindGlyphs(int width, int height);
    void DrawFoundGlyphs(int width, int height);

    // Rectangles are in screen pixels from the top left.
    struct TextStyle {
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wordWrap = false;
        bool richText = false;
        float scale = 1.0f;  // canvas pixels per unit
    };

private:
    void drawLegacyTexts();
    void drawGUI();
    void drawCanvases();
    void drawWidgets();
    void quad(Rect r, Rect uv, Color c);
    void flushQuads(Texture* texture, Rect clip);
    // Text already broken into lines, or broken here when `breakLines`.
    void text(std::string_view content, Rect box, const TextStyle& style, Color color, Rect clip, bool breakLines);
    void lines(const std::vector<std::string>& lines, Rect box, const TextStyle& style, Color color, Rect clip);
    void useProgram(bool glyphs);
    void scissor(Rect clip);

    void run(int width, int height, bool lookUp, bool draw);

    GLDevice& device_;
    GlyphAtlas& glyphs_;
    std::vector<Vertex> batch_;
    unsigned program_ = 0;
    int width_ = 0, height_ = 0;
    bool drawing_ = true;  // false: glyph lookups only, no GL
};

}  // namespace engine::gl
