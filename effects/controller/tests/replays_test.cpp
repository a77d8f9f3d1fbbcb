// Effects played as a game plays them, a thousand times over: a bolt a strike, an overlay a hit,
// a recoloured projectile an impact, a distortion camera added and removed. Each frees what it
// made when it ends or is destroyed, so the scene keeps its count of materials, meshes and
// render textures.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "effects/controller/AppendHitMaterial.h"
#include "effects/controller/EffectShaders.h"
#include "effects/controller/EffectTexts.h"
#include "effects/controller/OwnedAssets.h"
#include "effects/imaging/BloomAndDistortion.h"
#include "effects/lightning/LightningBoltScript.h"
#include "effects/lightning/ThunderSky.h"
#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/EffectColorUtility.h"
#include "effects/packs/ParticleEffects.h"
#include "effects/packs/SmallComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using namespace engine;

// Plays effects and copies recoloured objects, counting live materials, meshes and render textures
// before and after, and expects both counts to be equal. The replay test walks a table whose
// entries first prepare what their plays share and then hand back a closure that is one play. Two
// further tests recolour an object, copy it, destroy the pair in either order and compare both the
// colours left and the counts. The last test looks at the scene's skybox instead. Destroy takes
// effect in a later frame, so a Runtime step has to come between it and the next count.
struct Census {
    std::size_t materials = 0, meshes = 0, textures = 0;
    bool operator==(const Census&) const = default;
};

// Counts the whole scene, with what the test itself made included, so a single result means little
// and only the comparison of two does. Game objects and plain textures are not counted.
Census Count() {
    return {Object::FindObjectsOfType<Material>().size(), Object::FindObjectsOfType<Mesh>().size(),
            Object::FindObjectsOfType<RenderTexture>().size()};
}

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator, so a leak reads as
// named counts instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.materials << " materials, " << c.meshes << " meshes, " << c.textures << " render textures";
}

// Every call makes a new material. One that is to be shared by many plays has to be made in the
// prepare step, before the baseline is counted.
Material* Plain(Color color = Color::white) {
    Material* m = Material::Create(Shader::Find("Unlit/Color"));
    m->setColor(color);
    return m;
}

class ReplaysTest : public engine::testing::EngineTest {
protected:
    // Both shader sets are put in place before any test asks Shader::Find for one of them. The
    // camera carries the MainCamera tag and is kept in a field, because the replay table hands it
    // to each prepare function.
    void SetUp() override {
        EngineTest::SetUp();
        EffectShaders::Ensure();
        LightningShaders::Ensure();
        LightningState::Reset();
        Screen::SetResolution(64, 48, false);
        GameObject* eye = GameObject::Create("Main");
        eye->setTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->setFarClipPlane(20000.0f);
    }
    // The lightning state is static, so it is reset here as well as in SetUp, and only after the
    // base class has torn its side down.
    void TearDown() override {
        EngineTest::TearDown();
        LightningState::Reset();
    }
    Camera* camera = nullptr;
};

// One effect: what it needs once, then one play from its making to its end.
struct Replay {
    const char* name;
    // The outer call runs once, outside the counted stretch, so what it makes belongs to the
    // baseline. The closure it returns runs 1001 times and must not rely on locals of the outer
    // call, which are gone by then; it captures pointers by value.
    std::function<std::function<void()>(Camera&)> prepare;  // answers the play
};

// Runs the effect's frames, then destroys its object and runs the frame that does it.
void EndAfter(GameObject* effect, int frames = 1) {
    // The frames come before the Destroy so that the effect is up and running, with its assets
    // made, when it is taken away. With the default of 1 a call steps two frames in all.
    Runtime::step(frames);
    Object::Destroy(effect);
    Runtime::step();
}

