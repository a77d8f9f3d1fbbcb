// The framework's static utilities: ids, searches by name, the cursor lock, child components
// and the forwarders to the newer helpers.

#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/utility/fp_Utility.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Calls the static functions of fp_Utility on small hierarchies built with Child and compares the
// results with fixed values. The name searches take the start transform, the name, a flag that
// admits inactive objects and a flag that accepts part of a name. The used ids and the cursor
// state are shared by the whole process rather than held per object, so those tests clear or set
// them explicitly.
class StaticUtilityTest : public engine::testing::EngineTest {
protected:
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go;
    }
};

TEST_F(StaticUtilityTest, PositionToId) {
    // The result fits weights of 10000, 1000 and 100 for x, y and z: 10000 + 2000 + 300 = 12300.
    // Signs do not matter when all are flipped, so mirrored positions share an id.
    EXPECT_EQ(fp_Utility::PositionToId(Vector3(1, 2, 3)), 12300);
    EXPECT_EQ(fp_Utility::PositionToId(Vector3(-1, -2, -3)), 12300);
    EXPECT_EQ(fp_Utility::PositionToId(Vector3(0.00015f, 0, 0)), 1);       // truncated
    // 1e9 * 10000 is far beyond an int, and converting such a float directly is undefined in C++,
    // so the value has to be limited first.
    EXPECT_EQ(fp_Utility::PositionToId(Vector3(1e9f, 0, 0)), 2147483647);  // saturated, not undefined
}

TEST_F(StaticUtilityTest, FindChildByName) {
    GameObject* root = GameObject::Create("root");
    GameObject* arm = Child(root, "Arm");
    GameObject* hidden = Child(arm, "WeaponCamera");
    GameObject* deeper = Child(hidden, "WeaponCameraLens");
    GameObject* later = Child(root, "SecondWeaponCamera");
    hidden->SetActive(false);

    // Case is ignored, but without the partial-match flag the whole name must agree: "arm" finds
    // "Arm", while "ar" does not.
    EXPECT_EQ(fp_Utility::FindChildByName(root->transform(), "arm", false, false), arm->transform());
    EXPECT_EQ(fp_Utility::FindChildByName(root->transform(), "ar", false, false), nullptr);
    EXPECT_EQ(fp_Utility::FindChildByName(root->transform(), "ar", false, true), arm->transform());
    // An inactive match is passed over; its subtree is searched (inactive too), then the siblings.
    EXPECT_EQ(fp_Utility::FindChildByName(root->transform(), "weaponcamera", true, false), hidden->transform());
    // Both objects under "Arm" contain the text but are inactive, the lens through its parent. The
    // search goes on to the root's second child, where the text stands in the middle of the name.
    EXPECT_EQ(fp_Utility::FindChildByName(root->transform(), "weaponcamera", false, true), later->transform());
    EXPECT_EQ(fp_Utility::FindChildByName(root->transform(), "LENS", true, true), deeper->transform());
    EXPECT_EQ(fp_Utility::FindChildByName(nullptr, "arm"), nullptr);
}

TEST_F(StaticUtilityTest, FindParentByName) {
    GameObject* top = GameObject::Create("Player");
    GameObject* mid = Child(top, "PlayerBody");
    GameObject* leaf = Child(mid, "hand");
    // The nearest match wins: "PlayerBody" contains the text and is met before "Player". Asking
    // for the whole name skips it and climbs one level further.
    EXPECT_EQ(fp_Utility::FindParentByName(leaf->transform(), "player", false, true), mid->transform());
    EXPECT_EQ(fp_Utility::FindParentByName(leaf->transform(), "PLAYER", false, false), top->transform());
    // The start transform is not a candidate itself; its own name matches, yet the result is null.
    EXPECT_EQ(fp_Utility::FindParentByName(top->transform(), "player", true, true), nullptr);

    // An inactive matching ancestor is skipped unless inactive ones count.
    GameObject* outer = GameObject::Create("Rig");
    // Puts one "Rig" above the whole chain; a second, inactive one goes directly above the tip, so
    // the flag alone decides which of the two is found.
    top->transform()->SetParent(outer->transform());
    GameObject* inner = Child(leaf, "Rig");
    GameObject* tip = Child(inner, "tip");
    inner->SetActive(false);
    EXPECT_EQ(fp_Utility::FindParentByName(tip->transform(), "rig", false, false), outer->transform());
    EXPECT_EQ(fp_Utility::FindParentByName(tip->transform(), "rig", true, false), inner->transform());
}

