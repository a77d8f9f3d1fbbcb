#include <gtest/gtest.h>

#include <string>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/ui/legacy/UnityBarkUI.h"
#include "dialogue/ui/legacy/tests/LegacyGUIFixture.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using engine::GUIDrawList;
using engine::Vector3;

// A guard 2 units tall at the origin, seen by the main camera from 10 units in front.
class LegacyBarkUI : public testing::LegacyGUITest {
protected:
    void SetUp() override {
        LegacyGUITest::SetUp();
        {
            engine::LogCapture quiet;
            DialogueManager::Instance();
        }
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->setTag(engine::Camera::kMainCameraTag);
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform()->setPosition(Vector3(0.0f, 2.5f, -10.0f));
        camera = cameraObject;
        guard = engine::GameObject::Create("Guard");
        guard->SetActive(false);  // wakes with its shape and offset set
        guard->AddComponent<engine::CapsuleCollider>()->setHeight(2.0f);
        guard->AddComponent<UnityBarkUIOnGUI>()->offset = Vector3(0.0f, 0.5f, 0.0f);
        ui = guard->AddComponent<UnityBarkUI>();
        guard->SetActive(true);
        engine::Runtime::step();
    }

    Subtitle Line(const std::string& text) const {
        CharacterInfo speaker(2, "Guard", guard->transform(), CharacterType::NPC, nullptr);
        speaker.setName("Guard");
        return Subtitle(speaker, CharacterInfo(), FormattedText(text), "", "", nullptr);
    }
    bool Shown(const std::string& text) { return GUIDrawList::FindText(text) != nullptr; }

    engine::GameObject* camera = nullptr;
    engine::GameObject* guard = nullptr;
    UnityBarkUI* ui = nullptr;
};

TEST_F(LegacyBarkUI, TextFloatsOverTheHeadCentredOnItsScreenPoint) {
    UnityBarkUIOnGUI* text = ui->Companion();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->enabled());  // idle
    ui->includeName = true;
    ui->textStyle = TextStyle::None;  // one copy of the text, no shadow
    ui->Bark(Line("Halt!"));
    EXPECT_TRUE(ui->IsPlaying());
    engine::Runtime::step();
    EXPECT_EQ(text->WorldPosition(), Vector3(0.0f, 2.5f, 0.0f));
    const engine::GUIDrawCommand* drawn = GUIDrawList::FindText("Guard: Halt!");
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->rect.center().x, 512.0f, 0.5f);
    EXPECT_NEAR(drawn->rect.center().y, 384.0f, 0.5f);

    // With a text position: the offset above that transform.
    auto* marker = engine::GameObject::Create("Marker")->transform();
    marker->setPosition(Vector3(1.0f, 1.0f, 0.0f));
    ui->textPosition = marker;
    ui->Bark(Line("Move along."));
    engine::Runtime::step();
    EXPECT_EQ(text->WorldPosition(), Vector3(1.0f, 1.5f, 0.0f));
}

TEST_F(LegacyBarkUI, DurationsSettingsAndWrapping) {
    // Duration 0: the text duration of the plain text, the name prefix not counted.
    ui->duration = 0.0f;
    ui->includeName = true;
    const std::string ninety(90, 'a');
    ui->Bark(Line(ninety));
    EXPECT_NEAR(ui->SecondsLeft(), DialogueManager::GetTextDuration(ninety), 1e-4f);
    EXPECT_NEAR(ui->SecondsLeft(), 3.0f, 1e-4f);  // 90 characters at 30 a second
    ui->Hide();
    engine::Runtime::runFor(1.0f);

    // Text display settings: 2 never shows; 0 follows the NPC-subtitle setting.
    const struct {
        int setting;
        bool npcSubtitles;
        bool shows;
    } cases[] = {{2, true, false}, {0, false, false}, {0, true, true}, {1, false, true}};
    for (const auto& c : cases) {
        ui->Hide();
        engine::Runtime::runFor(1.0f);
        ui->textDisplaySetting = c.setting;
        DialogueManager::GetDisplaySettings()->subtitleSettings->showNPCSubtitlesDuringLine = c.npcSubtitles;
        ui->Bark(Line("Setting"));
        EXPECT_EQ(ui->IsPlaying(), c.shows) << c.setting << " " << c.npcSubtitles;
        EXPECT_EQ(ui->Companion()->enabled(), c.shows) << c.setting << " " << c.npcSubtitles;
    }

    // A blank line leaves the previous bark up.
    ui->includeName = false;
    ui->duration = 4.0f;
    ui->Bark(Line("Still here"));
    ui->Bark(Line("   "));
    engine::Runtime::step();
    EXPECT_TRUE(Shown("Still here"));

    // A long line wraps at maxWidth.
    ui->Companion()->maxWidth = 200.0f;
    const std::string longLine = "Nobody passes this gate without a word from the captain himself, friend.";
    ui->Bark(Line(longLine));
    engine::Runtime::step();
    const engine::GUIDrawCommand* drawn = GUIDrawList::FindText(longLine);
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->rect.width, 200.0f);
    EXPECT_GT(drawn->rect.height, 40.0f);  // more than two lines of 20 pixels
}

