/*
 * Exercises four pieces of the dialogue UI: a keeper that carries its widget-kit root through
 * scene loads, a hider that closes a list of control groups, a dialogue UI that routes subtitles
 * to panels by speaker, and an alert whose visibility is an integer state. The first three run on
 * the widget-kit fixture, while the alert test needs no scene at all. The routing tests share a
 * setup that wires the controls while the UI object is inactive, then wakes it, installs it, loads
 * a database and starts a conversation. That order matters, because routing is judged against the
 * running conversation's participants.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/integration/NGUIControlsHider.h"
#include "dialogue/integration/NGUIPersistentRoot.h"
#include "dialogue/integration/SubtitleRoutingDialogueUI.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/scene/SceneManager.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::Runtime;

class WidgetKitPieces : public testing::WidgetKitUIFixture {};

// --- Persistent root ---

TEST_F(WidgetKitPieces, ThePersistentRootKeepsTheKitsRootAcrossASceneLoadAndTheNewestIsTheHost) {
    // A scene with its own kit root and a keeper two levels below it.
    engine::SceneManager::RegisterScene("Level", [] {
        GameObject* levelRoot = GameObject::Create("Level UI Root");
        levelRoot->AddComponent<engine::UIRoot>();
        GameObject* panel = GameObject::Create("Panel");
        panel->transform()->SetParent(levelRoot->transform());
        GameObject* keeper = GameObject::Create("Keeper");
        keeper->transform()->SetParent(panel->transform());
        // The object is inactive while the component is added, so the flag is already true when
        // activation first wakes the component.
        keeper->SetActive(false);
        keeper->AddComponent<NGUIPersistentRoot>()->dontDestroyRootOnLoad = true;
        keeper->SetActive(true);
    });
    GameObject* plain = Child("Plain Keeper");
    plain->AddComponent<NGUIPersistentRoot>();  // kept only if asked
    EXPECT_EQ(NGUIPersistentRoot::host(), plain);
    // This reference does not keep the object alive; it turns false once the root is destroyed,
    // which is what the check after the load reads.
    const engine::Ref<GameObject> fixtureRoot(root);

    engine::SceneManager::LoadScene("Level");
    Runtime::step();
    GameObject* levelRoot = GameObject::Find("Level UI Root");
    ASSERT_TRUE(levelRoot);
    EXPECT_EQ(NGUIPersistentRoot::host(), GameObject::Find("Keeper")) << "the newest instance";
    EXPECT_FALSE(fixtureRoot) << "the fixture's root was not kept";

    // The second load builds a fresh level root, so a kept one from the first load shows up as an
    // extra object of the same name.
    engine::SceneManager::LoadScene("Level");
    Runtime::step();
    int roots = 0;
    // Each comparison adds 0 or 1. One kept root plus one new root gives 2; had the first been
    // destroyed with its scene, the sum would be 1.
    for (engine::UIRoot* r : engine::Object::FindObjectsOfType<engine::UIRoot>()) roots += r->gameObject()->name() == "Level UI Root";
    EXPECT_EQ(roots, 2) << "the first level's root lived on beside the reloaded one";
}

// --- Controls hider ---

class Group : public AbstractUIControls {
public:
    int hides = 0;
    // Only calls with false are counted, so a group that was wrongly shown would leave the number
    // unchanged.
    void SetActive(bool value) override { hides += value ? 0 : 1; }
};

class GroupOwner : public engine::MonoBehaviour {
public:
    Group a, b;
};

TEST_F(WidgetKitPieces, HideAllHidesEachGroupThatIsSetAndSkipsAMissingOrGoneOne) {
    auto* owner = Child("UI")->AddComponent<GroupOwner>();
    auto* gone = Child("Gone UI")->AddComponent<GroupOwner>();
    auto* hider = Child("Hider")->AddComponent<NGUIControlsHider>();
    // The empty reference sits in the middle on purpose: the count on b proves the loop goes on
    // past it instead of stopping there.
    hider->groups = {ControlsGroupRef(owner, &owner->a), ControlsGroupRef(), ControlsGroupRef(owner, &owner->b)};
    hider->HideAll();
    EXPECT_EQ(owner->a.hides, 1);
    EXPECT_EQ(owner->b.hides, 1);
    // The address of the group is taken while its owner still lives. After the destroy that
    // pointer must not be followed, so the reference has to notice through its owner that the
    // group is gone.
    hider->groups[1] = ControlsGroupRef(gone, &gone->a);
    engine::Object::DestroyImmediate(gone->gameObject());
    hider->HideAll();  // the destroyed UI's group is not followed
    EXPECT_EQ(owner->a.hides, 2);

    // The widget-kit subtitle panels, hidden through the published method as a scene event would.
    auto* subtitles = Child("Subtitle UI")->AddComponent<GroupOwner>();
    // These controls are locals, not members of the component named as their owner, so they must
    // outlive the HideAll call below.
    NGUISubtitleControls npc, pc;
    npc.panel = engine::Ref<engine::UIPanel>(Panel("NPC"));
    pc.panel = engine::Ref<engine::UIPanel>(Panel("PC"));
    hider->groups = {ControlsGroupRef(subtitles, &npc), ControlsGroupRef(subtitles, &pc), ControlsGroupRef()};
    // The call goes by method name, so it also checks that HideAll can be reached that way and not
    // just from C++.
    hider->SendMessage("HideAll");
    EXPECT_FALSE(npc.panel->gameObject()->activeSelf());
    EXPECT_FALSE(pc.panel->gameObject()->activeSelf());
}

// --- Routing UI ---

class RoutingUITest : public WidgetKitPieces {
protected:
    void SetUp() override {
        WidgetKitPieces::SetUp();
        GameObject* go = GameObject::Create("Routing UI");
        // Kept inactive until the root and all panels are assigned, so the UI does not wake with
        // empty controls.
        go->SetActive(false);
        ui = go->AddComponent<SubtitleRoutingDialogueUI>();
        ui->uiRoot = engine::Ref<engine::UIRoot>(root->GetComponent<engine::UIRoot>());
        NGUIDialogueControls& d = ui->dialogue;
        d.panel = engine::Ref<engine::UIPanel>(Panel("Dialogue Panel"));
        d.npcSubtitle.panel = engine::Ref<engine::UIPanel>(Panel("NPC Panel", d.panel->gameObject()));
        d.npcSubtitle.line = engine::Ref<engine::UILabel>(Label("NPC Line", d.npcSubtitle.panel->gameObject()));
        d.pcSubtitle.panel = engine::Ref<engine::UIPanel>(Panel("PC Panel", d.panel->gameObject()));
        d.pcSubtitle.line = engine::Ref<engine::UILabel>(Label("PC Line", d.pcSubtitle.panel->gameObject()));
        d.responseMenu.panel = engine::Ref<engine::UIPanel>(Panel("Menu Panel", d.panel->gameObject()));
        d.responseMenu.buttons.emplace_back(
            ResponseButton("Answer", engine::Vector3(0, -100, 0), d.responseMenu.panel->gameObject()));
        ui->alert.panel = engine::Ref<engine::UIPanel>(Panel("Alert Panel"));
        {
            engine::LogCapture quiet;
            go->SetActive(true);
            Runtime::step();
        }
        DialogueManager::setDialogueUI(ui);
        database = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
        // The database is dereferenced on the next line. A fatal failure here leaves SetUp, and
        // the test body is then not run.
        ASSERT_TRUE(database);
        // The manager gets a raw pointer while the fixture member keeps ownership, so the database
        // stays alive for the whole test body.
        DialogueManager::AddDatabase(database.get());
        player = GameObject::Create("Player")->transform();
        guard = GameObject::Create("Guard")->transform();
        engine::LogCapture quiet;
        DialogueManager::StartConversation("Greeting", player, guard);
        // The tests treat guard as the conversation partner; if the conversation had not started
        // with it, their routing results would mean nothing.
        ASSERT_EQ(DialogueManager::CurrentConversant(), guard);
    }
    // The listener is the same for every line and has no transform, so two lines differ only in
    // speaker, character type and text.
    static Subtitle Line(engine::Transform* speaker, CharacterType type, const std::string& text) {
        return Subtitle(CharacterInfo(1, speaker->gameObject()->name(), speaker, type, nullptr),
                        CharacterInfo(2, "Listener", nullptr, CharacterType::NPC, nullptr), FormattedText(text), "", "",
                        nullptr);
    }
    // Reads the panel's own active flag, regardless of whether the dialogue panel above it is
    // active.
    bool Shown(const NGUISubtitleControls& panel) const { return panel.panel->gameObject()->activeSelf(); }

    SubtitleRoutingDialogueUI* ui = nullptr;
    std::unique_ptr<DialogueDatabase> database;
    engine::Transform* player = nullptr;
    engine::Transform* guard = nullptr;
};

TEST_F(RoutingUITest, ThePlayersLinesGoToItsPanelThePartnersToTheirsAndAThirdCharactersNowhere) {
    NGUIDialogueControls& d = ui->dialogue;
    engine::Transform* stranger = GameObject::Create("Stranger")->transform();
    ui->ShowSubtitle(Line(guard, CharacterType::NPC, "Halt."));
    EXPECT_TRUE(Shown(d.npcSubtitle));
    EXPECT_EQ(d.npcSubtitle.line->text(), "Halt.");
    ui->ShowSubtitle(Line(player, CharacterType::PC, "Hello."));
    EXPECT_TRUE(Shown(d.pcSubtitle));
    EXPECT_EQ(d.pcSubtitle.line->text(), "Hello.");
    EXPECT_EQ(d.npcSubtitle.line->text(), "Halt.") << "the partner's panel untouched";

    // The stranger has the same NPC type as the guard, so a choice by type alone would overwrite
    // "Halt." in the partner's panel. Both texts staying as they were shows that the speaker
    // itself is compared.
    ui->ShowSubtitle(Line(stranger, CharacterType::NPC, "Psst."));
    EXPECT_EQ(d.npcSubtitle.line->text(), "Halt.");
    EXPECT_EQ(d.pcSubtitle.line->text(), "Hello.");
    // A blank partner line hides the panel it was routed to.
    ui->ShowSubtitle(Line(guard, CharacterType::NPC, ""));
    EXPECT_FALSE(Shown(d.npcSubtitle));
}

TEST_F(RoutingUITest, ThePlayersPanelHidesBeforeTheMenuAndQuickTimeIndicatorsNeverShow) {
    NGUIDialogueControls& d = ui->dialogue;
    const Subtitle said = Line(player, CharacterType::PC, "Hello.");
    ui->ShowSubtitle(said);
    // Without this the later check that the panel is hidden could pass on a panel that had never
    // been shown.
    ASSERT_TRUE(Shown(d.pcSubtitle));
    std::vector<Response> responses;
    responses.emplace_back(FormattedText("Go on."), nullptr, true);
    ui->ShowResponses(&said, responses, 0.0f);
    EXPECT_FALSE(Shown(d.pcSubtitle));
    EXPECT_TRUE(d.responseMenu.panel->gameObject()->activeSelf());

    auto* indicator = Child("Indicator");
    ui->qteIndicators.emplace_back(indicator->AddComponent<engine::UILabel>());
    // Switched off by hand first, since a new object starts active. Index 0 is valid after the
    // entry was added, so the indicator staying off is not due to a missing element.
    indicator->SetActive(false);
    ui->ShowQTEIndicator(0);
    EXPECT_FALSE(indicator->activeSelf());
}

TEST(FlagAlertControls, VisibleExactlyInStateOneWhichTheInheritedShowAndHideSet) {
    FlagAlertControls alert;
    EXPECT_FALSE(alert.IsVisible());
    alert.ShowMessage("Saved", 2.0f);
    EXPECT_EQ(alert.state, 1);
    EXPECT_TRUE(alert.IsVisible());
    EXPECT_EQ(alert.message, "Saved");
    // State 2 is neither shown nor hidden by the inherited calls; it rules out a visibility test
    // that accepts any nonzero state.
    alert.state = 2;
    EXPECT_FALSE(alert.IsVisible());
    // An empty message hides instead of showing, taking the state from 2 to 0.
    alert.ShowMessage("", 2.0f);
    EXPECT_EQ(alert.state, 0);
    // Both calls passed 2 seconds and this still reads 1, so the duration argument does not end up
    // here.
    EXPECT_EQ(alert.settingSeconds, 1.0f);
}

}  // namespace
}  // namespace dialogue
