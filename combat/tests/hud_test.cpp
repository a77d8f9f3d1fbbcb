// The player's HUD on the recording GUI, the damage indicator, the crosshair, the attack relay
// and the footsteps.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_FirstPersonDamageHandler.h"
#include "combat/hud/fp_AttackFireRelay.h"
#include "combat/hud/fp_CrosshairGui.h"
#include "combat/hud/fp_DamageIndicatorHud.h"
#include "combat/hud/fp_HudGui.h"
#include "combat/hud/fp_HudTextMesh.h"
#include "combat/impacts/fp_SurfaceSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUIHooks.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_Controller.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::GUIDrawKind;
using engine::GUIDrawList;

// Answers the weapon values the HUD reads, the view and the ground, and counts fire attempts.
class WeaponValues : public engine::MonoBehaviour {
public:
    // The methods are exposed under string names, so renaming one means keeping its string in step
    // with the name that callers look up.
    static void Describe(engine::reflection::ClassBuilder<WeaponValues, engine::MonoBehaviour>& c) {
        c.method("get_Value_CurrentWeaponIndex", &WeaponValues::get_Value_CurrentWeaponIndex);
        c.method("get_Value_CurrentWeaponType", &WeaponValues::get_Value_CurrentWeaponType);
        c.method("get_Value_CurrentWeaponAmmoCount", &WeaponValues::get_Value_CurrentWeaponAmmoCount);
        c.method("get_Value_CurrentWeaponClipCount", &WeaponValues::get_Value_CurrentWeaponClipCount);
        c.method("get_Value_IsFirstPerson", &WeaponValues::get_Value_IsFirstPerson);
        c.method("get_Value_GroundTexture", &WeaponValues::get_Value_GroundTexture);
        c.method("Attempt_Fire", &WeaponValues::Attempt_Fire);
    }
    // The event handler must sit on the same object and exist before this runs. HudTest::SetUp
    // ensures that by adding every component while the root is inactive.
    void OnEnable() override { GetComponent<fp_FirstPersonEventHandler>()->Register(this); }
    int get_Value_CurrentWeaponIndex() { return index; }
    int get_Value_CurrentWeaponType() { return type; }
    int get_Value_CurrentWeaponAmmoCount() { return ammo; }
    int get_Value_CurrentWeaponClipCount() { return clips; }
    bool get_Value_IsFirstPerson() { return firstPerson; }
    engine::Texture* get_Value_GroundTexture() { return ground; }
    // Every attempt succeeds and is counted, so fires equals the number of tries made, not of
    // shots that some weapon allowed.
    bool Attempt_Fire() {
        ++fires;
        return true;
    }
    // Tests change these fields directly and the HUD picks them up on the next frame. Ammunition
    // and clips differ, so that 7, 3 and their sum 10 can be told apart.
    int index = 1, type = 1, ammo = 7, clips = 3, fires = 0;
    bool firstPerson = true;
    engine::Texture* ground = nullptr;
};

class HudTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::detail::EnsureGUIHooks();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        // A fixed seed makes the random shares counted in the death image test the same on every
        // run.
        engine::Random::InitState(9);
        root = GameObject::Create("Player");
        // The root stays inactive until all components are on it, so that none of them wakes
        // before the siblings it looks for are there. The single frame at the end lets them start
        // before a test changes anything.
        root->SetActive(false);
        root->AddComponent<engine::AudioSource>();
        hub = root->AddComponent<fp_FirstPersonEventHandler>();
        health = root->AddComponent<fp_FirstPersonDamageHandler>();
        values = root->AddComponent<WeaponValues>();
        hud = root->AddComponent<fp_HudGui>();
        indicator = root->AddComponent<fp_DamageIndicatorHud>();
        crosshair = root->AddComponent<fp_CrosshairGui>();
        relay = root->AddComponent<fp_AttackFireRelay>();
        root->SetActive(true);
        engine::Runtime::step(1);
    }
    // The draw list holds the latest frame only: a text drawn one frame ago is no longer found.
    // Tests therefore step a frame after each change before they ask.
    static bool Drawn(const std::string& text) { return GUIDrawList::Find(GUIDrawKind::Label, text) != nullptr; }
    // Textures are compared by identity, each match adding 1. Passing null counts the draws that
    // have no texture, which the crosshair test uses.
    int TextureDraws(const engine::Texture* t) const {
        int n = 0;
        for (const auto* c : GUIDrawList::FindAll(GUIDrawKind::Texture)) n += c->texture.get() == t;
        return n;
    }
    GameObject* root = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    fp_FirstPersonDamageHandler* health = nullptr;
    WeaponValues* values = nullptr;
    fp_HudGui* hud = nullptr;
    fp_DamageIndicatorHud* indicator = nullptr;
    fp_CrosshairGui* crosshair = nullptr;
    fp_AttackFireRelay* relay = nullptr;
};

