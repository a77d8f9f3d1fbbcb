/*
 * Turns a string into layered glyph quads and uploads them as one mesh. Start finds or creates the
 * components, then Rebuild decodes the text, lays it out once per layer, aligns the lines of each
 * layer, anchors the whole block and uploads the arrays. Most setters mark the mesh dirty and
 * Update rebuilds it, while colour setters rewrite a vertex range in place. Those ranges, the
 * submesh split and the material slots all depend on the same layer order, so they must change
 * together. The component also listens to its font, because rebuilding the font texture makes the
 * stored uvs stale.
 */
#include "shell/scene/LayeredTextMesh.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/text/Utf8.h"

namespace game {

using namespace engine;

void LayeredTextMesh::Describe(reflection::ClassBuilder<LayeredTextMesh, MonoBehaviour>& c) {
    c.field("manualMaterials", &LayeredTextMesh::manualMaterials);
    c.method("Rebuild", &LayeredTextMesh::Rebuild);
    c.method("RecreateMesh", &LayeredTextMesh::RecreateMesh);
}

// ---- Life -------------------------------------------------------------------------------------

void LayeredTextMesh::Start() {
    // Comes first because Rebuild writes to the mesh that this finds or creates.
    SetUpComponents();
    Rebuild(true);
}

void LayeredTextMesh::Update() {
    if (!dirty) return;
    // Cleared before the rebuild, so a property written while it runs still earns another one.
    dirty = false;
    Rebuild(true);
}

void LayeredTextMesh::OnEnable() { Register(settings.font.get()); }
void LayeredTextMesh::OnDisable() { Unregister(); }

void LayeredTextMesh::OnDestroy() {
    Unregister();
    // A mesh that was already on the filter is not in ownMesh_ and is left alone.
    if (ownMesh_) Object::Destroy(ownMesh_.get());
}

void LayeredTextMesh::Register(engine::Font* font) {
    // Dropping the old handler first keeps at most one registration per component. A null font
    // therefore just ends the listening.
    Unregister();
    if (!font) return;
    listenedFont_ = font;
    // The handler captures this, so it must be removed before the component goes; OnDisable and
    // OnDestroy both do so.
    listenHandle_ = font->AddTextureRebuiltHandler([this](engine::Font&) { Rebuild(true); });
}

void LayeredTextMesh::Unregister() {
    if (listenedFont_) listenedFont_->RemoveTextureRebuiltHandler(listenHandle_);
    listenedFont_ = nullptr;
    listenHandle_ = 0;
}

void LayeredTextMesh::SetUpComponents() {
    meshFilter = GetComponent<MeshFilter>();
    if (!meshFilter) meshFilter = gameObject()->AddComponent<MeshFilter>();
    // A mesh already on the filter is adopted, and Rebuild then overwrites its contents. A new one
    // is made only when the filter has none.
    mesh = meshFilter->sharedMesh();
    if (!mesh) {
        mesh = Mesh::Create(gameObject()->name() + std::to_string(GetInstanceID()));
        ownMesh_ = mesh;
        meshFilter->setSharedMesh(mesh.get());
    }
    meshRenderer = GetComponent<MeshRenderer>();
    if (!meshRenderer) meshRenderer = gameObject()->AddComponent<MeshRenderer>();
    // Leaves the renderer's materials entirely to whoever set the flag.
    if (manualMaterials) return;

    Material* fontMaterial = settings.font ? settings.font->material() : nullptr;
    Material* custom = settings.customMaterial.get();
    if (custom) {
        // The uvs are positions in the font's texture, so the custom material has to sample that
        // same texture.
        if (fontMaterial) custom->setMainTexture(fontMaterial->mainTexture());
        if (!settings.shadowEnabled && !settings.outlineEnabled) {
            meshRenderer->setSharedMaterial(custom);
        } else {
            // Shadow and outline draw with the font's material, the face with the custom one.
            if (meshRenderer->sharedMaterials().size() <= 1) meshRenderer->setSharedMaterials({fontMaterial, custom});
            // Slot 0 draws submesh 0, the shadow and outline, and slot 1 draws the face. A list
            // that already has two or more entries keeps all but slot 0.
            std::vector<Material*> both = meshRenderer->sharedMaterials();
            both[0] = fontMaterial;
            meshRenderer->setSharedMaterials(both);
        }
    } else {
        // Without a custom material Rebuild writes one submesh, so the list is cut to its first
        // material.
        meshRenderer->setSharedMaterials({meshRenderer->sharedMaterial()});
    }
}

void LayeredTextMesh::RecreateMesh() {
    SetUpComponents();
    if (mesh) Object::DestroyImmediate(mesh.get());
    mesh = Mesh::Create(std::to_string(GetInstanceID()));
    // Recorded as owned so that OnDestroy destroys the new mesh.
    ownMesh_ = mesh;
    if (meshFilter) meshFilter->setSharedMesh(mesh.get());
    if (!meshRenderer->sharedMaterial() && settings.font) meshRenderer->setSharedMaterial(settings.font->material());
    Rebuild(true);
}

// ---- Building ---------------------------------------------------------------------------------

int LayeredTextMesh::LayerCount() const noexcept {
    // Ranges from 1 to 6 and must agree with the order list in Rebuild. With shadow and outline
    // on, 10 characters take 60 quads, or 240 vertices.
    return 1 + (settings.shadowEnabled ? 1 : 0) + (settings.outlineEnabled ? 4 : 0);
}

// Runs before each layer, since every layer lays out the text from the start. The values left
// after the last layer describe a single layer, and AnchorVertices reads them as such.
void LayeredTextMesh::ResetLayout() {
    lineQuadCounts.clear();
    lineWidths.clear();
    currentLine = 0;
    glyphCentreSum = 0.0f;
}

void LayeredTextMesh::Rebuild(bool requestCharacters) {
    if (settings.text.empty() || !settings.font) return;
    // The font size is a divisor in every scale below.
    if (settings.fontSize <= 0) {
        Debug::LogError("LayeredTextMesh: font size " + std::to_string(settings.fontSize) +
                            " is not positive; the mesh is left as it was",
                        this);
        return;
    }
    engine::Font& font = *settings.font;
    // Must precede the layout: a glyph the font cannot supply is treated there as a line break.
    if (requestCharacters) font.RequestCharactersInTexture(settings.text, settings.fontSize);

    // One pass: a replaced pair never makes a new one, so this is what replacing the first pair
    // again and again gives.
    characters.clear();
    const std::string_view text = settings.text;
    // The loop has no step of its own; DecodeUtf8 moves at forward. The four bytes a, backslash,
    // n, b give three characters, and a backslash at the very end stays a backslash.
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            characters.push_back(kLineBreak);
            at += 2;
            continue;
        }
        characters.push_back(DecodeUtf8(text, at));
    }

    const int n = static_cast<int>(characters.size());
    const int layers = LayerCount();
    const std::size_t quads = static_cast<std::size_t>(layers) * static_cast<std::size_t>(n);
    // Everything starts at zero, so the slot of a line break stays a quad without area and draws
    // nothing.
    vertices.assign(quads * 4, Vector3());
    triangles.assign(quads * 6, 0);
    uvs.assign(quads * 4, Vector2());
    uvs2.assign(quads * 4, Vector2());
    colours.assign(quads * 4, Color());

    struct Layer {
        Vector3 offset;
        Color a, b;
    };
    // The position in this list fixes each layer's vertex range. The face must stay last, because
    // the submesh split and the face colour code count back from the end.
    std::vector<Layer> order;
    order.reserve(static_cast<std::size_t>(layers));
    if (settings.shadowEnabled) order.push_back({settings.shadowOffset, settings.shadowColour, settings.shadowColour});
    if (settings.outlineEnabled) {
        const float w = settings.outlineWidth;
        const Color c = settings.outlineColour;
        for (Vector3 o : {Vector3(w, 0, 0), Vector3(-w, 0, 0), Vector3(0, w, 0), Vector3(0, -w, 0)})
            order.push_back({o, c, c});
    }
    order.push_back({Vector3(), settings.faceColourA, settings.faceColourB});

    for (int p = 0; p < layers; ++p) {
        // Alignment has to happen inside this loop, before the next reset clears the line widths;
        // anchoring waits until all layers are in place. With n = 3, layer 2 fills slots 6 to 8.
        ResetLayout();
        const Layer& layer = order[static_cast<std::size_t>(p)];
        for (int k = 0; k < n; ++k)
            AddCharacter(characters[static_cast<std::size_t>(k)], p * n + k, layer.offset, layer.a, layer.b);
        AlignLines(p, n);
    }
    AnchorVertices(n);

    // Clearing first keeps old triangles from pointing past a shorter vertex list, and the
    // vertices go in before the triangles that index them.
    mesh->Clear();
    // Past what 16-bit indices reach, 32-bit ones; a text that shrinks again goes back to 16.
    mesh->setIndexFormat(vertices.size() > static_cast<std::size_t>(engine::Mesh::kMaxVertices16)
                             ? engine::IndexFormat::UInt32
                             : engine::IndexFormat::UInt16);
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uvs);
    mesh->SetUVs(1, uvs2);
    if (settings.customMaterial && (settings.shadowEnabled || settings.outlineEnabled)) {
        // Six indices per quad for every layer but the face. Three characters with a shadow alone
        // make 36 indices, split at 18.
        const std::size_t split = 6u * static_cast<std::size_t>(n) * static_cast<std::size_t>(layers - 1);
        mesh->setSubMeshCount(2);
        mesh->SetTriangles(std::span<const int>(triangles.data(), split), 0);
        mesh->SetTriangles(std::span<const int>(triangles.data() + split, triangles.size() - split), 1);
    } else {
        mesh->setTriangles(triangles);
    }
    mesh->SetColors(colours);
    // Counts finished rebuilds; the early returns above do not reach it.
    ++rebuilds_;
}

