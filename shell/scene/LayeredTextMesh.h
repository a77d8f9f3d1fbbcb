#pragma once
// Text as a mesh of glyph quads for the 3D scene, drawn with a dynamic font: a face with a
// two-colour vertical gradient, an optional drop shadow and an optional four-way outline, each
// layer a full copy of the quads. Several lines, three alignments, nine anchors. Property
// writes mark the mesh for one rebuild on the next frame; colour writes recolour at once.
//
// With n characters (after backslash-n pairs become line breaks) and L layers, quad slot
// layer × n + k belongs to character k; slot q owns vertices 4q..4q+3 and indices 6q..6q+5.
// Layer order: shadow, outline right, left, up, down, face last.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/Font.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

struct LayeredTextSettings {
    std::string text = "Layered text";
    engine::Ref<engine::Font> font;
    engine::Ref<engine::Material> customMaterial;
    int fontSize = 16;
    float characterSize = 16.0f;
    int anchor = 0;     // 0..8: column anchor mod 3 (left, right, centre), row anchor div 3
    int alignment = 0;  // 0 left, 1 right, 2 centre
    float lineSpacing = 1.0f;
    engine::Color faceColourA = engine::Color::white;  // at the glyph rectangle's y edge
    engine::Color faceColourB = engine::Color::white;  // at its y + height edge
    bool shadowEnabled = false;
    engine::Color shadowColour = engine::Color::black;
    engine::Vector3 shadowOffset{0.0f, -1.0f, 0.0f};  // in characterSize × 0.1
    bool outlineEnabled = false;
    engine::Color outlineColour = engine::Color::black;
    float outlineWidth = 0.3f;  // in characterSize × 0.1
};

class LayeredTextMesh : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LayeredTextMesh, engine::MonoBehaviour>& c);
    static constexpr char32_t kLineBreak = 10;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the mesh now; an empty text or a missing font changes nothing.
    void Rebuild(bool requestCharacters);
    void SetFaceColour(engine::Color colour);
    int VertexCount() const noexcept { return static_cast<int>(vertices.size()); }
    void RecreateMesh();

    const std::string& Text() const noexcept { return settings.text; }
    void setText(std::string value);
    engine::Font* Font() const noexcept { return settings.font.get(); }
    void setFont(engine::Font* value);
    engine::Material* CustomMaterial() const noexcept { return settings.customMaterial.get(); }
    void setCustomMaterial(engine::Material* value);
    int FontSize() const noexcept { return settings.fontSize; }
    void setFontSize(int value);
    float CharacterSize() const noexcept { return settings.characterSize; }
    void setCharacterSize(float value);
    int Anchor() const noexcept { return settings.anchor; }
    void setAnchor(int value);
    int Alignment() const noexcept { return settings.alignment; }
    void setAlignment(int value);
    float LineSpacing() const noexcept { return settings.lineSpacing; }
    void setLineSpacing(float value);
    engine::Color FaceColourA() const noexcept { return settings.faceColourA; }
    void setFaceColourA(engine::Color value);
    engine::Color FaceColourB() const noexcept { return settings.faceColourB; }
    void setFaceColourB(engine::Color value);
    bool ShadowEnabled() const noexcept { return settings.shadowEnabled; }
    void setShadowEnabled(bool value);
    engine::Color ShadowColour() const noexcept { return settings.shadowColour; }
    void setShadowColour(engine::Color value);
    engine::Vector3 ShadowOffset() const noexcept { return settings.shadowOffset; }
    void setShadowOffset(engine::Vector3 value);
    bool OutlineEnabled() const noexcept { return settings.outlineEnabled; }
    void setOutlineEnabled(bool value);
    engine::Color OutlineColour() const noexcept { return settings.outlineColour; }
    void setOutlineColour(engine::Color value);
    float OutlineWidth() const noexcept { return settings.outlineWidth; }
    void setOutlineWidth(float value);

    bool isDirty() const noexcept { return dirty; }
    int rebuildCount() const noexcept { return rebuilds_; }

    LayeredTextSettings settings;
    bool manualMaterials = false;
    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::u32string characters;
    bool dirty = false;
    int currentLine = 0;
    float glyphCentreSum = 0.0f;
    std::vector<int> lineQuadCounts;  // cumulative quads up to and including each line
    std::vector<float> lineWidths;    // advances per line, font units
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Vector2> uvs, uvs2;
    std::vector<engine::Color> colours;

private:
    void SetUpComponents();
    int LayerCount() const noexcept;
    void ResetLayout();
    void AddCharacter(char32_t c, int slot, engine::Vector3 offset, engine::Color a, engine::Color b);
    void AlignLines(int layer, int n);
    void AnchorVertices(int n);
    void RecolourFace();
    void Recolour(int firstVertex, int count, engine::Color a, engine::Color b);
    void ApplyColours();
    void Register(engine::Font* font);
    void Unregister();

    engine::Ref<engine::Font> listenedFont_;
    int listenHandle_ = 0;
    engine::Ref<engine::Mesh> ownMesh_;  // a mesh this component made, destroyed with it
    int rebuilds_ = 0;
};

}  // namespace game
