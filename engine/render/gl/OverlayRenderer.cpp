/*
 * Draws the flat layer of a frame as textured, tinted quads: legacy texts, immediate-mode GUI
 * commands, canvases and widgets, in that order, so later ones cover earlier ones. Each source is
 * turned into pixel rectangles measured from the top left, which quad collects in a shared batch
 * and flushQuads or lines sends to GL with one texture and one clip rectangle. The same walk can
 * run without drawing, which brings the needed glyphs into the atlas before a drawing walk
 * follows. Each run stores the screen size and the drawing flag that the helpers read.
 */
#include "engine/render/gl/OverlayRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/TextMetrics.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/GUIText.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphics.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UISprite.h"
#include "engine/widgetkit/UITexture.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine::gl {

namespace {

// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// give x 20, width 0. drawGUI relies on this to skip commands that are wholly clipped away.
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
}

Color mul(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// The GUI shows a control drawn while GUI.enabled is off at half its alpha, background and
// content alike.
constexpr float kDisabledAlpha = 0.5f;
// Works on a copy of the colour, so the command stays as recorded. An alpha of 0.8 becomes 0.4 for
// a disabled control.
Color dimmedIfDisabled(const GUIDrawCommand& cmd, Color c) {
    if (!cmd.enabled) c.a *= kDisabledAlpha;
    return c;
}

// The skin draws no images here; boxes of the default look stand in for its backgrounds. The
// skin's label style has no background, so a control drawn with it (or a copy) shows none.
bool defaultBackground(const GUIDrawCommand& cmd, Color& c) {
    // On false, c is left unset, so callers may read it only after true.
    if (cmd.styleName == "label") return false;
    const bool hover = cmd.hover, active = cmd.active || cmd.on;
    switch (cmd.kind) {
        case GUIDrawKind::Box:
        case GUIDrawKind::Window: c = Color(0.12f, 0.12f, 0.12f, 0.75f); return true;
        case GUIDrawKind::Button:
        case GUIDrawKind::RepeatButton:
        case GUIDrawKind::Toggle:
            // Pressed wins over hovered, and a control that is switched on counts as pressed, so a
            // set toggle stays dark under the pointer.
            c = active ? Color(0.18f, 0.18f, 0.18f, 0.9f) : hover ? Color(0.42f, 0.42f, 0.42f, 0.9f)
                                                                  : Color(0.3f, 0.3f, 0.3f, 0.9f);
            return true;
        case GUIDrawKind::TextField:
        case GUIDrawKind::TextArea:
        case GUIDrawKind::PasswordField: c = Color(0.05f, 0.05f, 0.05f, 0.9f); return true;
        case GUIDrawKind::HorizontalSlider:
        case GUIDrawKind::VerticalSlider:
        case GUIDrawKind::HorizontalScrollbar:
        case GUIDrawKind::VerticalScrollbar: c = Color(0.1f, 0.1f, 0.1f, 0.6f); return true;
        case GUIDrawKind::HorizontalSliderThumb:
        case GUIDrawKind::VerticalSliderThumb:
        case GUIDrawKind::HorizontalScrollbarThumb:
        case GUIDrawKind::VerticalScrollbarThumb: c = Color(0.55f, 0.55f, 0.55f, 0.95f); return true;
        default: return false;
    }
}

// From pixels of the bottom left to pixels of the top left.
Rect fromBottom(Rect r, int height) { return Rect(r.x, static_cast<float>(height) - r.y - r.height, r.width, r.height); }

}  // namespace

// The atlas cannot be copied, so it is held by reference and must outlive the renderer.
OverlayRenderer::OverlayRenderer(GLDevice& device, GlyphAtlas& glyphs) : device_(device), glyphs_(glyphs) {}
OverlayRenderer::~OverlayRenderer() = default;

void OverlayRenderer::Draw(int width, int height) { run(width, height, true, true); }
// Issues no GL calls itself. When DrawFoundGlyphs then runs with the same content and size, its
// lookups find the glyphs already stored, unless the atlas filled up on the way.
void OverlayRenderer::FindGlyphs(int width, int height) { run(width, height, true, false); }
void OverlayRenderer::DrawFoundGlyphs(int width, int height) { run(width, height, false, true); }