// Writes one glyph into its slot and moves the line's pen forward, so the characters of a layer
// must arrive in order.
void LayeredTextMesh::AddCharacter(char32_t c, int slot, Vector3 offset, Color a, Color b) {
    if (lineQuadCounts.empty()) lineQuadCounts.push_back(0);
    if (lineWidths.empty()) lineWidths.push_back(0.0f);
    CharacterInfo info;
    // The new line starts from the running quad total, which keeps lineQuadCounts cumulative.
    if (!settings.font->GetCharacterInfo(c, info, settings.fontSize)) {
        // A break, or a character the font lacks: a new line, and an empty slot.
        lineQuadCounts.push_back(lineQuadCounts[static_cast<std::size_t>(currentLine)]);
        lineWidths.push_back(0.0f);
        ++currentLine;
        return;
    }
    const std::size_t line = static_cast<std::size_t>(currentLine);
    lineQuadCounts[line] += 1;
    const float cs = settings.characterSize;
    // Converts font units at fontSize to mesh units. With characterSize 16 and fontSize 32 it is
    // 0.5, so a glyph 20 units wide spans 10.
    const float s = cs / static_cast<float>(settings.fontSize);
    const Vector3 layerOffset = offset * (cs * 0.1f);
    const float x0 = s * info.vert.x, y0 = s * info.vert.y;
    const float x1 = x0 + s * info.vert.width, y1 = y0 + s * info.vert.height;
    if (c != U' ') glyphCentreSum += s * (info.vert.y + info.vert.height * 0.5f);
    // The x is the sum of the advances so far on this line, so the width is raised only after the
    // vertices are written. With characterSize 16 and spacing 1, the third line sits at y -32.
    const Vector3 cursor(s * lineWidths[line], -(cs * static_cast<float>(currentLine) * settings.lineSpacing), 0.0f);
    const Vector3 base = layerOffset + cursor;
    const std::size_t v = static_cast<std::size_t>(slot) * 4;
    vertices[v + 0] = Vector3(x1, y1, 0.0f) + base;
    vertices[v + 1] = Vector3(x0, y1, 0.0f) + base;
    vertices[v + 2] = Vector3(x0, y0, 0.0f) + base;
    vertices[v + 3] = Vector3(x1, y0, 0.0f) + base;
    lineWidths[line] += static_cast<float>(info.advance);

    const std::size_t t = static_cast<std::size_t>(slot) * 6;
    const int q = slot * 4;
    // Two triangles sharing the diagonal from corner 0 to corner 2. Slot 2 gives 8, 9, 10 and 8,
    // 10, 11.
    const int indices[6] = {q, q + 1, q + 2, q, q + 2, q + 3};
    std::copy(std::begin(indices), std::end(indices), triangles.begin() + static_cast<std::ptrdiff_t>(t));

    const Rect& uv = info.uv;
    // A flipped glyph lies turned in the font texture: moving along its width changes v instead of
    // u.
    if (info.flipped) {
        uvs[v + 0] = Vector2(uv.x, uv.y + uv.height);
        uvs[v + 1] = Vector2(uv.x, uv.y);
        uvs[v + 2] = Vector2(uv.x + uv.width, uv.y);
        uvs[v + 3] = Vector2(uv.x + uv.width, uv.y + uv.height);
    } else {
        uvs[v + 0] = Vector2(uv.x + uv.width, uv.y);
        uvs[v + 1] = Vector2(uv.x, uv.y);
        uvs[v + 2] = Vector2(uv.x, uv.y + uv.height);
        uvs[v + 3] = Vector2(uv.x + uv.width, uv.y + uv.height);
    }
    // Taken before alignment and anchoring, so these coordinates include the layer offset but do
    // not depend on either setting.
    if (settings.customMaterial)
        for (std::size_t i = 0; i < 4; ++i) uvs2[v + i] = Vector2(vertices[v + i].x, vertices[v + i].y);
    // Corners 0 and 1 lie on the y + height edge and take b; corners 2 and 3 take a. Recolour
    // repeats this pattern.
    colours[v + 0] = b;
    colours[v + 1] = b;
    colours[v + 2] = a;
    colours[v + 3] = a;
}

