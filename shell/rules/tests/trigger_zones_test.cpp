// The trigger zones: what the damage zones hurt and switch, the switch zones' once flag and
// their members' swaps, the toggle, the effect zones and the list zones.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "shell/rules/TriggerZones.h"
#include "shell/rules/tests/RulesFixture.h"

namespace game::testing {
namespace {

using namespace engine;
namespace names = rule_names;

// Tests call the OnTrigger handlers directly, so no physics step decides who enters. Results are
// read back from recorded damage amounts, from EffectsOn() and from the active states of objects.
class TriggerZonesTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        holder = GameObject::Create("Effects");
        frost = holder->AddComponent<FrostEffect>();
        vignette = holder->AddComponent<VignetteEffect>();
        desaturation = holder->AddComponent<DesaturationEffect>();
        // Every effect starts off so that EffectsOn() begins as "" and each letter seen later was
        // switched on by a zone.
        for (IntensityEffect* e : Effects()) e->setEnabled(false);
        player = Body("Player", names::PlayerTag, 8);
        playerHits = player->gameObject()->AddComponent<DamageRecorder>();
        crate = Body("Crate", "Untagged", 0);
        crateHits = crate->gameObject()->AddComponent<DamageRecorder>();
    }
    std::vector<IntensityEffect*> Effects() const { return {frost, vignette, desaturation}; }
    // 'A', 'B' or 'C' for each effect that is on.
    std::string EffectsOn() const {
        // Letters follow the order in Effects(): frost is A, vignette B, desaturation C, so the
        // vignette alone reads "B".
        std::string on;
        for (std::size_t i = 0; i < 3; ++i)
            if (Effects()[i]->enabled()) on += static_cast<char>('A' + i);
        return on;
    }
public:
    // Public because the case-table lambdas call it through a TriggerZonesTest&, and a derived
    // test class may not reach a protected member through a base reference.
    template <class Zone>
    Zone* Make(const std::string& slots) {
        auto* zone = GameObject::Create("Zone")->AddComponent<Zone>();
        // Each call replaces objects, so States(objects) describes only the zone made last.
        objects = Objects(slots);
        zone->Objects = objects;
        return zone;
    }

protected:
    GameObject* holder = nullptr;
    IntensityEffect *frost = nullptr, *vignette = nullptr, *desaturation = nullptr;
    Collider *player = nullptr, *crate = nullptr;
    DamageRecorder *playerHits = nullptr, *crateHits = nullptr;
    std::vector<Ref<GameObject>> objects;
};