TEST_F(HudTest, ALivingPlayerNeverShowsZeroAndADeadOneNeverMore) {
    // With the HUD's multiplier of 10 this is a figure of 0.5, which a plain cast to int would
    // show as 0; a living player gets 1 instead.
    health->CurrentHealth = 0.05f;
    engine::Runtime::step(1);
    EXPECT_TRUE(Drawn("1"));
    // Health stays at 0.05 here, so the change from 1 to 0 comes from the Dead activity alone.
    hub->Dead->Start();
    engine::Runtime::step(1);
    EXPECT_TRUE(Drawn("0"));
    EXPECT_FALSE(Drawn("1"));
    EXPECT_TRUE(hud->HealthColor == engine::Color::black);
}

TEST_F(HudTest, TheAmmunitionPanelFollowsTheWeapon) {
    struct Case {
        int index, type;
        float target;
    };
    // A target of 200 keeps the panel away and 10 brings it in. Index 0 keeps it away whatever the
    // type. The last case matters beyond the loop: it leaves index 1 and type 3 in place for the
    // checks that follow.
    for (const Case& c : {Case{0, 1, 200.0f}, Case{2, 2, 200.0f}, Case{1, 1, 10.0f}, Case{1, 3, 10.0f}}) {
        values->index = c.index;
        values->type = c.type;
        engine::Runtime::step(1);
        EXPECT_FLOAT_EQ(hud->AmmoOffsetTarget, c.target) << c.index << " " << c.type;
    }
    // The offset approaches its target over time, so it gets two seconds and a small tolerance,
    // while the target itself is exact after one frame.
    engine::Runtime::runFor(2.0f);
    EXPECT_NEAR(hud->AmmoOffset, 10.0f, 0.05f) << "the panel has slid in";
    EXPECT_TRUE(Drawn("10")) << "a thrown weapon shows ammunition plus clips as one number";
    EXPECT_FALSE(Drawn(std::string(fp_HudGui::kClipSeparator) + "3"));
    // Types 1 and 3 share the target 10, so the panel stays in and one frame is enough to see the
    // two separate labels.
    values->type = 1;
    engine::Runtime::step(1);
    EXPECT_TRUE(Drawn("7"));
    EXPECT_TRUE(Drawn(std::string(fp_HudGui::kClipSeparator) + "3"));
}

TEST_F(HudTest, TheLowHealthWarningRepeatsOncePerInterval) {
    hud->HealthLowSound = engine::AudioClip::Create("Beep", 0.1f);
    // With a multiplier of 1 the figure is 0.5; the usual 10 would make it 5.
    hud->HealthMultiplier = 1.0f;
    health->CurrentHealth = 0.5f;  // below 2.5
    // Three plays fit a first one at once and two repeats about a second apart; the extra 0.05 s
    // keeps the last from falling on the very end of the run.
    engine::Runtime::runFor(2.05f);
    EXPECT_EQ(engine::AudioLog::ForClip("Beep").size(), 3u);
    engine::Time::setTimeScale(0.0f);
    // 120 frames would be two seconds at normal speed, enough for more beeps if the interval were
    // counted in frames or real time.
    engine::Runtime::step(120);
    EXPECT_EQ(engine::AudioLog::ForClip("Beep").size(), 3u) << "game time stands still";
}