void LayeredTextMesh::AlignLines(int layer, int n) {
    const float s = settings.characterSize / static_cast<float>(settings.fontSize);
    for (std::size_t i = 0; i < lineWidths.size(); ++i) {
        const float w = lineWidths[i];
        float shift = 0.0f;
        if (settings.alignment == 1) shift = -w * s;
        if (settings.alignment == 2) shift = -0.5f * w * s;
        if (shift == 0.0f) continue;
        // Each earlier line break holds an empty slot: hence the + i.
        const int before = i == 0 ? 0 : lineQuadCounts[i - 1];
        const int first = 4 * (layer * n + static_cast<int>(i) + before);
        const int end = 4 * (layer * n + static_cast<int>(i) + lineQuadCounts[i]);
        for (int v = first; v < end; ++v) vertices[static_cast<std::size_t>(v)].x += shift;
    }
}

void LayeredTextMesh::AnchorVertices(int n) {
    const int anchor = settings.anchor;
    // An anchor outside 0 to 8 leaves the block where alignment put it.
    if (anchor < 0 || anchor > 8) return;
    const float s = settings.characterSize / static_cast<float>(settings.fontSize);
    float widest = 0.0f;
    for (float w : lineWidths) widest = std::max(widest, w);
    const float W = widest * s;
    // [column][alignment]: column 0 left, 1 right, 2 centre.
    static constexpr float kHorizontal[3][3] = {{0.0f, 1.0f, 0.5f}, {-1.0f, 0.0f, -0.5f}, {-0.5f, 0.5f, 0.0f}};
    // Keeps the table index in bounds for any alignment value.
    const int alignment = std::clamp(settings.alignment, 0, 2);
    // Undoes the alignment's shift and applies the column's. With W = 40, right-aligned text spans
    // -40 to 0, and column 0 adds 40 to bring its left edge to 0.
    const float dx = kHorizontal[anchor % 3][alignment] * W;
    // currentLine is the index of the last line, so this is the distance from the first line to
    // the last.
    const float H = settings.characterSize * static_cast<float>(currentLine) * settings.lineSpacing;
    // Spaces and line breaks add nothing to the sum but do count in n, which is at least 1 because
    // Rebuild returns on empty text.
    const float m = glyphCentreSum / static_cast<float>(n);
    const int row = anchor / 3;
    // With H = 32 and m = 5 the rows move the block by -5, 11 and 27: the first line, the middle
    // or the last line comes to the origin.
    const float dy = row == 0 ? -m : row == 1 ? 0.5f * H - m : H - m;
    for (Vector3& v : vertices) {
        v.x += dx;
        v.y += dy;
    }
}