TEST_F(TriggerZonesTest, SwappingDamageZonesHurtAnythingStayingButOnlyThePlayerSwitches) {
    struct Case {
        const char* member;
        std::function<SwappingDamageZone*(TriggerZonesTest&, const std::string&)> make;
        std::string start, entered, left, effect;
    };
    // The strings hold one digit per slot. D3 goes from 1111 to 0101 on entry (slots 0 and 2 off)
    // and to 1010 on exit (all four flipped). D4 and D5 turn slots 0 and 1 off on entry, and exit
    // brings back slot 0 but not slot 1.
    const std::vector<Case> cases{
        {"D2", [](TriggerZonesTest& t, const std::string& s) { return t.Make<DamageZoneD2>(s); }, "0", "1", "0", "A"},
        {"D3", [](TriggerZonesTest& t, const std::string& s) { return t.Make<DamageZoneD3>(s); }, "1111", "0101", "1010", "A"},
        {"D4", [](TriggerZonesTest& t, const std::string& s) { return t.Make<DamageZoneD4>(s); }, "111", "001", "100", "B"},
        {"D5", [](TriggerZonesTest& t, const std::string& s) { return t.Make<DamageZoneD5>(s); }, "111", "001", "100", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The recorders belong to the fixture and outlive each case, so the counts below hold only
        // if they are emptied here.
        playerHits->amounts.clear();
        crateHits->amounts.clear();
        SwappingDamageZone* zone = c.make(*this, c.start);
        zone->EffectHolder = holder;
        // With a fixed amount the exact float comparison below is possible.
        zone->RandomDamage = false;

        zone->OnTriggerEnter(crate);
        EXPECT_TRUE(crateHits->amounts.empty());
        EXPECT_EQ(States(objects), c.start);
        zone->OnTriggerStay(crate);
        zone->OnTriggerStay(crate);
        // Two hits from two stays also show that the crate's entry added none.
        EXPECT_EQ(crateHits->amounts, (std::vector<float>{0.01f, 0.01f}));

        zone->OnTriggerEnter(player);
        // For the player the entry itself hurts once, before any stay.
        EXPECT_EQ(playerHits->amounts.size(), 1u);
        EXPECT_EQ(EffectsOn(), c.effect);
        EXPECT_EQ(States(objects), c.entered);

        // A thrown object leaving while the player stays changes nothing.
        zone->OnTriggerExit(crate);
        EXPECT_EQ(EffectsOn(), c.effect);
        EXPECT_EQ(States(objects), c.entered);

        zone->OnTriggerExit(player);
        EXPECT_EQ(EffectsOn(), "");
        EXPECT_EQ(States(objects), c.left);
    }
}

TEST_F(TriggerZonesTest, IgnoredLayersSwitchTheEffectButTakeNoDamage) {
    auto* zone = Make<DamageZoneD4>("111");
    zone->EffectHolder = holder;
    // Bit 8 matches the layer the player's body was given in SetUp. The mask must suppress damage
    // on both entry and stay while the effect and the slots still switch.
    zone->IgnoreLayers = LayerMask(1 << 8);
    zone->OnTriggerEnter(player);
    zone->OnTriggerStay(player);
    EXPECT_TRUE(playerHits->amounts.empty());
    EXPECT_EQ(EffectsOn(), "B");
    EXPECT_EQ(States(objects), "001");
    zone->OnTriggerStay(crate);  // layer 0 is not ignored
    EXPECT_EQ(crateHits->amounts.size(), 1u);
}

TEST_F(TriggerZonesTest, RandomHitsFallBetweenTheBoundsAndAreKept) {
    // A fixed seed makes the drawn amounts repeatable, which the final check that the first and
    // last hits differ depends on.
    Random::InitState(7);
    auto* zone = GameObject::Create("Zone")->AddComponent<DamageZoneD1>();
    zone->MinDamage = 2.0f;
    zone->Damage = 3.0f;
    Runtime::step();
    for (int i = 0; i < 20; ++i) zone->OnTriggerStay(crate);
    ASSERT_EQ(crateHits->amounts.size(), 20u);
    for (float a : crateHits->amounts) {
        EXPECT_GE(a, 2.0f);
        EXPECT_LE(a, 3.0f);
    }
    EXPECT_EQ(zone->LastDamage, crateHits->amounts.back());
    // A zone that drew one amount and reused it would pass the range checks but fail here.
    EXPECT_NE(crateHits->amounts.front(), crateHits->amounts.back());
}

TEST_F(TriggerZonesTest, TheHurtZonePlaysAClipAtTheScaledPitchAndHurtsWithoutClipsToo) {
    GameObject* go = GameObject::Create("Zone");
    // The test never assigns SoundSource, so the pitch check further down relies on the zone
    // having found this component on its own object.
    go->AddComponent<AudioSource>();
    auto* zone = go->AddComponent<DamageZoneD1>();
    Runtime::step();
    AudioLog::Clear();
    zone->OnTriggerEnter(crate);  // no tag test; no clips, no sound
    EXPECT_EQ(crateHits->amounts.size(), 1u);
    EXPECT_EQ(AudioLog::count(), 0);

    zone->HurtSounds = {AudioClip::Create("ouch", 0.3f)};
    Time::setTimeScale(0.0f);
    zone->OnTriggerStay(crate);
    // The scale is global and a failing ASSERT leaves the test at once, so it is restored before
    // the first ASSERT.
    Time::setTimeScale(1.0f);
    ASSERT_EQ(AudioLog::ForClip("ouch").size(), 1u);
    // Pitch follows the time scale: at scale 0 the clip is still played, with pitch 0, and the
    // stay still hurts, giving the second hit.
    EXPECT_EQ(zone->SoundSource->pitch(), 0.0f);
    EXPECT_EQ(crateHits->amounts.size(), 2u);
}

TEST_F(TriggerZonesTest, SwitchZonesFireOnceForTheirTagAndThenLeaveOrStay) {
    struct Case {
        const char* member;
        std::function<SwitchZone*(TriggerZonesTest&, const std::string&)> make;
        std::string_view tag;
        std::string start, after;
        // '1' own object still active, '0' switched off, 'x' destroyed.
        char own;
        bool repeats;
    };
    // The zone type travels as an empty std::type_identity value, from which decltype recovers it.
    // One generic lambda can then build a maker for each row.
    auto make = [](auto tag) {
        using Zone = typename decltype(tag)::type;
        return [](TriggerZonesTest& t, const std::string& s) -> SwitchZone* { return t.Make<Zone>(s); };
    };
    // In S4, 0111010 becomes 1000110: slots 0 and 4 go on, 1 to 3 go off, 5 and 6 keep their
    // state. S3 has equal strings but is not idle, since its start hides all four and the entry
    // shows them again.
    const std::vector<Case> cases{
        {"S1", make(std::type_identity<SwitchZoneS1>{}), names::PlayerTag, "00", "11", 'x', false},
        {"S2", make(std::type_identity<SwitchZoneS2>{}), names::TriggerTagB, "01", "10", '0', false},
        {"S3", make(std::type_identity<SwitchZoneS3>{}), names::PlayerTag, "1111", "1111", 'x', false},
        {"S4", make(std::type_identity<SwitchZoneS4>{}), names::TriggerTagB, "0111010", "1000110", '0', false},
        {"S5", make(std::type_identity<SwitchZoneS5>{}), names::PlayerTag, "0", "1", '0', false},
        {"S6", make(std::type_identity<SwitchZoneS6>{}), names::PlayerTag, "01", "10", '0', false},
        {"S7", make(std::type_identity<SwitchZoneS7>{}), names::PlayerTag, "01", "10", '1', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Held by Ref because some zones destroy their own object, and the Ref can still be tested
        // for that afterwards.
        Ref<SwitchZone> zone = c.make(*this, c.start);
        Runtime::step();  // started (S3 hides all four)
        Collider* first = Body("A", c.tag);
        Collider* second = Body("B", c.tag);
        // A collider with the wrong tag must not use up the single firing.
        zone->OnTriggerEnter(crate);
        EXPECT_FALSE(zone->Fired);
        // Drops what the start recorded, so that switches counts only the entry's own work.
        SwitchRecorder::log.clear();
        zone->OnTriggerEnter(first);
        EXPECT_EQ(States(objects), c.after);
        const std::size_t switches = SwitchRecorder::log.size();
        // A second qualifying collider in the same step.
        objects[0]->SetActive(false);
        // Every case leaves slot 0 on, so turning it off above gives a repeating zone such as S7
        // something to switch again. Clearing afterwards keeps that manual change out of the
        // count.
        SwitchRecorder::log.clear();
        zone->OnTriggerEnter(second);
        EXPECT_EQ(SwitchRecorder::log.empty(), !c.repeats);
        EXPECT_GT(switches, 0u);
        // The zone's own fate is read after a step, because the second entry above still has to
        // run on a zone that has already fired.
        Runtime::step();
        const char own = !zone ? 'x' : zone->gameObject()->activeSelf() ? '1' : '0';
        EXPECT_EQ(own, c.own);
    }
}

TEST_F(TriggerZonesTest, TheToggleAlternatesItsObjectsOnEachPlayerEntry) {
    auto* zone = Make<ToggleZoneT1>("00");
    std::vector<std::string> shown;
    // The crate's entry after each player entry must not advance the toggle; if it did, all three
    // readings would be the same.
    for (int i = 0; i < 3; ++i) {
        zone->OnTriggerEnter(player);
        zone->OnTriggerEnter(crate);
        shown.push_back(States(objects));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "01", "10"}));
    zone->Disabled = true;
    zone->OnTriggerEnter(player);
    // The last enabled entry left 10, so an entry that still toggled would show 01.
    EXPECT_EQ(States(objects), "10");
}