TEST_F(HudTest, MessagesFadeByFrame) {
    // Sending sets the text at once, with no frame in between, so the alpha read below is the
    // value before any fading.
    hub->HudText->Send("Picked up");
    EXPECT_EQ(hud->MessageText, "Picked up");
    const float before = hud->MessageColor.a;
    engine::Runtime::step(1);
    // Each frame takes away a share of the current alpha, not a fixed amount: from 1 it would fall
    // to about 0.9933. The tolerance is far smaller than that one-frame drop.
    EXPECT_NEAR(hud->MessageColor.a, before * (1.0f - 0.4f / 60.0f), 1e-4f);
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Box, "Picked up"), nullptr);
}

TEST_F(HudTest, TheIndicatorFlashesAndPointsAtEachSource) {
    auto* arrow = engine::Texture2D::Create(8, 8);
    indicator->ArrowTexture = arrow;
    GameObject* a = GameObject::Create("A");
    a->transform()->setPosition(engine::Vector3(0, 0, 10));
    GameObject* b = GameObject::Create("B");
    b->transform()->setPosition(engine::Vector3(10, 0, 0));
    auto hit = [](engine::Transform* t, float d, int type = 0) { return std::make_shared<fp_DamageInfo>(d, t, type); };

    // This hit has to come first, because LastHitTime can only be checked against 0 before any hit
    // with a source has set it.
    hub->HudDamage->Send(hit(nullptr, 0.5f));
    EXPECT_NEAR(indicator->FlashColor.a, 0.1f, 1e-6f);
    EXPECT_TRUE(indicator->Indicators.empty()) << "no source, no arrow";
    EXPECT_FLOAT_EQ(indicator->LastHitTime, 0.0f) << "and no pop";
    // A null message is valid input and clears the flash left by the hit before.
    hub->HudDamage->Send(nullptr);
    EXPECT_FLOAT_EQ(indicator->FlashColor.a, 0.0f);

    hub->HudDamage->Send(hit(a->transform(), 1.0f));
    engine::Runtime::runFor(1.0f);
    hub->HudDamage->Send(hit(a->transform(), 1.0f));
    hub->HudDamage->Send(hit(b->transform(), 1.0f));
    ASSERT_EQ(indicator->Indicators.size(), 2u) << "one arrow per source";
    // The first hit on A is now 2.4 s old and its arrow would have ended at 1.5 s. Counted from
    // the second hit it is 1.4 s old, and one more frame makes about 1.42 s, so both arrows are
    // still drawn.
    engine::Runtime::runFor(1.4f);
    engine::Runtime::step(1);
    EXPECT_EQ(TextureDraws(arrow), 2) << "the repeated hit restarted its 1.5 s";
    b->SetActive(false);
    engine::Runtime::step(1);
    EXPECT_EQ(indicator->Indicators.size(), 1u) << "a deactivated source loses its arrow";
}

TEST_F(HudTest, AFallDeathShowsNoDeathImage) {
    auto* image = engine::Texture2D::Create(4, 4);
    indicator->DeathTexture = image;
    // The latest hit before death decides about the image. This one has type 2 and the player as
    // its own source; the hits in the loop below have type 0 and no source, and after them the
    // image is drawn.
    hub->HudDamage->Send(std::make_shared<fp_DamageInfo>(1.0f, root->transform(), 2));
    hub->Dead->Start();
    engine::Runtime::step(1);
    EXPECT_EQ(TextureDraws(image), 0);
    // Death is ended here so that the Start at the end of the test is a new death.
    hub->Dead->Stop();
    int mirrored = 0, flipped = 0;
    // The overlay is prepared afresh in each round, and a negative width or height marks a
    // mirrored or flipped image. About 200 of the 400 should be mirrored and 50 flipped; the
    // tolerances allow 168 to 232 and 30 to 70, roughly three standard deviations. Sizes are
    // compared without their sign, as the image must span the screen's width either way.
    for (int i = 0; i < 400; ++i) {
        hub->HudDamage->Send(std::make_shared<fp_DamageInfo>(1.0f, nullptr, 0));
        indicator->PrepareDeathOverlay();
        const engine::Rect r = indicator->DeathRect();
        mirrored += r.width < 0.0f;
        flipped += r.height < 0.0f;
        EXPECT_GE(std::abs(r.width), static_cast<float>(engine::Screen::width()));
    }
    EXPECT_NEAR(mirrored / 400.0f, 0.5f, 0.08f);
    EXPECT_NEAR(flipped / 400.0f, 0.125f, 0.05f);
    hub->Dead->Start();
    engine::Runtime::step(1);
    EXPECT_EQ(TextureDraws(image), 1);
}