GameObject* Surface() {
    // One material serves all surfaces. The projected mesh replay calls this in every play, and a
    // new material each time would raise the count by 1000 with no effect to blame. A Ref to a
    // destroyed object tests false, so the material is made anew if an earlier one has gone.
    static Ref<Material> stone;
    if (!stone) stone = Ref<Material>(Plain());
    GameObject* cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
    cube->GetComponent<MeshRenderer>()->setSharedMaterial(stone.get());
    return cube;
}

GameObject* OverlayPrefab(Material* overlay) {
    return Prefab::Create("Overlay", [overlay](GameObject& o) {
        auto* append = o.AddComponent<AppendHitMaterial>();
        // The life is kept very short so that it can run out in the few frames a play steps,
        // without the play destroying anything.
        append->lifetime = 0.01f;
        append->overlayMaterial = Ref<Material>(overlay);
    });
}

// Fills in only the collider and the point, the point being the centre of the surface; the other
// fields keep their defaults. The surface needs a collider, which a primitive cube brings along.
CollisionInfo HitOn(GameObject* surface) {
    CollisionInfo info;
    info.Hit.collider = Ref<Collider>(surface->GetComponent<Collider>());
    info.Hit.point = surface->transform()->position();
    return info;
}

const Replay kReplays[] = {
    {"lightning bolt script with a texture",
     [](Camera&) -> std::function<void()> {
         // The closure outlives this call and may be copied inside std::function, so the materials
         // and the texture sit behind shared pointers that every copy of the closure holds in
         // common.
         auto glow = std::make_shared<Ref<Material>>(Material::Create(Shader::Find(LightningShaders::Glow)));
         auto plain = std::make_shared<Ref<Material>>(Material::Create(Shader::Find(LightningShaders::NoGlow)));
         auto texture = std::make_shared<Ref<Texture>>(Texture2D::Create(4, 4));
         return [=] {
             GameObject* go = GameObject::Create("Bolts");
             auto* script = go->AddComponent<LightningBoltScript>();
             script->LightningMaterial = *glow;
             script->LightningMaterialNoGlow = *plain;
             script->LightningTexture = *texture;
             // The script gets one frame with its materials and texture already set before it is
             // asked for a bolt.
             Runtime::step();
             // The record is a local passed by address. It stays in scope until EndAfter has
             // returned, so the pointer is good through all the frames of this play.
             LightningBoltParameters record;
             record.End = Vector3(0, 5, 0);
             record.Generations = 2;
             record.TrunkWidth = 0.1f;
             record.LifeTime = 0.01f;
             // A fresh generator with the same seed in each play gives the same random sequence,
             // so all thousand plays ask for the same bolt and a change in the count cannot come
             // from chance.
             record.Random = std::make_shared<SystemRandom>(3);
             script->CreateLightningBolt(&record);
             EndAfter(go);
         };
     }},
    {"hit overlay",
     [](Camera&) -> std::function<void()> {
         // The target is made once and struck by every play, so an overlay that stayed on it would
         // pile up and show in the count.
         GameObject* target = Surface();
         Material* overlay = Material::Create(Shader::Find(EffectTexts::OverlayAdditiveShader));
         return [=] {
             GameObject* o = GameObject::Create("Overlay");
             o->transform()->SetParent(target->transform());
             auto* append = o->AddComponent<AppendHitMaterial>();
             append->lifetime = 0.01f;
             append->overlayMaterial = Ref<Material>(overlay);
             append->ApplyToObject(target);
             // Nothing is destroyed by hand here: the overlay has to end by itself once its
             // lifetime is over.
             Runtime::step(2);
         };
     }},
    {"decal placer's overlay",
     [](Camera&) -> std::function<void()> {
         GameObject* surface = Surface();
         auto* placer = surface->AddComponent<HitDecalPlacer>();
         placer->overlayPrefab = Ref<GameObject>(OverlayPrefab(Material::Create(Shader::Find(EffectTexts::OverlayAdditiveShader))));
         return [=] {
             // The collision is handed straight to the placer, so the play needs neither physics
             // nor a moving body.
             placer->OnCollision(HitOn(surface));
             Runtime::step(2);
         };
     }},
    {"decal placer's projected mesh on a struck surface",
     [](Camera&) -> std::function<void()> {
         GameObject* mark = Prefab::Create("Mark", [](GameObject& o) {
             o.AddComponent<MeshFilter>();
             o.AddComponent<MeshRenderer>()->setSharedMaterial(Plain());
         });
         return [=] {
             // Here the surface belongs to the play and is destroyed with it, so what the placer
             // made for it has to go along. In the entry above the surface stays and the overlay
             // ends on its own.
             GameObject* surface = Surface();
             auto* placer = surface->AddComponent<HitDecalPlacer>();
             placer->projectedMode = true;
             placer->overlayPrefab = Ref<GameObject>(mark);
             placer->OnCollision(HitOn(surface));
             EndAfter(surface);
         };
     }},
    {"hued projectile",
     [](Camera&) -> std::function<void()> {
         Material* body = Plain(Color::red);
         body->SetColor(EffectTexts::ColorProperties[0], Color::red);
         return [=] {
             GameObject* projectile = GameObject::CreatePrimitive(PrimitiveType::Sphere);
             // The sphere and the projector below draw with the same material. The play gives both
             // the one made in prepare, so any further material in the count was made while
             // recolouring.
             projectile->GetComponent<MeshRenderer>()->setSharedMaterial(body);
             GameObject* glow = GameObject::Create("Glow");
             glow->transform()->SetParent(projectile->transform());
             glow->AddComponent<Projector>()->setMaterial(body);
             // The colour is set before the first frame runs, and EndAfter then steps that frame
             // before it destroys the projectile.
             projectile->AddComponent<EffectColorOverride>()->color = Color::green;
             EndAfter(projectile);  // the impact
         };
     }},
    {"recoloured mesh effect with a particle trail",
     [](Camera&) -> std::function<void()> {
         Material* body = Plain(Color::red);
         return [=] {
             GameObject* effect = GameObject::CreatePrimitive(PrimitiveType::Cube);
             effect->GetComponent<MeshRenderer>()->setSharedMaterial(body);
             GameObject* sparks = GameObject::Create("Sparks");
             sparks->transform()->SetParent(effect->transform());
             sparks->AddComponent<ParticleSystem>();
             // The trail material is a separate slot of the particle renderer, so this play covers
             // a mesh renderer and a trail that start from one shared material.
             sparks->AddComponent<ParticleSystemRenderer>()->setTrailMaterial(body);
             effect->AddComponent<EffectColorHue>()->color = Color::blue;
             EndAfter(effect);
         };
     }},
    {"distortion camera added and removed",
     [](Camera& camera) -> std::function<void()> {
         // Capturing a reference parameter by reference binds to the camera itself and not to the
         // parameter, so the closure stays valid after prepare returns, for as long as the
         // fixture's camera lives.
         return [&camera] {
             auto* effect = camera.gameObject()->AddComponent<Sorv_BloomAndDistortion>();
             Runtime::step();
             // Only the component is destroyed. The camera object stays, since the next play adds
             // the effect to it again.
             Object::Destroy(effect);
             Runtime::step();
         };
     }},
    {"particle mesh facer",
     [](Camera&) -> std::function<void()> {
         // The quad is made once and shared by all plays, so it counts in the baseline and any
         // mesh beyond it was made during a play.
         Mesh* quad = Mesh::Create("Spark");
         quad->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
         return [=] {
             GameObject* go = GameObject::Create("Sparks");
             go->AddComponent<ParticleSystemRenderer>()->setMesh(quad);
             go->AddComponent<ParticleMeshFacer>();
             EndAfter(go);
         };
     }},
    {"thunder sky",
     [](Camera&) -> std::function<void()> {
         // This sky is in place before the first play. Each storm has to hand it back at its end,
         // or the next one would start from a sky that its predecessor left behind.
         RenderSettings::setSkybox(Plain());
         return [] {
             GameObject* go = GameObject::Create("Storm");
             go->AddComponent<ThunderSkyScript>()->ModifySkyboxExposure = true;
             EndAfter(go);
         };
     }},
    {"particle trails with a gradient and a sheet",
     [](Camera&) -> std::function<void()> {
         Material* line = Plain();
         return [=] {
             GameObject* go = GameObject::Create("Trails");
             auto* ps = go->AddComponent<ParticleSystem>();
             auto* trails = go->AddComponent<ParticleTrails>();
             trails->trailMaterial = Ref<Material>(line);
             trails->useColorGradient = true;
             trails->useTextureSheet = true;
             // Three particles are put out by hand and then given three frames, so the trails have
             // something to follow before the object is destroyed.
             ps->Emit(3);
             EndAfter(go, 3);
         };
     }},
};

