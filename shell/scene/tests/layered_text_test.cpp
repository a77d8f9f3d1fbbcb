// The layered text mesh: line breaks, quad slots per layer, alignment and anchoring, colours
// written at once, the two sub-meshes of a custom face material, and lazy rebuilds.

#include <algorithm>
#include <string>

#include "engine/gui/Font.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "shell/scene/LayeredTextMesh.h"
#include "engine/core/Transform.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

class LayeredTextTest : public testing::ShellTest {
protected:
    // Fixed-advance glyphs: at size 16 each is 8 wide and 16 high, so one unit a font unit here.
    LayeredTextMesh* Text(const std::string& text, bool shadow = false, bool outline = false) {
        // Each call makes a new font and stores it in the fixture, so font belongs to the latest
        // text. Its material is the one the sub-mesh test expects beside the custom one.
        font = Font::Create("Mono", 16);
        font->setMaterial(Material::Create(Shader::Find("GUI/Text Shader")));
        // Set up inactive, as scene data is, so that the first enable sees the font.
        GameObject* sign = GameObject::Create("Sign");
        sign->SetActive(false);
        auto* mesh = sign->AddComponent<LayeredTextMesh>();
        mesh->settings.text = text;
        mesh->settings.font = font;
        mesh->settings.shadowEnabled = shadow;
        mesh->settings.outlineEnabled = outline;
        // The two face colours differ so that a test can tell the halves of a quad apart: vertices
        // 0 and 1 carry colour B, vertices 2 and 3 colour A.
        mesh->settings.faceColourA = Color::red;
        mesh->settings.faceColourB = Color::yellow;
        sign->SetActive(true);
        return mesh;
    }
    // Null until Text() is called; tests use it to raise font events and to put the font back.
    Font* font = nullptr;
};

TEST_F(LayeredTextTest, ABackslashNBreaksTheLineAndHoldsAnEmptySlot) {
    // The literal holds four characters, a, a backslash, n and b; the backslash and the n become
    // one line break, which leaves three.
    LayeredTextMesh* text = Text("a\\nb");
    Runtime::step();
    ASSERT_EQ(text->characters.size(), 3u);
    EXPECT_EQ(text->characters[1], LayeredTextMesh::kLineBreak);
    // The break is counted with the line it opens: the first line has the quad of a, the second
    // the empty slot and the quad of b.
    EXPECT_EQ(text->lineQuadCounts, (std::vector<int>{1, 2}));
    EXPECT_EQ(text->currentLine, 1);
    const auto& v = text->vertices;
    // Three slots of four vertices, the break's included, so a character's index times four is its
    // first vertex within a layer.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_TRUE(v[4] == v[5] && v[5] == v[6] && v[6] == v[7]) << "the break's slot is empty";
    EXPECT_NEAR(v[0].y - v[8].y, 16.0f, 1e-4f) << "the second line one character size lower";
    EXPECT_NEAR(v[1].x, v[9].x, 1e-4f) << "both lines start at the left";

    // Only the pairs go: a lone backslash, a trailing one and "\\n" after a backslash.
    struct Case {
        std::string text;
        std::u32string characters;
    };
    // In the third case the text is two backslashes and an n: the first backslash is followed by
    // another one and stays, and the second pairs with the n, giving a backslash and a break.
    for (const Case& c : {Case{"x\\y", U"x\\y"}, Case{"x\\", U"x\\"}, Case{"\\\\n", U"\\\n"},
                          Case{"\\n\\n", U"\n\n"}}) {
        text->setText(c.text);
        Runtime::step();
        EXPECT_EQ(text->characters, c.characters) << c.text;
    }
}

TEST_F(LayeredTextTest, EveryLayerOwnsAQuadPerCharacter) {
    struct Case {
        bool shadow, outline;
        int layers;
    };
    // The face is one layer, a shadow adds one and an outline adds four, so both together make
    // six.
    for (const Case& c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 5}, Case{true, true, 6}}) {
        SCOPED_TRACE(c.layers);
        LayeredTextMesh* text = Text("ab\\nc", c.shadow, c.outline);  // n = 4
        Runtime::step();
        // Four slots of four vertices make 16 a layer, and four slots of six indices make 24; the
        // break's empty slot counts in both.
        EXPECT_EQ(text->VertexCount(), 16 * c.layers);
        EXPECT_EQ(static_cast<int>(text->mesh->triangles().size()), 24 * c.layers);
        // The face comes last, whatever is before it.
        const int face = 16 * (c.layers - 1);
        // With all six layers the face starts at vertex 80. The colours identify it, as the two
        // face colours are set on no other layer here.
        EXPECT_EQ(text->colours[static_cast<std::size_t>(face)], Color::yellow);
        EXPECT_EQ(text->colours[static_cast<std::size_t>(face + 2)], Color::red);
        Object::Destroy(text->gameObject());
    }
}