// lookUp decides only whether a full atlas may be emptied first; glyphs are asked for in either
// case. DrawFoundGlyphs passes false, because clearing there would throw away what FindGlyphs has
// just gathered.
void OverlayRenderer::run(int width, int height, bool lookUp, bool draw) {
    width_ = width;
    height_ = height;
    drawing_ = draw;
    // The same four walks run in the same order as when drawing, so the same glyphs are requested.
    // The helpers see drawing_ off and drop their quads in place of sending them.
    if (!draw) {
        if (glyphs_.full()) glyphs_.Clear();
        drawLegacyTexts();
        drawGUI();
        drawCanvases();
        drawWidgets();
        batch_.clear();
        drawing_ = true;
        return;
    }
    std::string error;
    program_ = device_.Program("overlay", GLShaderTable::OverlayVertex(), GLShaderTable::OverlayFragment(), error);
    // Returning here leaves the GL state untouched, since nothing has been enabled yet.
    if (!program_) return;
    // A full atlas starts over each frame, so that text keeps drawing.
    if (lookUp && glyphs_.full()) glyphs_.Clear();
    // All quads lie at depth zero and are layered purely by drawing order, so a depth test could
    // reject later ones that should cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // This blend expects colours that are not premultiplied by their alpha, which is why dimming a
    // control needs to change only c.a.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // The program must be current before the uniform calls below and the later ones in useProgram,
    // since glUniform acts on the program in use.
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    drawLegacyTexts();
    drawGUI();
    drawCanvases();
    drawWidgets();
    // A scissor left on would also limit later draws and clears, glClear included. Depth testing
    // and face culling are not turned back on here, so a pass that needs them has to enable them
    // itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

void OverlayRenderer::scissor(Rect clip) {
    if (!drawing_) return;
    const int x = static_cast<int>(std::floor(clip.x));
    // GL counts scissor rows from the bottom while clip rectangles count from the top. On a screen
    // 600 high, a clip at y 100 with height 50 starts at row 450.
    const int y = static_cast<int>(std::floor(static_cast<float>(height_) - clip.y - clip.height));
    // The sizes are held at zero or more because glScissor rejects negative ones with an error and
    // keeps the previous rectangle.
    glScissor(x, y, std::max(static_cast<int>(std::ceil(clip.width)), 0), std::max(static_cast<int>(std::ceil(clip.height)), 0));
}

// Only appends to the batch; nothing shows until flushQuads or lines sends it. Quads that differ
// in texture or clip must therefore be flushed separately.
void OverlayRenderer::quad(Rect r, Rect uv, Color c) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // uv rows grow upwards, screen rows downwards.
    const float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y + uv.height, vBottom = uv.y;
    const Vertex a{x0, y0, 0, 0, 0, 1, u0, vTop, c.r, c.g, c.b, c.a};
    const Vertex b{x1, y0, 0, 0, 0, 1, u1, vTop, c.r, c.g, c.b, c.a};
    const Vertex d{x1, y1, 0, 0, 0, 1, u1, vBottom, c.r, c.g, c.b, c.a};
    const Vertex e{x0, y1, 0, 0, 0, 1, u0, vBottom, c.r, c.g, c.b, c.a};
    // Two triangles that share the diagonal from the top left to the bottom right, six vertices
    // per quad, as GL_TRIANGLES has no shared corners without an index list.
    batch_.insert(batch_.end(), {a, b, d, a, d, e});
}

// Switches the shader between ordinary textures and the glyph atlas. The uniform keeps its value
// between draws, so both senders set it each time. Without drawing there may be no program in use,
// hence the guard.
void OverlayRenderer::useProgram(bool glyphs) {
    if (drawing_) glUniform1i(glGetUniformLocation(program_, "uGlyphs"), glyphs ? 1 : 0);
}

// Sends what quad has gathered and leaves the batch empty, so the next caller never redraws old
// quads. The texture may be null: plain coloured boxes are sent that way.
void OverlayRenderer::flushQuads(Texture* texture, Rect clip) {
    if (batch_.empty()) return;
    if (!drawing_) {
        batch_.clear();
        return;
    }
    useProgram(false);
    scissor(clip);
    glBindTexture(GL_TEXTURE_2D, device_.TextureOf(texture));
    device_.DrawStream(batch_, GL_TRIANGLES);
    batch_.clear();
}