TEST_F(ReplaysTest, EachEffectPlayedAThousandTimesLeavesTheScenesAssetsAsBefore) {
    for (const Replay& replay : kReplays) {
        // Each entry prepares anew and takes its own baseline, so what an earlier entry's prepare
        // left in the scene does not count against a later one.
        const std::function<void()> play = replay.prepare(*camera);
        play();  // what the engine makes once (a primitive's mesh) is made now
        // The same twenty frames run before both counts, so the pool of temporaries has had the
        // same time to settle each time.
        Runtime::step(20);
        const Census before = Count();
        // A thousand plays make a small leak plain: one material left per play turns a baseline of
        // 5 into 1005. As the counts must be equal, an effect that frees something shared by the
        // plays fails too.
        for (int i = 0; i < 1000; ++i) play();
        Runtime::step(20);  // temporaries given back age out of the pool
        EXPECT_EQ(Count(), before) << replay.name;
    }
}

// A copy shares what the original had made for its look (the renderer's instance, the glow's
// private copy): whichever of the two goes first, the other keeps that look, and the last one
// frees it. A copy recoloured on its own frees its own instance too.
TEST_F(ReplaysTest, ACopyOfARecolouredObjectKeepsItsLookAndTheLastOneFreesIt) {
    // Made before the census, so it is in both counts and only materials made by recolouring can
    // upset the comparison.
    Material* body = Plain(Color::red);
    Object::DestroyImmediate(GameObject::CreatePrimitive(PrimitiveType::Cube));  // the cube's mesh, made once
    const Census before = Count();
    struct Case {
        const char* name;
        bool originalFirst, recolourCopy;
    };
    for (const Case& c : {Case{"original destroyed first", true, false}, Case{"copy destroyed first", false, false},
                          Case{"copy recoloured, original destroyed first", true, true}}) {
        GameObject* original = GameObject::CreatePrimitive(PrimitiveType::Cube);
        original->GetComponent<MeshRenderer>()->setSharedMaterial(body);
        GameObject* glow = GameObject::Create("Glow");
        glow->transform()->SetParent(original->transform());
        glow->AddComponent<Projector>()->setMaterial(body);
        // Red has hue 0, and 0.6 here and 0.3 for the copy are well away from it and from each
        // other, so the three looks can be told apart.
        ColorHueUtility::ChangeObjectHue(original, 0.6f);
        const Color hued = original->GetComponent<MeshRenderer>()->sharedMaterial()->color();
        // Guards the checks below: had the recolouring done nothing, they would compare red with
        // red and pass.
        ASSERT_NE(hued, Color::red) << c.name;

        GameObject* copy = Object::Instantiate(original);
        if (c.recolourCopy) ColorHueUtility::ChangeObjectHue(copy, 0.3f);
        Runtime::step();
        const Color copyLook = copy->GetComponent<MeshRenderer>()->sharedMaterial()->color();
        GameObject* first = c.originalFirst ? original : copy;
        GameObject* second = c.originalFirst ? copy : original;
        // The look expected to last is that of whichever object survives. When the original goes
        // first this is the copy's look, which in the third case is its own new colour; otherwise
        // it is the original's.
        const Color kept = c.originalFirst ? copyLook : hued;
        Object::Destroy(first);
        Runtime::step();
        Material* look = second->GetComponent<MeshRenderer>()->sharedMaterial();
        ASSERT_NE(look, nullptr) << c.name;
        EXPECT_EQ(look->color(), kept) << c.name;
        Material* glowLook = second->GetComponentInChildren<Projector>()->material();
        ASSERT_NE(glowLook, nullptr) << c.name;
        // The survivor's projector must still draw with a recoloured copy. Falling back to the
        // shared body material would also be non-null, so that is ruled out separately.
        EXPECT_NE(glowLook, body) << c.name;

        Object::Destroy(second);
        Runtime::step();
        // Both holders are gone, so the counts must match the ones taken before the first object
        // of this case was made. This also keeps each case from passing leftovers on to the next.
        EXPECT_EQ(Count(), before) << c.name;
    }
}