TEST_F(HudTest, TheCrosshairHidesWhenZoomingInFirstPersonAndCanBeSwapped) {
    auto* cross = engine::Texture2D::Create(16, 16);
    hub->Crosshair->Set(cross);
    EXPECT_EQ(crosshair->CrosshairTexture.get(), cross);
    engine::Runtime::step(1);
    EXPECT_EQ(TextureDraws(cross), 1);
    hub->Zoom->Start();
    engine::Runtime::step(1);
    EXPECT_EQ(TextureDraws(cross), 0);
    // Zoom is still active, so the view is the only thing that brings the crosshair back.
    values->firstPerson = false;
    engine::Runtime::step(1);
    EXPECT_EQ(TextureDraws(cross), 1) << "zooming in third person keeps it";
    hub->Crosshair->Set(nullptr);
    engine::Runtime::step(1);
    // Other parts may draw without a texture, so those draws are subtracted; what remains would be
    // a draw with a real texture, and there must be none.
    EXPECT_EQ(GUIDrawList::Count(GUIDrawKind::Texture) - TextureDraws(nullptr), 0);
}

TEST_F(HudTest, TheRelayTriesFireOncePerFrameWhileAttacking) {
    engine::Runtime::step(3);
    EXPECT_EQ(values->fires, 0);
    // Starting the attack makes no attempt of its own: four frames give four tries, not five.
    hub->Attack->Start();
    engine::Runtime::step(4);
    EXPECT_EQ(values->fires, 4);
}

TEST_F(HudTest, TheTextMeshHudWritesItsThreeTexts) {
    // The text mesh brings its renderer with it, which is why the message's renderer can be
    // fetched below without being added.
    auto makeMesh = [this](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform());
        go->AddComponent<engine::TextMesh>();
        return go;
    };
    GameObject* ammo = makeMesh("Ammo");
    GameObject* life = makeMesh("Health");
    GameObject* message = makeMesh("Message");
    // The message starts on the shared default material. Fading must not tint that one, so the HUD
    // needs a material of its own for the message.
    message->GetComponent<engine::Renderer>()->setSharedMaterial(engine::DefaultMaterial());
    const auto materials = [] { return engine::Object::FindObjectsOfType<engine::Material>().size(); };
    // Counted before the HUD wakes, so a material it creates for itself is not included and must
    // be gone again by the end.
    const std::size_t before = materials();
    GameObject* holder = GameObject::Create("HudMeshes");
    // Kept inactive until its three objects are assigned, so that they are already there when the
    // component wakes.
    holder->SetActive(false);
    holder->transform()->SetParent(root->transform());
    auto* meshes = holder->AddComponent<fp_HudTextMesh>();
    meshes->AmmoObject = ammo;
    meshes->HealthObject = life;
    meshes->MessageObject = message;
    holder->SetActive(true);
    // The percentage is cut off, not rounded: 43.7 becomes 43.
    health->CurrentHealth = 0.437f;
    engine::Runtime::step(1);
    EXPECT_EQ(ammo->GetComponent<engine::TextMesh>()->text(), "7" + std::string(fp_HudGui::kClipSeparator) + "3");
    EXPECT_EQ(life->GetComponent<engine::TextMesh>()->text(), "43" + std::string(fp_HudGui::kHealthSuffix));
    values->index = 0;
    // The player is not marked dead here, yet the mesh shows 0 and not -50. Unlike the GUI figure,
    // this one has no lower limit of 1 for the living.
    health->CurrentHealth = -0.5f;
    engine::Runtime::step(1);
    EXPECT_EQ(ammo->GetComponent<engine::TextMesh>()->text(), fp_HudGui::kUnarmedText);
    EXPECT_EQ(life->GetComponent<engine::TextMesh>()->text(), "0" + std::string(fp_HudGui::kHealthSuffix));
    hub->HudText->Send("Ladder");
    EXPECT_EQ(message->GetComponent<engine::TextMesh>()->text(), "Ladder");
    engine::Runtime::runFor(0.3f);
    EXPECT_NEAR(message->GetComponent<engine::Renderer>()->material()->color().a, 1.0f, 0.05f) << "faded in";
    engine::Runtime::runFor(3.2f);
    EXPECT_NEAR(message->GetComponent<engine::Renderer>()->material()->color().a, 0.0f, 0.05f) << "and out";
    meshes->ShowMessages = false;
    hub->HudText->Send("Door");
    EXPECT_EQ(message->GetComponent<engine::TextMesh>()->text(), "Ladder") << "messages switched off";
    engine::Object::Destroy(message);
    // The frames let the destruction and the clean-up after it finish before materials are
    // counted. The HUD object itself lives on, so the clean-up cannot wait for its end.
    engine::Runtime::step(2);
    EXPECT_EQ(materials(), before) << "the message's own material went with it";
}