// ---- Colours ----------------------------------------------------------------------------------

void LayeredTextMesh::Recolour(int firstVertex, int count, Color a, Color b) {
    // firstVertex must be a multiple of 4, or the corner pattern slips.
    for (int i = 0; i < count; ++i) {
        const std::size_t v = static_cast<std::size_t>(firstVertex + i);
        // The layer count may have grown since the arrays were built, which puts the range past
        // their end. The pending rebuild then sets all colours from the settings.
        if (v >= colours.size()) break;
        colours[v] = (i % 4) < 2 ? b : a;
    }
}

// Uploads colours alone, without new geometry or a counted rebuild.
void LayeredTextMesh::ApplyColours() { mesh->SetColors(colours); }

void LayeredTextMesh::RecolourFace() {
    if (colours.empty() || !mesh) return;
    const int n = static_cast<int>(characters.size()), layers = LayerCount();
    // The face is the last layer: with 3 characters and a shadow it covers vertices 12 to 23.
    Recolour(4 * n * (layers - 1), 4 * n, settings.faceColourA, settings.faceColourB);
    ApplyColours();
}

void LayeredTextMesh::SetFaceColour(Color colour) {
    if (colours.empty() || !mesh) return;
    const int n = static_cast<int>(characters.size()), layers = LayerCount();
    // The colour is not stored in settings, so the next rebuild brings back the two face colours.
    Recolour(4 * n * (layers - 1), 4 * n, colour, colour);
    ApplyColours();
}