// An effect recoloured as a whole: its body, a glow, a hidden part, and sparks with a renderer's
// trail and a trail script, all drawing with the one material to begin with.
void Recolour(GameObject* root, float hue) {
    // Both recolouring routines run over the same root with the same hue, so a caller cannot
    // change one group of parts and leave the other in its old colour.
    ColorHueUtility::ChangeObjectHue(root, hue);
    EffectColorUtility::RecolorHierarchy(root, hue);
}

GameObject* RecolouredEffect(Material* body) {
    // The order of building matters: the root's mesh renderer comes before the hidden child's, and
    // LooksOf tells body and part apart by that order. The recolouring comes last, once every part
    // holds the shared material.
    GameObject* effect = GameObject::CreatePrimitive(PrimitiveType::Cube);
    effect->GetComponent<MeshRenderer>()->setSharedMaterial(body);
    GameObject* glow = GameObject::Create("Glow");
    glow->transform()->SetParent(effect->transform());
    glow->AddComponent<Projector>()->setMaterial(body);
    GameObject* hidden = GameObject::CreatePrimitive(PrimitiveType::Cube);
    // The test cases find this child by its name when they copy it alone.
    hidden->setName("Hidden");
    hidden->transform()->SetParent(effect->transform());
    hidden->GetComponent<MeshRenderer>()->setSharedMaterial(body);
    // Hidden before the recolouring, so the recolouring has to reach inactive children too; the
    // test asserts that it did.
    hidden->SetActive(false);
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetParent(effect->transform());
    sparks->AddComponent<ParticleSystem>()->emission().enabled = false;
    // Takes the renderer that is already there and adds one only if none is, so the object ends up
    // with a single renderer whether or not the particle system brought its own.
    auto* renderer = sparks->GetComponent<ParticleSystemRenderer>();
    if (!renderer) renderer = sparks->AddComponent<ParticleSystemRenderer>();
    renderer->setTrailMaterial(body);
    sparks->AddComponent<ParticleTrails>()->trailMaterial = Ref<Material>(body);
    Recolour(effect, 0.6f);
    return effect;
}