TEST_F(LegacyBarkUI, CountsDownThenFadesOnGameTime) {
    ui->duration = 1.0f;
    ui->fadeDuration = 0.5f;
    ui->Bark(Line("Halt!"));
    engine::Runtime::runFor(1.1f);
    EXPECT_FALSE(ui->IsPlaying());  // fading already counts as done
    EXPECT_TRUE(ui->Companion()->enabled());
    EXPECT_LT(ui->Companion()->Alpha(), 1.0f);
    // A new bark during the fade starts again at full opacity.
    ui->Bark(Line("Halt again!"));
    EXPECT_EQ(ui->Companion()->Alpha(), 1.0f);
    engine::Runtime::runFor(1.7f);
    EXPECT_FALSE(ui->Companion()->enabled());

    // At time scale 0 it neither ends nor fades.
    ui->Bark(Line("Frozen"));
    engine::Time::setTimeScale(0.0f);
    engine::Runtime::runFor(3.0f);
    EXPECT_TRUE(ui->IsPlaying());
    engine::Time::setTimeScale(1.0f);

    // Waiting for the sequence keeps the text after the countdown until the bark's end.
    ui->waitUntilSequenceEnds = true;
    ui->Bark(Line("Waiting"));
    engine::Runtime::runFor(1.5f);
    EXPECT_TRUE(ui->Companion()->enabled());
    guard->SendMessage("OnBarkEnd", engine::reflection::Value(guard->transform()));
    engine::Runtime::runFor(0.6f);
    EXPECT_FALSE(ui->Companion()->enabled());
}

TEST_F(LegacyBarkUI, AWallHidesTheTextTheCamerasOwnColliderDoesNot) {
    camera->AddComponent<engine::SphereCollider>()->setRadius(0.5f);
    ui->duration = 5.0f;
    ui->Bark(Line("Over here"));
    engine::Runtime::runFor(0.1f);
    EXPECT_TRUE(ui->Companion()->enabled());

    auto* wall = engine::GameObject::Create("Wall");
    wall->transform()->setPosition(Vector3(0.0f, 2.5f, -5.0f));
    wall->AddComponent<engine::BoxCollider>()->setSize(Vector3(4.0f, 4.0f, 0.5f));
    engine::Runtime::runFor(0.1f);
    EXPECT_FALSE(ui->Companion()->enabled());
    EXPECT_TRUE(ui->IsPlaying());  // the countdown goes on

    // Hidden, it ends without a fade; with the view clear again nothing comes back.
    ui->Hide();
    EXPECT_FALSE(ui->IsPlaying());
    engine::Object::Destroy(wall);
    engine::Runtime::runFor(0.5f);
    EXPECT_FALSE(ui->Companion()->enabled());
    EXPECT_EQ(ui->Companion()->Alpha(), 1.0f);

    // A wall on another layer than the mask's does not block.
    auto* glass = engine::GameObject::Create("Glass");
    glass->setLayer(4);
    glass->transform()->setPosition(Vector3(0.0f, 2.5f, -5.0f));
    glass->AddComponent<engine::BoxCollider>()->setSize(Vector3(4.0f, 4.0f, 0.5f));
    ui->Bark(Line("Through glass"));
    engine::Runtime::runFor(0.1f);
    EXPECT_TRUE(ui->Companion()->enabled());
}

TEST_F(LegacyBarkUI, WithoutAMainCameraItWarnsAndGoesOn) {
    engine::Object::DestroyImmediate(camera);
    engine::LogCapture log;
    ui->Bark(Line("Anyone?"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "can't find a main camera"));
    EXPECT_TRUE(ui->IsPlaying());
    engine::Runtime::step();
    EXPECT_FALSE(Shown("Anyone?"));
}

}  // namespace
}  // namespace dialogue