// Breaks the content into lines and passes them to lines. Callers that already hold broken lines,
// as canvas labels do, go to lines directly.
void OverlayRenderer::text(std::string_view content, Rect box, const TextStyle& style, Color color, Rect clip,
                           bool breakLines) {
    if (content.empty()) return;
    TextSettings s;
    s.font = style.font;
    s.fontSize = style.fontSize;
    s.fontStyle = style.fontStyle;
    s.richText = style.richText;
    s.wordWrap = style.wordWrap;
    // Line breaking works in unscaled text units, so the pixel width is divided back: a box 200
    // pixels wide at scale 2 wraps at 100.
    s.wrapWidth = box.width / style.scale;
    std::vector<std::string> broken;
    if (breakLines) broken = TextMetrics::BreakLines(content, s);
    else broken.emplace_back(content);
    lines(broken, box, style, color, clip);
}

// Lays out lines on a fixed advance per character, whatever the width of each glyph, so that the
// drawn text agrees with the metrics used for wrapping and measuring. One call makes one draw,
// since all its glyphs share the atlas texture.
void OverlayRenderer::lines(const std::vector<std::string>& textLines, Rect box, const TextStyle& style, Color color,
                            Rect clip) {
    if (textLines.empty() || !glyphs_.available()) return;
    const int size = TextMetrics::EffectiveSize(style.font, style.fontSize);
    const float advance = TextMetrics::CharacterAdvance(style.font, size) * style.scale;
    const float lineHeight = TextMetrics::LineHeight(style.font, size) * style.scale;
    // Glyphs are rasterised at 0.85 of the scaled font size: size 20 at scale 1 asks for 17
    // pixels. The scale goes into the raster size, so enlarged text gets its own glyphs and is not
    // a stretched bitmap.
    const int pixelSize = std::max(static_cast<int>(std::lround(static_cast<float>(size) * style.scale * 0.85f)), 1);
    const bool bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
    const int anchor = static_cast<int>(style.alignment);
    // Relies on anchors being numbered row by row from the upper left. Anchor 7 gives column 1 and
    // row 2, which is centred at the bottom.
    const int column = anchor % 3, row = anchor / 3;
    const float total = lineHeight * static_cast<float>(textLines.size());
    float top = box.y;
    // Text taller than its box gets a top above the box here, so it overflows equally at both ends
    // and the clip decides what shows.
    if (row == 1) top = box.y + (box.height - total) * 0.5f;
    if (row == 2) top = box.y + box.height - total;
    for (const std::string& raw : textLines) {
        // Markup is removed after the lines are broken and before the width is counted, so tags
        // take no room in alignment.
        const std::string line = style.richText ? TextMetrics::StripRichText(raw) : raw;
        const float width = advance * static_cast<float>(TextMetrics::CodePointCount(line));
        float x = box.x;
        if (column == 1) x = box.x + (box.width - width) * 0.5f;
        if (column == 2) x = box.x + box.width - width;
        // Glyphs centred on the line, the cap height around its middle.
        const float baseline = std::round(top + (lineHeight + static_cast<float>(pixelSize) * 0.72f) * 0.5f);
        std::size_t offset = 0, length = 0;
        while (offset < line.size()) {
            const char32_t code = TextMetrics::DecodeAt(line, offset, length);
            // Steps at least one byte even if decoding reports a length of zero, so the loop
            // always ends.
            offset += std::max<std::size_t>(length, 1);
            const float cells = code == U'\t' ? static_cast<float>(TextMetrics::kTabCharacters) : 1.0f;
            // A glyph that is missing or has no pixels, such as a space, adds no quad, but the pen
            // still moves on below. This lookup is also what fills the atlas during FindGlyphs.
            if (const Glyph* g = glyphs_.Get(code, pixelSize, bold); g && g->width > 0) {
                // A glyph wider than its cell is squeezed to the advance so that it cannot run
                // into its neighbour; a narrower one is centred in the cell.
                const float gw = std::min(static_cast<float>(g->width), advance);
                const float x0 = std::round(x + (advance - gw) * 0.5f);
                const float y0 = baseline - static_cast<float>(g->bearingY);
                // Atlas rows run from the top: v0 is the glyph's top.
                quad(Rect(x0, y0, gw, static_cast<float>(g->height)), Rect(g->u0, g->v1, g->u1 - g->u0, g->v0 - g->v1),
                     color);
            }
            x += advance * cells;
        }
        top += lineHeight;
    }
    if (batch_.empty()) return;
    if (!drawing_) {
        batch_.clear();
        return;
    }
    useProgram(true);
    scissor(clip);
    // Bound only after the loop above, once every glyph of these lines has been asked for, so the
    // atlas pixels handed over include them.
    glBindTexture(GL_TEXTURE_2D, device_.GlyphTexture(glyphs_));
    device_.DrawStream(batch_, GL_TRIANGLES);
    batch_.clear();
}