// What each part draws with; a part without its material (or without the part) reads clear.
struct Looks {
    // The order of the fields matters, since the test fills a Looks by position when it expects
    // only a part.
    Color body, part, glow, sparks, trails;
};

Looks LooksOf(GameObject* root) {
    const auto colour = [](const Material* m) { return m ? m->color() : Color(0, 0, 0, 0); };
    Looks l{};
    // Passing true includes inactive objects, without which hidden parts and copies under an
    // inactive parent would read as missing. The body is entry 0 and the hidden part entry 1. For
    // a copy of the hidden part alone that part is entry 0, so its colour lands in body.
    const std::vector<MeshRenderer*> meshes = root->GetComponentsInChildren<MeshRenderer>(true);
    if (!meshes.empty()) l.body = colour(meshes[0]->sharedMaterial());
    if (meshes.size() > 1) l.part = colour(meshes[1]->sharedMaterial());
    if (auto* p = root->GetComponentInChildren<Projector>(true)) l.glow = colour(p->material());
    if (auto* r = root->GetComponentInChildren<ParticleSystemRenderer>(true)) l.sparks = colour(r->trailMaterial());
    if (auto* t = root->GetComponentInChildren<ParticleTrails>(true)) l.trails = colour(t->trailMaterial.get());
    return l;
}

