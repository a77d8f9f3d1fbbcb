// Texture-sheet animation: the tile sequence, looping, reverse, rates, and the materials it
// plays on.

#include <gtest/gtest.h>

#include "effects/controller/EffectTexts.h"
#include "effects/packs/UvTileAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector2;

// Plays a 4 by 4 tile sheet and compares the texture offsets written to the materials with those
// worked out for each tile. Sequence tests call StepFrame by hand after one runtime step has
// started the animator, while the rate tests let the runtime's clock drive it. That first runtime
// step also takes the first animation step, so expected indices begin one past the start tile.
class UvTileAnimatorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixed step of 0.01 s is a fifth of a tile's time at 20 tiles a second, so the clock
        // can't skip tiles.
        Runtime::setFrameDelta(0.01f);
    }
    static engine::Material* Sheet() { return engine::Material::Create(engine::Shader::Find("Unlit/Texture")); }
    static Vector2 Offset(engine::Material* m) { return m->GetTextureOffset(EffectTexts::TileTextureProperties[0]); }
    // The offsets of a renderer's own material after the start and after each of `steps` steps.
    static std::vector<Vector2> Play(UvTileAnimator* a, int steps) {
        engine::Renderer* r = a->GetComponent<engine::Renderer>();
        std::vector<Vector2> seen;
        Runtime::step();
        // The first entry is already one step past the start tile: in reverse it is frame 2, not
        // 3.
        seen.push_back(Offset(r->material()));
        for (int i = 0; i < steps; ++i) {
            a->StepFrame();
            seen.push_back(Offset(r->material()));
        }
        return seen;
    }
};

TEST_F(UvTileAnimatorTest, TheDefaultSheetStartsAtTheLastTileOfTheBottomRowAndWrapsAfterFrame15) {
    GameObject* o = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    auto* a = o->AddComponent<UvTileAnimator>();
    engine::Renderer* r = o->GetComponent<engine::Renderer>();
    Runtime::step();
    // The first step runs with the start: the start tile shows only before it.
    a->ResetAnimation();
    // The start tile is index 3, column 3 of row 0. The offset is (column / 4, 1 - row / 4), and
    // on a repeating texture a y of 1 shows the same as 0, the bottom row.
    EXPECT_EQ(Offset(r->material()), Vector2(0.75f, 1.0f));
    EXPECT_EQ(r->material()->GetTextureScale(EffectTexts::TileTextureProperties[0]), Vector2(0.25f, 0.25f));
    a->StepFrame();
    EXPECT_EQ(a->index(), 4);
    EXPECT_EQ(Offset(r->material()), Vector2(0.0f, 0.75f));
    while (a->index() != 15) a->StepFrame();
    // Index 15 is column 3, row 3, so y = 1 - 3/4 = 0.25. The next step goes to index 0 and not to
    // the start tile 3.
    EXPECT_EQ(Offset(r->material()), Vector2(0.75f, 0.25f));
    a->StepFrame();
    EXPECT_EQ(a->index(), 0);
    EXPECT_EQ(Offset(r->material()), Vector2(0.0f, 1.0f));
}

TEST_F(UvTileAnimatorTest, ReverseRunsOnBelowZeroAndTheTilesKeepCycling) {
    GameObject* o = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    auto* a = o->AddComponent<UvTileAnimator>();
    a->Reverse = true;
    const std::vector<Vector2> seen = Play(a, 3);
    EXPECT_EQ(seen[0], Vector2(0.5f, 1.0f));    // frame 2
    EXPECT_EQ(seen[2], Vector2(0.0f, 1.0f));    // frame 0
    EXPECT_EQ(seen[3], Vector2(-0.25f, 1.0f));  // frame -1: the repeating texture shows the last column
    // The index itself is not brought back to 15. It simply runs on below zero.
    EXPECT_EQ(a->index(), -1);
}

TEST_F(UvTileAnimatorTest, WithoutLoopOnePassOfSixteenStepsAndFpsZeroStepsOnce) {
    const struct {
        bool loop;
        float fps;
        int steps;  // -1: on and on
        bool running;
    } cases[] = {{false, 20.0f, 16, false}, {false, 0.0f, 1, true}, {true, 20.0f, -1, true}};
    for (auto c : cases) {
        GameObject* o = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
        auto* a = o->AddComponent<UvTileAnimator>();
        a->Loop = c.loop;
        a->Fps = c.fps;
        Runtime::step();
        // About 2 s at 20 tiles a second allow for some 39 steps. That is well past the 16 after
        // which a single pass stops, and enough for the looping case to exceed 30.
        Runtime::runFor(1.97f);
        if (c.steps < 0)
            EXPECT_GT(a->stepCount(), 30) << c.fps;
        else
            EXPECT_EQ(a->stepCount(), c.steps) << c.loop << " " << c.fps;
        EXPECT_EQ(a->running(), c.running) << c.loop << " " << c.fps;
        engine::Object::DestroyImmediate(o);
    }
}

TEST_F(UvTileAnimatorTest, AListOfMaterialsPlaysShiftedByTheFrameOffset) {
    GameObject* o = GameObject::Create("Sheets");
    auto* a = o->AddComponent<UvTileAnimator>();
    engine::Material* first = Sheet();
    engine::Material* second = Sheet();
    a->Materials = {engine::Ref<engine::Material>(first), engine::Ref<engine::Material>(second)};
    a->FrameOffset = 18;  // taken modulo the 16 frames
    Runtime::step();
    EXPECT_EQ(a->FrameOffset, 2);
    EXPECT_EQ(a->index(), 4);
    // The offset of 18 becomes 18 % 16 = 2 and is written back to the field. It is then added once
    // more for each material: index 4 gives tile 4 + 2 = 6 for the first and 4 + 2 * 2 = 8 for the
    // second.
    EXPECT_EQ(Offset(first), a->TileOffset(6));
    EXPECT_EQ(Offset(second), a->TileOffset(8));
}

TEST_F(UvTileAnimatorTest, WithNothingToAnimateItWaitsForAMaterialAndAProjectorIsCopiedOnce) {
    GameObject* bare = GameObject::Create("Bare");
    auto* a = bare->AddComponent<UvTileAnimator>();
    // The object has neither a renderer nor a projector nor a material list, so no steps may be
    // counted while time passes.
    Runtime::runFor(0.2f);
    EXPECT_EQ(a->stepCount(), 0);
    engine::Material* given = Sheet();
    a->SetMaterial(given, Vector2(0.3f, 0.3f));
    // SetMaterial puts the start tile on the material within the call, before another frame runs.
    EXPECT_EQ(Offset(given), Vector2(0.75f, 1.0f));
    Runtime::runFor(0.1f);
    EXPECT_GT(a->stepCount(), 0);

    GameObject* cast = GameObject::Create("Cast");
    auto* projector = cast->AddComponent<engine::Projector>();
    engine::Material* shared = Sheet();
    shared->setName("Burn");
    projector->setMaterial(shared);
    auto* p = cast->AddComponent<UvTileAnimator>();
    Runtime::step();
    // The projector now holds a copy in place of the shared material, and the animation writes to
    // that copy. The shared one therefore still has a zero offset at the end.
    EXPECT_NE(projector->material(), shared);
    EXPECT_EQ(p->singleMaterial(), projector->material());
    engine::Material* copy = projector->material();
    // A second initialisation must recognise the copy already in place. Copying again would
    // replace the projector's material each time it is called.
    p->InitializeMaterial();
    EXPECT_EQ(projector->material(), copy);
    EXPECT_EQ(Offset(shared), Vector2(0, 0));
}

}  // namespace
}  // namespace effects