TEST_F(LayeredTextTest, AlignmentShiftsEachLineAndAnchorsPlaceTheBlock) {
    LayeredTextMesh* text = Text("abcd\\nab");
    // Alignment 2 centres each line and is written straight into the settings, ahead of the first
    // build.
    text->settings.alignment = 2;
    text->settings.anchor = 5;  // middle row, centre column
    Runtime::step();
    // Takes the lowest and highest x over whole slots, so the checks do not depend on the order of
    // vertices within a quad.
    auto spanOf = [&](int firstSlot, int slots) {
        float lo = 1e9f, hi = -1e9f;
        for (int q = firstSlot; q < firstSlot + slots; ++q)
            for (int i = 0; i < 4; ++i) {
                lo = std::min(lo, text->vertices[static_cast<std::size_t>(4 * q + i)].x);
                hi = std::max(hi, text->vertices[static_cast<std::size_t>(4 * q + i)].x);
            }
        return std::pair{lo, hi};
    };
    const auto [lo0, hi0] = spanOf(0, 4);
    // Slot 4 is the break, so the second line's letters are slots 5 and 6. Two glyphs of 8 are 16
    // wide and run from -8 to 8, while the first line's 32 run from -16 to 16.
    const auto [lo1, hi1] = spanOf(5, 2);
    EXPECT_NEAR(lo0, -16.0f, 1e-4f);
    EXPECT_NEAR(hi0, 16.0f, 1e-4f);
    EXPECT_NEAR(lo1, -8.0f, 1e-4f) << "the short line is centred on its own";
    EXPECT_NEAR(hi1, 8.0f, 1e-4f);

    struct Case {
        int alignment, anchor;
        float left;  // of the first line's first glyph
    };
    // Widest line 32: left alignment at a right anchor ends at 0, right alignment at a left
    // anchor starts at 0, an anchor outside 0..8 leaves the layout alone.
    for (const Case& c : {Case{0, 1, -32.0f}, Case{1, 0, 0.0f}, Case{0, 9, 0.0f}, Case{1, 2, -16.0f}}) {
        text->setAlignment(c.alignment);
        text->setAnchor(c.anchor);
        Runtime::step();
        // The first line is also the widest, so alignment does not move it within the block and
        // its left edge shows the anchor alone: -32 for a right anchor, -16 for a centred one and
        // 0 for a left one.
        EXPECT_NEAR(spanOf(0, 1).first, c.left, 1e-4f) << c.alignment << " at " << c.anchor;
    }
}

TEST_F(LayeredTextTest, ColourWritesRecolourAtOnceOnlyTheLayersThatExist) {
    LayeredTextMesh* text = Text("ab");
    Runtime::step();
    const int before = text->rebuildCount();
    text->setFaceColourA(Color::green);
    // No frame passes between the write and these checks, so the colours have to be in the mesh
    // already. Vertices 2 and 7 belong to the A half of the first and second quads, vertex 0 to a
    // B half.
    EXPECT_FALSE(text->isDirty());
    std::vector<Color> shown = text->mesh->colors();
    EXPECT_EQ(shown[2], Color::green);
    EXPECT_EQ(shown[7], Color::green);
    EXPECT_EQ(shown[0], Color::yellow);

    // Nothing visible changes, but the colour has to be kept in the settings, since the outline
    // enabled below is built with it.
    text->setOutlineColour(Color::blue);  // no outline layers
    EXPECT_EQ(text->mesh->colors(), shown);
    Runtime::step();
    EXPECT_EQ(text->rebuildCount(), before) << "colours cost no rebuild";

    text->setOutlineEnabled(true);
    Runtime::step();
    EXPECT_EQ(text->mesh->colors()[0], Color::blue) << "the stored colour at the next build";
    text->SetFaceColour(Color::white);
    // Two characters in four outline layers put eight quads before the face, so its first vertex
    // is 8 * 4 = 32.
    EXPECT_EQ(text->mesh->colors()[8 * 4], Color::white);
    EXPECT_EQ(text->settings.faceColourA, Color::green) << "SetFaceColour leaves the settings";
    text->setShadowColour(Color::magenta);
    // Vertex 0 belongs to the first outline layer, so a shadow colour written by position alone
    // would show up here.
    EXPECT_EQ(text->mesh->colors()[0], Color::blue) << "no shadow layer to recolour";
}