TEST_F(StaticUtilityTest, UniqueIdsDoNotRepeatUntilCleared) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int id = fp_Utility::UniqueId();
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 1000000000);
        // insert reports false for a value already in the set, so this fails on the first repeated
        // id.
        EXPECT_TRUE(seen.insert(id).second);
    }
    EXPECT_EQ(fp_Utility::UsedIdCount(), 200u);
    fp_Utility::ClearUniqueIds();
    EXPECT_EQ(fp_Utility::UsedIdCount(), 0u);
    // Leaves one id in use, so that the count of zero after the runtime reset proves the reset
    // clears the ids too.
    fp_Utility::UniqueId();
    engine::Runtime::reset();
    EXPECT_EQ(fp_Utility::UsedIdCount(), 0u);
}

TEST_F(StaticUtilityTest, LockCursor) {
    fp_Utility::setLockCursor(true);
    EXPECT_TRUE(fp_Utility::LockCursor());
    EXPECT_FALSE(engine::Cursor::visible());
    fp_Utility::setLockCursor(false);
    EXPECT_FALSE(fp_Utility::LockCursor());
    EXPECT_TRUE(engine::Cursor::visible());
    // Confined is a state other than free, but it does not count as locked.
    engine::Cursor::setLockState(engine::CursorLockMode::Confined);
    EXPECT_FALSE(fp_Utility::LockCursor());
}

TEST_F(StaticUtilityTest, ChildComponentListSkipsInactiveChildren) {
    GameObject* root = GameObject::Create("root");
    auto* own = root->AddComponent<engine::BoxCollider>();
    auto* onChild = Child(root, "a")->AddComponent<engine::BoxCollider>();
    GameObject* off = Child(root, "b");
    off->AddComponent<engine::BoxCollider>();
    off->SetActive(false);
    const std::vector<engine::BoxCollider*> found =
        fp_Utility::GetChildComponentList<engine::BoxCollider>(root->transform());
    // The root's own component comes first, then those of its active children; the vector
    // comparison checks the order as well.
    EXPECT_EQ(found, (std::vector<engine::BoxCollider*>{own, onChild}));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST_F(StaticUtilityTest, ObsoleteForwardersCallTheNewerHelpers) {
    // 2.5 with a factor of 1 gives 2, so a half is not rounded up here.
    EXPECT_FLOAT_EQ(fp_Utility::ReduceDecimals(2.5f, 1.0f), 2.0f);
    EXPECT_EQ(fp_Utility::SnapToZero(0.00005f), 0.0f);
    EXPECT_EQ(fp_Utility::SnapToZero(Vector3(0.00005f, 1, 0)), Vector3(0, 1, 0));
    EXPECT_EQ(fp_Utility::HorizontalVector(Vector3(1, 2, 3)), Vector3(1, 0, 3));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal to everything, so this can pass only if the fallback was returned. In
    // the vector forms just the NaN parts are replaced: (NaN, 2, NaN) with (7, 8, 9) gives (7, 2,
    // 9).
    EXPECT_EQ(fp_Utility::NaNSafeFloat(nan, 4.0f), 4.0f);
    EXPECT_EQ(fp_Utility::NaNSafeVector3(Vector3(nan, 2, nan), Vector3(7, 8, 9)), Vector3(7, 2, 9));
    EXPECT_EQ(fp_Utility::NaNSafeVector2(engine::Vector2(nan, 1), engine::Vector2(3, 3)), engine::Vector2(3, 1));
    EXPECT_EQ(fp_Utility::NaNSafeQuaternion(engine::Quaternion(nan, 0, 0, 1), engine::Quaternion::identity),
              engine::Quaternion::identity);
    auto* source = GameObject::Create("s")->AddComponent<engine::AudioSource>();
    // An empty clip list must return before any clip is picked by index.
    fp_Utility::PlayRandomSound(source, {});  // nothing to play, no failure
    fp_Utility::PlayRandomSound(source, {}, engine::Vector2(1, 2));
}
#pragma GCC diagnostic pop

}  // namespace
}  // namespace fp