TEST_F(TriggerZonesTest, EffectZonesSwitchAtEntryAndExitUnlessToldNot) {
    auto* e2 = Make<EffectZoneE2>("111");
    e2->EffectHolder = holder;
    e2->OnTriggerEnter(player);
    EXPECT_EQ(EffectsOn(), "B");
    EXPECT_EQ(States(objects), "010");
    e2->OnTriggerExit(crate);
    EXPECT_EQ(EffectsOn(), "B");
    e2->OnTriggerExit(player);
    EXPECT_EQ(EffectsOn(), "");
    EXPECT_EQ(States(objects), "100");

    // From here objects holds e1's slots, not e2's.
    auto* e1 = Make<EffectZoneE1>("111");
    e1->EffectHolder = holder;
    e1->NoExit = true;
    e1->OnTriggerEnter(player);
    e1->OnTriggerExit(player);
    EXPECT_EQ(EffectsOn(), "C");
    EXPECT_EQ(States(objects), "010");
    e1->NoEnter = true;
    // NoExit left the effect on, so it is cleared by hand; only then does an empty result prove
    // that NoEnter blocked the entry.
    desaturation->setEnabled(false);
    e1->OnTriggerEnter(player);
    EXPECT_EQ(EffectsOn(), "");
}

TEST_F(TriggerZonesTest, TheOnceExitZoneLeavesItsEffectOnAfterTheSecondEntry) {
    auto* zone = Make<EffectZoneE3>("11");
    zone->EffectHolder = holder;
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        zone->OnTriggerEnter(player);
        zone->OnTriggerEnter(player);  // entered already
        seen.push_back(EffectsOn() + States(objects));
        zone->OnTriggerExit(player);
        seen.push_back(EffectsOn() + States(objects));
    }
    // Each reading joins effect letters and slot states. The first exit gives "10" with no letter,
    // as the effect went off; the second changes nothing, so C01 appears twice at the end.
    EXPECT_EQ(seen, (std::vector<std::string>{"C01", "10", "C01", "C01"}));
}