// Health far outside the int range: the number is held within it, and the dead show 0, never
// the int minimum a plain cast gives after a huge hit.
TEST_F(HudTest, HealthBeyondTheIntRangeShowsHeldFigures) {
    GameObject* life = GameObject::Create("Health");
    life->transform()->SetParent(root->transform());
    life->AddComponent<engine::TextMesh>();
    GameObject* holder = GameObject::Create("HudMeshes");
    holder->SetActive(false);
    holder->transform()->SetParent(root->transform());
    holder->AddComponent<fp_HudTextMesh>()->HealthObject = life;
    holder->SetActive(true);
    // The maximum is raised to match the largest case. The mesh figure is no share of it: 1e30 out
    // of 1e30 shows the int maximum, not 100.
    health->MaxHealth = 1e30f;
    struct Case {
        float health;
        bool dead;
        const char* gui;   // HealthMultiplier 10
        const char* mesh;  // percent
    };
    // Multiplied by 10 or 100, 1e30 is still a finite float but far above int, so it is held at
    // 2147483647. NaN falls to the lower limit of each display: 1 for the living on the GUI, 0 on
    // the mesh, and 0 on both for the dead.
    const Case cases[] = {
        {1e30f, false, "2147483647", "2147483647"},
        {-1e30f, true, "0", "0"},
        {-5.0f, true, "0", "0"},
        {std::numeric_limits<float>::quiet_NaN(), false, "1", "0"},
        {std::numeric_limits<float>::quiet_NaN(), true, "0", "0"},
    };
    for (const Case& c : cases) {
        // Writing CurrentHealth directly goes round the damage handling, so each case sets life or
        // death itself and does not inherit it from the case before.
        if (c.dead)
            hub->Dead->Start();
        else
            hub->Dead->Stop();
        health->CurrentHealth = c.health;
        engine::Runtime::step(1);
        EXPECT_TRUE(Drawn(c.gui)) << c.health << (c.dead ? " dead" : "");
        EXPECT_EQ(life->GetComponent<engine::TextMesh>()->text(), c.mesh + std::string(fp_HudGui::kHealthSuffix))
            << c.health << (c.dead ? " dead" : "");
    }
    // The road of a huge hit.
    hub->Dead->Stop();
    health->MaxHealth = 1.0f;
    // Reset comes after the new maximum and the end of death, so that the hit lands on a living
    // player with ordinary health. Here Damage has to start Dead by itself, unlike in the cases
    // above.
    health->Reset();
    health->Damage(1e30f);
    engine::Runtime::step(2);
    ASSERT_TRUE(hub->Dead->Active());
    EXPECT_TRUE(Drawn("0"));
    EXPECT_FALSE(Drawn("-2147483648"));
}