// ---------------------------------------------------------------------------------------------
// The immediate-mode GUI

void OverlayRenderer::drawGUI() {
    for (const GUIDrawCommand& cmd : GUIDrawList::commands()) {
        if (cmd.kind == GUIDrawKind::Group || cmd.kind == GUIDrawKind::ScrollView) continue;
        // A clip rectangle with neither width nor height means no clipping and becomes the whole
        // screen. One with a single zero side is a real, empty clip, and the command is skipped
        // below.
        const Rect clip = intersect(cmd.clipRect.width > 0 || cmd.clipRect.height > 0
                                        ? cmd.clipRect
                                        : Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)),
                                    Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
        if (clip.width <= 0 || clip.height <= 0) continue;
        const Rect r = cmd.screenRect;
        Texture* image = cmd.texture.get();
        if (cmd.kind == GUIDrawKind::Texture) {
            if (!image) continue;
            Rect place = r;
            Rect uv = cmd.texCoords;
            // The aspect given with the command wins over the image's own; the height is held to
            // at least 1 to avoid dividing by zero.
            const float aspect = cmd.imageAspect > 0 ? cmd.imageAspect
                                                     : static_cast<float>(image->width()) / std::max(image->height(), 1);
            if (cmd.scaleMode == ScaleMode::ScaleToFit) {
                // Shrinks the rectangle and keeps the whole image. A square image in a 200 by 100
                // box is drawn 100 wide, starting 50 in.
                if (r.width / r.height > aspect) place = Rect(r.x + (r.width - r.height * aspect) * 0.5f, r.y, r.height * aspect, r.height);
                else place = Rect(r.x, r.y + (r.height - r.width / aspect) * 0.5f, r.width, r.width / aspect);
            } else if (cmd.scaleMode == ScaleMode::ScaleAndCrop) {
                const float ratio = (r.width / r.height) / aspect;
                // Keeps the rectangle and trims the uv range instead. For a square image in a 200
                // by 100 box the ratio is 2, so the middle half of the rows is shown, from 0.25 to
                // 0.75.
                if (ratio > 1) uv = Rect(uv.x, uv.y + uv.height * (1 - 1 / ratio) * 0.5f, uv.width, uv.height / ratio);
                else uv = Rect(uv.x + uv.width * (1 - ratio) * 0.5f, uv.y, uv.width * ratio, uv.height);
            }
            quad(place, uv, dimmedIfDisabled(cmd, cmd.color));
            flushQuads(image, clip);
            continue;
        }
        Color background;
        const Color tint = dimmedIfDisabled(cmd, mul(cmd.backgroundColor, cmd.color));
        // The order of the cases matters: an image replaces the default box, except on a label,
        // where it is content and so takes the content colour without the background tint.
        if (image && cmd.kind != GUIDrawKind::Label) {
            quad(r, Rect(0, 0, 1, 1), tint);
            flushQuads(image, clip);
        } else if (defaultBackground(cmd, background)) {
            quad(r, Rect(0, 0, 1, 1), mul(background, tint));
            flushQuads(nullptr, clip);
        } else if (image) {
            // A label's content image, kept to its aspect in the middle.
            const float aspect = static_cast<float>(image->width()) / std::max(image->height(), 1);
            Rect place = r;
            if (r.width / std::max(r.height, 1.0f) > aspect) place = Rect(r.x + (r.width - r.height * aspect) * 0.5f, r.y, r.height * aspect, r.height);
            quad(place, Rect(0, 0, 1, 1), dimmedIfDisabled(cmd, cmd.color));
            flushQuads(image, clip);
        }
        if (cmd.text.empty()) continue;
        TextStyle style;
        style.fontSize = cmd.fontSize;
        style.fontStyle = cmd.fontStyle;
        style.alignment = cmd.alignment;
        style.wordWrap = cmd.wordWrap;
        style.richText = cmd.richText;
        // Text is cut at the control's own edges as well as at the surrounding clip.
        text(cmd.text, r, style, dimmedIfDisabled(cmd, cmd.textColor), intersect(clip, r), true);
    }
}

// ---------------------------------------------------------------------------------------------
// The UI canvases