// ---- Properties -------------------------------------------------------------------------------

void LayeredTextMesh::setText(std::string value) {
    settings.text = std::move(value);
    dirty = true;
}

void LayeredTextMesh::setFont(engine::Font* value) {
    settings.font = value;
    // With a custom material or manual materials the renderer is left as it is. Passing null while
    // listening ends the registration below; a disabled component registers in OnEnable.
    if (!manualMaterials && !settings.customMaterial && meshRenderer && value)
        meshRenderer->setSharedMaterial(value->material());
    // Listen to the new font's rebuilds, not the old one's.
    if (listenedFont_ || (isActiveAndEnabled() && value)) Register(value);
    dirty = true;
}

void LayeredTextMesh::setCustomMaterial(Material* value) {
    // This choice also decides whether the rebuild fills uvs2 and splits off a face submesh. The
    // renderer's material list is set in SetUpComponents.
    settings.customMaterial = value;
    dirty = true;
}
void LayeredTextMesh::setFontSize(int value) {
    // A value of zero or less is stored, but Rebuild then logs an error and keeps the old mesh.
    settings.fontSize = value;
    dirty = true;
}
void LayeredTextMesh::setCharacterSize(float value) {
    settings.characterSize = value;
    dirty = true;
}
void LayeredTextMesh::setAnchor(int value) {
    settings.anchor = value;
    dirty = true;
}
void LayeredTextMesh::setAlignment(int value) {
    settings.alignment = value;
    dirty = true;
}
void LayeredTextMesh::setLineSpacing(float value) {
    settings.lineSpacing = value;
    dirty = true;
}
void LayeredTextMesh::setShadowEnabled(bool value) {
    // Adding or removing a layer moves the slots of those after it, so this takes a full rebuild,
    // as does the outline switch.
    settings.shadowEnabled = value;
    dirty = true;
}
void LayeredTextMesh::setShadowOffset(Vector3 value) {
    settings.shadowOffset = value;
    dirty = true;
}
void LayeredTextMesh::setOutlineEnabled(bool value) {
    settings.outlineEnabled = value;
    dirty = true;
}
void LayeredTextMesh::setOutlineWidth(float value) {
    settings.outlineWidth = value;
    dirty = true;
}

void LayeredTextMesh::setFaceColourA(Color value) {
    // Before the first build nothing is recoloured; the stored value is picked up by Rebuild.
    settings.faceColourA = value;
    RecolourFace();
}

void LayeredTextMesh::setFaceColourB(Color value) {
    settings.faceColourB = value;
    RecolourFace();
}

void LayeredTextMesh::setShadowColour(Color value) {
    settings.shadowColour = value;
    if (!settings.shadowEnabled || colours.empty() || !mesh) return;
    const int n = static_cast<int>(characters.size());
    // The shadow, when enabled, is layer 0. While it is off the colour is just stored for a later
    // rebuild.
    Recolour(0, 4 * n, value, value);
    ApplyColours();
}

void LayeredTextMesh::setOutlineColour(Color value) {
    settings.outlineColour = value;
    if (!settings.outlineEnabled || colours.empty() || !mesh) return;
    const int n = static_cast<int>(characters.size());
    // Four outline layers of 4n vertices each follow the shadow if there is one: 3 characters with
    // a shadow give vertices 12 to 59.
    Recolour(4 * n * (settings.shadowEnabled ? 1 : 0), 16 * n, value, value);
    ApplyColours();
}

}  // namespace game