// On screen: after a huge hit the health figure is one glyph, narrower than a living "10", not
// the eleven glyphs of the int minimum. Ink is any pixel off the grey background in the panel's
// corner (the lower left quarter).
TEST_F(HudTest, AHugeHitShowsOneGlyphOnScreen) {
    constexpr int kWidth = 320, kHeight = 240;
    if (!engine::gl::Rendering::EnableOffscreen())
        GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
    engine::Screen::SetResolution(kWidth, kHeight, false);
    GameObject* eye = GameObject::Create("Main");
    auto* camera = eye->AddComponent<engine::Camera>();
    // A plain grey background gives each pixel a known value, so anything that differs from it was
    // drawn by the GUI.
    camera->setClearFlags(engine::CameraClearFlags::SolidColor);
    camera->setBackgroundColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Returns how many pixel columns of the lower left quarter hold ink, from 0 to 160, which
    // serves as a measure of the text's width.
    auto inkColumns = [] {
        // With no render texture active, ReadPixels reads the screen.
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* t = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        const std::vector<engine::Color> pixels = t->GetPixels();
        int columns = 0;
        for (int x = 0; x < kWidth / 2; ++x)
            for (int y = 0; y < kHeight / 2; ++y) {  // rows from the bottom
                const engine::Color c = pixels[static_cast<std::size_t>(y * kWidth + x)];
                // The three channel differences are added up: pure black or white gives 1.5 and
                // counts, while a slight shade such as 0.55 in each channel gives 0.15 and does
                // not.
                if (std::abs(c.r - 0.5f) + std::abs(c.g - 0.5f) + std::abs(c.b - 0.5f) > 0.3f) {
                    ++columns;
                    // One pixel is enough, so a column counts once however tall the glyph is.
                    break;
                }
            }
        return columns;
    };
    // Full health times 10 gives the two glyphs of "10" to compare with.
    health->CurrentHealth = 1.0f;
    engine::Runtime::runFor(2.0f);  // the panel has slid in
    const int living = inkColumns();
    health->Damage(1e30f);
    engine::Runtime::step(3);
    ASSERT_TRUE(hub->Dead->Active());
    const int dead = inkColumns();
    // Both readings need the offscreen context, so it is turned off only after the second.
    engine::gl::Rendering::Disable();
    EXPECT_GT(dead, 0) << "the figure and its suffix are drawn";
    EXPECT_LT(dead, living) << "one glyph where the living showed two";
}

TEST_F(HudTest, TwoClipsAlternateUnderfoot) {
    GameObject* feet = GameObject::Create("Feet");
    feet->transform()->SetParent(root->transform());
    auto* controller = root->AddComponent<fp_Controller>();
    controller->Grounded = true;
    auto* steps = feet->AddComponent<fp_SurfaceSounds>();
    auto* grass = engine::Texture2D::Create(2, 2);
    // The ground texture reported here must be the same object as in the entry's Textures, as that
    // is how the surface and its clips are found.
    values->ground = grass;
    fp_SurfaceSounds::SurfaceEntry entry;
    entry.Sounds = {engine::AudioClip::Create("StepA", 0.2f), engine::AudioClip::Create("StepB", 0.2f)};
    entry.Textures = {grass};
    steps->Surfaces = {entry};
    std::vector<std::string> played;
    for (int i = 0; i < 8; ++i) {
        // Steps are triggered directly, without frames between them. With only two clips, never
        // repeating the last one means strict alternation.
        steps->OnStep();
        played.push_back(steps->CurrentClip->name());
    }
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
    controller->Grounded = false;
    // A step in the air must play nothing, so the total stays at the eight from the loop. The two
    // clips are summed, which leaves open which of them came first.
    steps->OnStep();
    EXPECT_EQ(engine::AudioLog::ForClip("StepA").size() + engine::AudioLog::ForClip("StepB").size(), 8u);
}

}  // namespace
}  // namespace fp::testing