void OverlayRenderer::drawCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::allCanvases())
        if (c->isRootCanvas()) roots.push_back(c);
    // A stable sort keeps canvases of equal order in the sequence the list gave them, so their
    // overlap does not flicker between frames.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
    const Rect screen(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    for (Canvas* canvas : roots) {
        const float canvasScale = canvas->scaleFactor();
        for (Graphic* g : detail::DrawOrder(canvas)) {
            if (!g->isVisible()) continue;
            const Rect r = fromBottom(detail::ScreenRectOf(g->rectTransform()), height_);
            const Color color = g->visibleColor();
            Rect masked;
            // masked holds a usable rectangle only when MaskClip returns true; otherwise the
            // graphic is limited by the screen alone.
            const Rect area = detail::MaskClip(g, masked) ? intersect(screen, fromBottom(masked, height_)) : screen;
            if (auto* image = dynamic_cast<Image*>(g)) {
                Rect place = r;
                Rect uv(0, 0, 1, 1);
                Texture2D* texture = nullptr;
                // Without a sprite the texture stays null and the image is sent as a box in its
                // colour.
                if (Sprite* sprite = image->overrideSprite(); sprite && sprite->texture()) {
                    texture = sprite->texture();
                    const Rect tr = sprite->textureRect();
                    const float tw = static_cast<float>(std::max(texture->width(), 1));
                    const float th = static_cast<float>(std::max(texture->height(), 1));
                    // Turns the sprite's pixel rectangle into fractions of its texture: 64 pixels
                    // starting at 128 in a texture 256 wide give x 0.5 and width 0.25.
                    uv = Rect(tr.x / tw, tr.y / th, tr.width / tw, tr.height / th);
                }
                if (image->type() == Image::Type::Filled) {
                    const float amount = std::clamp(image->fillAmount(), 0.0f, 1.0f);
                    if (image->fillMethod() == Image::FillMethod::Vertical) {
                        // Fills from the bottom up. At 0.25 a box 100 high keeps its lowest 25
                        // pixels, and since uv starts at the bottom row, shortening its height
                        // keeps the matching part of the image unstretched.
                        place = Rect(r.x, r.y + r.height * (1 - amount), r.width, r.height * amount);
                        uv.height *= amount;
                    } else {
                        // Radial fills are shown as horizontal ones.
                        place.width *= amount;
                        uv.width *= amount;
                    }
                }
                quad(place, uv, color);
                flushQuads(texture, area);
            } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                quad(r, raw->uvRect(), color);
                flushQuads(raw->texture(), area);
            } else if (auto* label = dynamic_cast<Text*>(g)) {
                TextStyle style;
                style.font = label->font();
                style.fontSize = label->displayedFontSize();
                style.fontStyle = label->fontStyle();
                style.alignment = label->alignment();
                style.richText = label->supportRichText();
                // Text scales with its box on the screen, as images do: a world-space canvas's
                // box grows with the resolution while its scale factor stays put.
                const Rect local = label->rectTransform()->rect();
                // A label 40 units high that covers 80 pixels gets scale 2. The width serves when
                // the height is zero, and the canvas's own factor when both are, so nothing is
                // divided by zero.
                style.scale = local.height > 0 ? r.height / local.height
                              : local.width > 0 ? r.width / local.width
                                                : canvasScale;
                const Rect clip = label->verticalOverflow() == VerticalWrapMode::Truncate ? intersect(area, r) : area;
                lines(label->visibleLines(), r, style, color, clip);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The widget kit

// A legacy text's position is its place in viewport coordinates; its anchor says which point
// of the text's box sits there.
void OverlayRenderer::drawLegacyTexts() {
    const Rect screen(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    for (const GUIText* label : Object::FindObjectsOfType<GUIText>()) {
        if (!label->enabled() || !label->gameObject()->activeInHierarchy() || label->text().empty()) continue;
        TextStyle style;
        style.fontSize = label->fontSize();
        style.alignment = label->anchor();
        TextSettings settings;
        settings.fontSize = style.fontSize;
        const Vector2 size = TextMetrics::Measure(label->text(), settings);
        const Vector3 at = label->transform()->position();
        // Viewport y grows upwards, hence the flip: (0.5, 1) on an 800 by 600 screen is pixel
        // (400, 0), the middle of the top edge.
        const float px = at.x * static_cast<float>(width_), py = (1.0f - at.y) * static_cast<float>(height_);
        const int column = TextAnchorColumn(label->anchor()), row = TextAnchorRow(label->anchor());
        // Moves the box back by half its width per column: for a text 100 wide, column 0 moves it
        // by nothing, 1 by 50 and 2 by 100.
        const float x = px - size.x * 0.5f * static_cast<float>(column);
        const float y = py - size.y * 0.5f * static_cast<float>(row);
        text(label->text(), Rect(x, y, size.x, size.y), style, label->color(), screen, false);
    }
}

void OverlayRenderer::drawWidgets() {
    // A widget outside any panel gets the one the kit would make for it, so that it draws.
    for (UIWidget* w : UIWidget::list())
        if (!w->panel()) UIPanel::Find(w->transform(), true);
    // Read only after the loop above, so panels made there are included. It is a copy, as is the
    // widget list below, so sorting leaves the kit's own order alone.
    std::vector<UIPanel*> panels = UIPanel::list();
    std::stable_sort(panels.begin(), panels.end(), [](const UIPanel* a, const UIPanel* b) { return a->depth() < b->depth(); });
    std::vector<UIWidget*> widgets = UIWidget::list();
    // Depth compares widgets only within one panel, as the panels form the outer loop. A widget of
    // depth 100 in a lower panel is still covered by one of depth 1 in a higher panel.
    std::stable_sort(widgets.begin(), widgets.end(), [](const UIWidget* a, const UIWidget* b) { return a->depth() < b->depth(); });
    const Rect screen(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    for (UIPanel* panel : panels) {
        for (UIWidget* w : widgets) {
            if (w->panel() != panel) continue;
            const float alpha = w->finalAlpha();
            if (alpha <= 0.0f) continue;
            // Corners on the screen through the camera that draws the widget's layer; without
            // one, world units are pixels from the screen's centre.
            const auto corners = w->worldCorners();
            Camera* camera = NGUITools::FindCameraForLayer(w->gameObject()->layer());
            // Starting from reversed extremes lets the first corner set all four bounds. The
            // result is the upright box around the projected corners.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const Vector3& c : corners) {
                Vector3 p = camera ? camera->WorldToScreenPoint(c)
                                   : Vector3(c.x + static_cast<float>(width_) * 0.5f, c.y + static_cast<float>(height_) * 0.5f, 0);
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            const Rect r = fromBottom(Rect(x0, y0, x1 - x0, y1 - y0), height_);
            Color color = w->color();
            // Replaces the colour's own alpha; it does not multiply it.
            color.a = alpha;
            Rect clip = screen;
            if (panel->hasClipping()) {
                const Vector4 region = panel->finalClipRegion();
                const Vector3 centre = panel->transform()->TransformPoint(Vector3(region.x, region.y, 0));
                const Vector3 p = camera ? camera->WorldToScreenPoint(centre)
                                         : Vector3(centre.x + static_cast<float>(width_) * 0.5f,
                                                   centre.y + static_cast<float>(height_) * 0.5f, 0);
                // Screen pixels per widget unit, used to size the panel's region, whose x and y
                // are its centre and z and w its full size. A widget 100 units wide that covers
                // 200 pixels gives 2, so a region 300 wide clips at 600 pixels.
                const float sx = r.width / std::max(static_cast<float>(w->width()), 1.0f);
                clip = intersect(screen, fromBottom(Rect(p.x - region.z * 0.5f * sx, p.y - region.w * 0.5f * sx,
                                                         region.z * sx, region.w * sx),
                                                    height_));
            }
            if (auto* label = dynamic_cast<UILabel*>(w)) {
                TextStyle style;
                style.font = label->trueTypeFont();
                style.fontSize = label->finalFontSize();
                // The kit aligns a label's text by its pivot.
                static constexpr TextAnchor byPivot[] = {
                    TextAnchor::UpperLeft,  TextAnchor::UpperCenter,  TextAnchor::UpperRight,
                    TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight,
                    TextAnchor::LowerLeft,  TextAnchor::LowerCenter,  TextAnchor::LowerRight};
                // Indexed by the pivot's number, so the table must keep the order of the pivot
                // enumeration.
                style.alignment = byPivot[static_cast<int>(label->pivot())];
                style.wordWrap = true;
                // The same ratio as for the clip region, so text grows with its widget on the
                // screen.
                style.scale = r.width / std::max(static_cast<float>(w->width()), 1.0f);
                text(label->processedText(), r, style, color, clip, true);
            } else if (auto* texture = dynamic_cast<UITexture*>(w)) {
                quad(r, Rect(0, 0, 1, 1), color);
                flushQuads(texture->mainTexture(), clip);
            } else if (dynamic_cast<UISprite*>(w)) {
                // Atlas images are not kept by the stand-in: the sprite shows as its colour.
                quad(r, Rect(0, 0, 1, 1), color);
                flushQuads(nullptr, clip);
            }
        }
    }
}

}  // namespace engine::gl