TEST_F(TriggerZonesTest, ListZonesSwitchTheirListsForTheirTagOnly) {
    struct Case {
        std::function<ListZone*()> make;
        std::string_view tag;
        bool destroys;
    };
    const std::vector<Case> cases{
        {[] { return GameObject::Create("L1")->AddComponent<ListZoneL1>(); }, names::TriggerTagC, false},
        {[] { return GameObject::Create("L2")->AddComponent<ListZoneL2>(); }, names::TriggerTagD, true},
        {[] { return GameObject::Create("L3")->AddComponent<ListZoneL3>(); }, names::TriggerTagE, true},
        {[] { return GameObject::Create("L4")->AddComponent<ListZoneL4>(); }, names::PlayerTag, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // DestroyAfter destroys the zone in the second half, and the Ref shows it.
        Ref<ListZone> zone = c.make();
        objects = Objects("01");
        zone->Objects = objects;
        Ref<GameObject> doomed = GameObject::Create("Doomed");
        zone->DestroyObjects = {doomed};
        // Off for the first round so that the same zone survives to take a second entry.
        zone->DestroyAfter = false;
        // The wrong tag must differ from the case's own, so the player-tag row gets another one.
        zone->OnTriggerEnter(Body("Other", c.tag == names::PlayerTag ? names::TriggerTagC : names::PlayerTag));
        EXPECT_EQ(States(objects), "01");
        zone->OnTriggerEnter(Body("It", c.tag));
        Runtime::step();
        EXPECT_EQ(States(objects), "11");
        // An empty Ref means the object was destroyed; L1 alone leaves its list alive.
        EXPECT_EQ(!doomed, c.destroys);
        zone->Activate = false;
        zone->DestroyAfter = true;
        // For L2 to L4 the list now refers to an object that is already gone, and the entry must
        // still finish its switching.
        zone->OnTriggerEnter(Body("Again", c.tag));  // no once flag
        Runtime::step();
        EXPECT_EQ(States(objects), "00");
        EXPECT_FALSE(zone);
    }
}

TEST_F(TriggerZonesTest, AnEmptySlotStopsTheEntryAtThatStepWithTheFlagAlreadySet) {
    auto* zone = Make<SwitchZoneS6>("01");
    zone->Objects[1] = nullptr;
    EXPECT_THROW(zone->OnTriggerEnter(player), NullReferenceException);
    // S6 turns slot 0 on before it reaches the empty slot 1, so the first half of the swap stays
    // in place after the throw.
    EXPECT_EQ(States({objects[0]}), "1");
    EXPECT_TRUE(zone->Fired);

    auto* damage = Make<DamageZoneD2>("0");  // no EffectHolder
    EXPECT_THROW(damage->OnTriggerEnter(player), NullReferenceException);
    EXPECT_EQ(playerHits->amounts.size(), 1u);  // the hit came first
}

}  // namespace
}  // namespace game::testing