TEST_F(LayeredTextTest, ACustomFaceMaterialWithAShadowSplitsTheMesh) {
    LayeredTextMesh* text = Text("abc", true);
    Material* custom = Material::Create(Shader::Find("Unlit/Texture"));
    text->settings.customMaterial = custom;
    Runtime::step();
    ASSERT_EQ(text->mesh->subMeshCount(), 2);
    // With n = 3 characters and L = 2 layers the shadow takes 6 * 3 * 1 = 18 indices, and the face
    // takes its own 18.
    EXPECT_EQ(text->mesh->GetIndexCount(0), 18) << "6n(L - 1)";
    EXPECT_EQ(text->mesh->GetIndexCount(1), 18);
    // The shadow's three quads use vertices 0 to 11. The face's indices count on from there
    // because both sub-meshes share one vertex list.
    EXPECT_EQ(text->mesh->GetTriangles(1)[0], 12) << "the face's first quad";
    // The materials stand in sub-mesh order: the font's for the shadow, the custom one for the
    // face.
    EXPECT_EQ(text->meshRenderer->sharedMaterials(), (std::vector<Material*>{font->material(), custom}));
    EXPECT_EQ(text->mesh->uv2()[12].x, text->vertices[12].x) << "the face's own positions in uv2";
}

// A text too long for 16-bit indices takes 32-bit ones and is built whole; a short text after it
// goes back to 16 bits.
TEST_F(LayeredTextTest, ALongTextTakesThirtyTwoBitIndices) {
    struct Case {
        std::size_t characters;
        bool shadow, outline;
        IndexFormat format;
    };
    // The pairs sit on either side of the 16-bit limit: 16383 characters make 65532 vertices and
    // 16384 make 65536; with six layers, 2730 characters make 65520 and 2731 make 65544.
    for (const Case& c : {Case{16383, false, false, IndexFormat::UInt16}, Case{16384, false, false, IndexFormat::UInt32},
                          Case{2730, true, true, IndexFormat::UInt16}, Case{2731, true, true, IndexFormat::UInt32}}) {
        SCOPED_TRACE(c.characters);
        // Capturing starts before the text is created, so errors from its first enable count as
        // well as those from the build.
        LogCapture log;
        LayeredTextMesh* text = Text(std::string(c.characters, 'a'), c.shadow, c.outline);
        Runtime::step();
        const int layers = 1 + (c.shadow ? 1 : 0) + (c.outline ? 4 : 0);
        const int quads = layers * static_cast<int>(c.characters);
        EXPECT_EQ(text->mesh->indexFormat(), c.format);
        EXPECT_EQ(text->mesh->vertexCount(), 4 * quads);
        EXPECT_EQ(static_cast<int>(text->mesh->triangles().size()), 6 * quads);
        EXPECT_EQ(log.count(LogType::Error), 0);
        text->setText("ab");
        Runtime::step();
        EXPECT_EQ(text->mesh->indexFormat(), IndexFormat::UInt16);
        EXPECT_EQ(text->mesh->vertexCount(), 8 * layers);
        Object::Destroy(text->gameObject());
    }
}

TEST_F(LayeredTextTest, WritesInAFrameCostOneRebuildAndAFontRebuildOneMore) {
    LayeredTextMesh* text = Text("ab");
    Runtime::step();
    ASSERT_EQ(text->rebuildCount(), 1);
    text->setText("abc");
    text->setFontSize(32);
    text->setLineSpacing(2.0f);
    // Three steps, so the single extra rebuild shows both that the writes were gathered and that
    // the idle frames after them cost nothing.
    Runtime::step(3);
    EXPECT_EQ(text->rebuildCount(), 2);
    EXPECT_EQ(text->VertexCount(), 12);

    font->RaiseTextureRebuilt();
    // No step in between: the font's event rebuilds the text at once, unlike the setters, which
    // wait for the frame.
    EXPECT_EQ(text->rebuildCount(), 3);
    text->setEnabled(false);
    font->RaiseTextureRebuilt();
    EXPECT_EQ(text->rebuildCount(), 3) << "a disabled text does not listen";
    // Enabled again first, so that the text is listening when it is destroyed and the destruction
    // itself has to remove the handler.
    text->setEnabled(true);
    Object::Destroy(text->gameObject());
    Runtime::step();
    EXPECT_EQ(font->textureRebuiltHandlerCount(), 0);
}

TEST_F(LayeredTextTest, NoTextNoFontOrABadSizeLeavesTheMeshAsItWas) {
    LayeredTextMesh* text = Text("ab");
    Runtime::step();
    // A copy of the vertices for "ab", against which the mesh is compared after all three refused
    // builds.
    const std::vector<Vector3> built = text->mesh->vertices();
    text->setText("");
    Runtime::step();
    // Four characters would give 16 vertices instead of 8, so a build that went ahead without a
    // font or at size 0 would show in the final comparison.
    text->setText("abcd");
    text->settings.font = nullptr;
    text->Rebuild(true);
    text->settings.font = font;
    text->settings.fontSize = 0;
    LogCapture log;
    text->Rebuild(true);
    EXPECT_TRUE(log.contains(LogType::Error, "font size 0"));
    EXPECT_EQ(text->mesh->vertices(), built);
}

}  // namespace
}  // namespace game