void ExpectLooks(const Looks& a, const Looks& b, const std::string& what) {
    // These are EXPECTs and not ASSERTs, so one run reports every part that differs and not just
    // the first.
    EXPECT_EQ(a.body, b.body) << what << ": body";
    EXPECT_EQ(a.part, b.part) << what << ": hidden part";
    EXPECT_EQ(a.glow, b.glow) << what << ": glow";
    EXPECT_EQ(a.sparks, b.sparks) << what << ": sparks' trail";
    EXPECT_EQ(a.trails, b.trails) << what << ": trail script";
}

// Copies of a recoloured effect that never wake, copies of its hidden part, and copies that are
// recoloured on their own: each keeps its own look whichever goes first, and once both are gone
// the scene has the materials it had before.
TEST_F(ReplaysTest, CopiesOfARecolouredEffectKeepTheirOwnLooksAndLeaveNoMaterialBehind) {
    Material* body = Plain(Color::red);
    Object::DestroyImmediate(GameObject::CreatePrimitive(PrimitiveType::Cube));  // the cube's mesh, made once
    enum class Again { None, Copy, Original };
    struct Case {
        const char* name;
        std::function<GameObject*(GameObject* original)> copy;
        bool partOnly = false;
        Again recolour = Again::None;
        // Decides which of the two is destroyed first and so which one must keep its look alone.
        bool originalFirst = true;
        bool switchOff = false;          // the copy's holders are disabled
        bool recolourLeftAlone = false;  // the one left is recoloured once the other is gone
    };
    // The values after the function follow the order of the fields: partOnly, recolour,
    // originalFirst, switchOff, recolourLeftAlone. The last row, with false, None, true, false,
    // true, recolours neither at first, destroys the original and then recolours the copy that is
    // left.
    const Case cases[] = {
        {"a copy under an inactive parent",
         [](GameObject* original) {
             GameObject* shelf = GameObject::Create("Shelf");
             // The shelf is switched off before the copy is made under it, so the copy is never
             // active in the hierarchy, not even for a moment.
             shelf->SetActive(false);
             return Object::Instantiate(original, shelf->transform());
         }},
        {"a copy of the original once hidden",
         [](GameObject* original) {
             // Hiding the original first means that the copy is inactive from the start.
             original->SetActive(false);
             return Object::Instantiate(original);
         }},
        {"a copy of the hidden part",
         [](GameObject* original) { return Object::Instantiate(original->transform()->Find("Hidden")->gameObject()); },
         true},
        {"a copy of the hidden part, shown",
         [](GameObject* original) {
             GameObject* copy = Object::Instantiate(original->transform()->Find("Hidden")->gameObject());
             copy->SetActive(true);
             return copy;
         },
         true},
        {"a copy recoloured on its own", [](GameObject* original) { return Object::Instantiate(original); }, false,
         Again::Copy},
        {"a copy recoloured on its own, gone first", [](GameObject* original) { return Object::Instantiate(original); },
         false, Again::Copy, false},
        {"the original recoloured after its copy was made",
         [](GameObject* original) { return Object::Instantiate(original); }, false, Again::Original, false},
        {"a copy whose holders are switched off", [](GameObject* original) { return Object::Instantiate(original); },
         false, Again::None, true, true},
        {"a copy recoloured once the original is gone",
         [](GameObject* original) { return Object::Instantiate(original); }, false, Again::None, true, false, true},
    };
    for (const Case& c : cases) {
        const Census before = Count();
        GameObject* original = RecolouredEffect(body);
        // The count with a single recoloured effect in the scene, kept for the case that recolours
        // the survivor.
        const Census oneEffect = Count();
        const Looks hued = LooksOf(original);
        ASSERT_NE(hued.glow, Color::red) << c.name;
        ASSERT_NE(hued.part, Color::red) << c.name;
        GameObject* copy = c.copy(original);
        // Done before any recolouring or destruction, so the sharing has to work with the holders
        // disabled as well.
        if (c.switchOff)
            for (OwnedAssets* holder : copy->GetComponentsInChildren<OwnedAssets>(true)) holder->setEnabled(false);
        Looks copyHued = hued;
        // A copy of the hidden part has one mesh renderer and nothing else. Its colour is
        // therefore expected in body, and the other four fields stay clear.
        if (c.partOnly) copyHued = Looks{hued.part, {}, {}, {}, {}};
        if (c.recolour == Again::Copy) Recolour(copy, 0.3f);
        if (c.recolour == Again::Original) Recolour(original, 0.3f);
        Runtime::step();
        const Looks originalLook = LooksOf(original), copyLook = LooksOf(copy);
        // If the copy was recoloured, the original must still look as before and the copy must
        // differ from it. In all other cases, the recoloured original included, the copy must keep
        // the look it was made with.
        if (c.recolour == Again::Copy) {
            ExpectLooks(originalLook, hued, std::string(c.name) + ", the original");
            EXPECT_NE(copyLook.glow, hued.glow) << c.name;
            EXPECT_NE(copyLook.sparks, hued.sparks) << c.name;
            EXPECT_NE(copyLook.trails, hued.trails) << c.name;
        } else {
            ExpectLooks(copyLook, copyHued, std::string(c.name) + ", the copy");
        }
        if (c.recolour == Again::Original) {
            EXPECT_NE(originalLook.glow, hued.glow) << c.name;
            EXPECT_NE(originalLook.body, hued.body) << c.name;
        }

        GameObject* first = c.originalFirst ? original : copy;
        GameObject* second = c.originalFirst ? copy : original;
        const Looks kept = c.originalFirst ? copyLook : originalLook;
        // Read while the survivor is still alive. For the copy under the inactive parent this is
        // the shelf; for a survivor without a parent it is the object itself.
        GameObject* shelf = second->transform()->root()->gameObject();
        Object::Destroy(first);
        Runtime::step();
        ExpectLooks(LooksOf(second), kept, std::string(c.name) + ", left alone");
        if (c.recolourLeftAlone) {
            Recolour(second, 0.3f);
            // No frame runs between the recolouring and this count, so the old materials must be
            // freed within the call itself. One effect is left, so the counts must equal those of
            // one effect.
            EXPECT_EQ(Count(), oneEffect) << c.name << ": what it shared goes as it takes its own";
        }
        Object::Destroy(second);
        Runtime::step();
        // Compares pointers only, as the survivor has already been destroyed. It goes on to
        // Destroy only when the root was another object, so nothing is destroyed twice.
        if (shelf != second) Object::Destroy(shelf);
        Runtime::step();
        EXPECT_EQ(Count(), before) << c.name;
    }
}

// The sky the scene had comes back when the storm is gone.
TEST_F(ReplaysTest, TheThunderSkyGivesTheSceneItsSkyBack) {
    Material* sky = Plain();
    RenderSettings::setSkybox(sky);
    GameObject* go = GameObject::Create("Storm");
    auto* storm = go->AddComponent<ThunderSkyScript>();
    Runtime::step();
    // The storm has to draw on a copy of its own. Without this check a null copy could match an
    // empty skybox in the next line.
    ASSERT_NE(storm->skyboxCopy(), nullptr);
    EXPECT_EQ(RenderSettings::skybox(), storm->skyboxCopy());
    Object::Destroy(go);
    Runtime::step();
    // Compares the pointer, so the very same material must be back and not one that merely looks
    // like it.
    EXPECT_EQ(RenderSettings::skybox(), sky);
}

}  // namespace
}  // namespace effects
