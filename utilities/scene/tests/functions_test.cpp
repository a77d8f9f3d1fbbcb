// The axis-mask and snapping functions, the component searches and the shuffle.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/FormatException.h"
#include "utilities/scene/AxisMaskMath.h"
#include "utilities/scene/CollectionUtility.h"
#include "utilities/scene/ComponentSearch.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using M = AxisMaskMath;

// Checks the stateless helper functions against expected values worked out by hand. Most tests
// walk a table of cases and label each failure with its input, so one bad row does not hide the
// others. The axis functions number x, y and z as 1, 2 and 4, and the tables lean on that. Tests
// that need objects build them through the engine inside the fixture, while the pure number tests
// touch no scene. The shuffle is judged by statistics under a fixed seed, and the combined
// function by a log of its calls.
class FunctionsTest : public engine::testing::EngineTest {};

// Each row gives the value, the step, then the three results. For 7 with step 5 the ratio is 1.4,
// which snaps to 1 step (5), rises to 2 steps (10) and falls to 1 step (5). For -0.3 with step
// 0.25 the ratio is -1.2, so the floor goes away from zero to -0.5 while the ceiling is -0.25.
TEST_F(FunctionsTest, SnappingRoundsHalvesToEvenAndCeilsAndFloorsByStep) {
    struct Case {
        float value, step, snap, ceil, floor;
    };
    for (const Case c : {Case{2.5f, 1, 2, 3, 2}, Case{3.5f, 1, 4, 4, 3}, Case{-2.5f, 1, -2, -2, -3},
                         Case{7, 5, 5, 10, 5}, Case{-0.3f, 0.25f, -0.25f, -0.25f, -0.5f}}) {
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(M::SnapToStep(c.value, c.step), c.snap);
        EXPECT_FLOAT_EQ(M::CeilToStep(c.value, c.step), c.ceil);
        EXPECT_FLOAT_EQ(M::FloorToStep(c.value, c.step), c.floor);
    }
    const Vector3 v(2.5f, 3.5f, -1.2f);
    EXPECT_EQ(M::SnapVector(v, 1), Vector3(2, 4, -1));
    EXPECT_EQ(M::FloorVector(v, 1), Vector3(2, 3, -2));
    EXPECT_EQ(M::SnapMasked(v, Vector3(1, 0, 0.00005f), 1), Vector3(2, 3.5f, -1.2f)) << "below 0.0001 is unmasked";
    // A mask part counts by its size, not its sign: -1 selects y, so 3.5 rises to 4. The x mask is
    // 0, so 2.5 passes through unrounded.
    EXPECT_EQ(M::CeilMasked(v, Vector3(0, -1, 1), 1), Vector3(2.5f, 4, -1));
    EXPECT_EQ(M::FloorMasked(v, Vector3(0, 0, 1), 1), Vector3(2.5f, 3.5f, -2));
}

TEST_F(FunctionsTest, AxisSelectionMasksAndDominance) {
    const Vector3 v(3, 4, 5);
    struct Case {
        int axis;
        Vector3 zeroed, kept;
    };
    // Besides 1, 2 and 4, the numbers 8, 22 and 50 also select x, y and z. The axis is not read as
    // a set of bits: 3 does not mean x and y together, but falls with 0 and -1 into the group
    // where both functions return the vector unchanged.
    for (const Case c : {Case{1, {0, 4, 5}, {3, 0, 0}}, Case{8, {0, 4, 5}, {3, 0, 0}}, Case{2, {3, 0, 5}, {0, 4, 0}},
                         Case{22, {3, 0, 5}, {0, 4, 0}}, Case{4, {3, 4, 0}, {0, 0, 5}}, Case{50, {3, 4, 0}, {0, 0, 5}},
                         Case{3, v, v}, Case{0, v, v}, Case{-1, v, v}}) {
        EXPECT_EQ(M::ZeroAxis(c.axis, v), c.zeroed) << c.axis;
        EXPECT_EQ(M::KeepAxis(c.axis, v), c.kept) << c.axis;
    }
    struct Dominant {
        Vector3 v;
        int axis;
    };
    // Size decides, not sign, so -3 beats 2. A tie for the largest part gives 4, even for (1, 1,
    // 0) where z is the smallest, and so does the zero vector. Callers cannot take 4 as proof that
    // z is large.
    for (const Dominant d : {Dominant{{1, 1, 0}, 4}, Dominant{{1, 0, 1}, 4}, Dominant{{0, 1, 1}, 4}, Dominant{{-3, 1, 2}, 1},
                             Dominant{{0, -2, 1}, 2}, Dominant{{0, 0, 0}, 4}})
        EXPECT_EQ(M::DominantAxis(d.v), d.axis) << d.v;
    // The test for zero is exact here: -1e-30 still yields 1, unlike the masked snapping above
    // with its tolerance.
    EXPECT_EQ(M::NonZeroMask(Vector3(0, -1e-30f, 2)), Vector3(0, 1, 1));
    // Negative parts set their flag too: x gives 1 and z gives 4, together 5.
    EXPECT_EQ(M::AxisFlags(Vector3(1, 0, -1)), 5);
    // Zero takes the sign 1, so the result has no zero part to multiply by.
    EXPECT_EQ(M::SignVector(Vector3(-2, 0, 3)), Vector3(-1, 1, 1));
    EXPECT_FLOAT_EQ(M::SumComponents(v), 12.0f);
    // The second argument is asked first and picks x, then the third picks y, and z is left when
    // both are zero. 0.001 is enough to count, 0.00001 is not.
    EXPECT_EQ(M::PickByNonZero(v, 0.001f, 1), 3.0f);
    EXPECT_EQ(M::PickByNonZero(v, 0.00001f, 1), 4.0f);
    EXPECT_EQ(M::PickByNonZero(v, 0, 0), 5.0f);
}

TEST_F(FunctionsTest, PerpendicularAxisFromTheMaskOrTheFacing) {
    GameObject* go = GameObject::Create("Facing");
    struct Case {
        Vector3 v;
        float yaw, pitch;
        int axis;
    };
    // Two non-zero parts name the missing axis, whatever the rotation. With a single one, the
    // facing chooses between the other two: for x alone, looking along z gives 4, but a pitch of
    // -80 looks almost straight up and gives 2. None or three non-zero parts give 0.
    for (const Case c : {Case{{1, 1, 0}, 0, 0, 4}, Case{{0, 2, -1}, 0, 0, 1}, Case{{1, 0, 0}, 0, 0, 4},
                         Case{{1, 0, 0}, 0, -80, 2}, Case{{0, 1, 0}, 0, 0, 4}, Case{{0, 1, 0}, 90, 0, 1},
                         Case{{0, 0, 1}, 0, -80, 2}, Case{{0, 0, 1}, 90, 0, 1}, Case{{0, 0, 0}, 0, 0, 0},
                         Case{{1, 1, 1}, 0, 0, 0}}) {
        // Set anew in each round because the cases share one object. Euler takes the pitch first,
        // while the table lists the yaw first.
        go->transform()->setRotation(engine::Quaternion::Euler(c.pitch, c.yaw, 0));
        EXPECT_EQ(M::PerpendicularAxis(go->transform(), c.v), c.axis) << c.v << " yaw " << c.yaw << " pitch " << c.pitch;
    }
}

TEST_F(FunctionsTest, UnitFactorsAndColours) {
    struct Case {
        int index;
        float factor;
    };
    // Compared exactly, not within a tolerance, so 0.025399987 must not be tidied to 0.0254, which
    // is a different float. Indices outside 1 to 6 fall back to a factor of 1.
    for (const Case c : {Case{1, 0.01f}, Case{2, 0.001f}, Case{3, 0.025399987f}, Case{4, 0.3048f}, Case{5, 1.09361f},
                         Case{6, 5}, Case{0, 1}, Case{7, 1}})
        EXPECT_EQ(M::UnitFactor(c.index), c.factor) << c.index;

    EXPECT_EQ(M::ParseColor("RGBA(0.5, 0.25, 1.0, 0.75)"), engine::Color(0.5f, 0.25f, 1, 0.75f));
    // The RGBA wrapper is optional, and the parts are not clamped to 0..1.
    EXPECT_EQ(M::ParseColor("-1,2,3,4,5"), engine::Color(-1, 2, 3, 4)) << "parts past the fourth are ignored";
    const engine::Color magenta(1, 0, 1, 1);
    // Too few parts is not an error but gives magenta, whereas the strings in the next loop have
    // four parts with one that is no number, and those throw.
    for (const char* few : {"0.1, 0.2, 0.3", "", "1"}) EXPECT_EQ(M::ParseColor(few), magenta) << few;
    for (const char* bad : {"1,,2,3", "1.2.3,0,0,1", "--1,0,0,1"}) {
        try {
            M::ParseColor(bad);
            // Reached only if the parse returned; without it a parser that accepts bad numbers
            // would pass.
            ADD_FAILURE() << "no error for " << bad;
        } catch (const engine::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find("ParseColor"), std::string::npos) << e.what();
        }
    }
}

TEST_F(FunctionsTest, ViewportAndObjectMembership) {
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    EXPECT_TRUE(M::IsInViewport(*camera, Vector3(0, 0, 5)));
    EXPECT_FALSE(M::IsInViewport(*camera, Vector3(0, 0, -5))) << "behind";
    EXPECT_FALSE(M::IsInViewport(*camera, Vector3(50, 0, 5))) << "off to the side";

    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* outside = GameObject::Create("C");
    // The empty entry in the middle shows that the search goes on past it to b, and that looking
    // for null does not match it.
    const std::vector<engine::Ref<engine::Object>> list{a, nullptr, b};
    EXPECT_TRUE(M::ContainsObject(list, b));
    EXPECT_FALSE(M::ContainsObject(list, outside));
    EXPECT_FALSE(M::ContainsObject(list, nullptr));
    // A second handle taken before the destruction, so that there is still something to search for
    // afterwards.
    const engine::Ref<engine::Object> gone = b;
    engine::Object::DestroyImmediate(b);
    EXPECT_FALSE(M::ContainsObject(list, gone)) << "a destroyed object equals none";
    EXPECT_TRUE(M::ContainsObject(list, a));
}

TEST_F(FunctionsTest, ComponentSearchesLookAtTheObjectAloneOrUpward) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* leaf = GameObject::Create("Leaf");
    // The chain is Root, Middle, Leaf, with a box on the upper two and a body on the lowest alone,
    // so each search has one possible right answer.
    middle->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(middle->transform());
    auto* rootBox = root->AddComponent<engine::BoxCollider>();
    auto* middleBox = middle->AddComponent<engine::BoxCollider>();
    auto* leafBody = leaf->AddComponent<engine::Rigidbody>();

    EXPECT_EQ(ComponentSearch::FirstComponent<engine::BoxCollider>(middle), middleBox);
    EXPECT_EQ(ComponentSearch::FirstComponent<engine::Rigidbody>(middle), nullptr) << "children are not searched";
    EXPECT_EQ(ComponentSearch::FirstComponent<engine::Rigidbody>(leafBody), leafBody);

    EXPECT_EQ(ComponentSearch::GetComponentUpwards<engine::BoxCollider>(leaf), middleBox) << "the nearest ancestor";
    EXPECT_EQ(ComponentSearch::GetComponentUpwards<engine::BoxCollider>(middle->transform()), middleBox)
        << "itself before its parents";
    EXPECT_EQ(ComponentSearch::GetComponentUpwards<engine::BoxCollider>(root), rootBox);
    EXPECT_EQ(ComponentSearch::GetComponentUpwards<engine::Rigidbody>(middle), nullptr) << "null at the root";
    // The cast gives the null pointer a type, so the call starts from a GameObject; a null start
    // is answered with null.
    EXPECT_EQ(ComponentSearch::GetComponentUpwards<engine::Rigidbody>(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(FunctionsTest, ShuffleLeavesShortListsAndDrawsEveryOrderAlike) {
    std::vector<int> none;
    std::vector<std::string> one{"only"};
    CollectionUtility::Shuffle(none);
    CollectionUtility::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<std::string>{"only"});

    // The elements of a vector of bool are reached through proxy objects rather than real
    // references, so a swap written for plain references would not do.
    std::vector<bool> flags{true, false, false};
    CollectionUtility::Shuffle(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1) << "a proxy list keeps its elements";

    // The six orders of three elements, counted over many seeded shuffles: chi-square with 5
    // degrees of freedom stays below 20.5 (p = 0.001) for a uniform shuffle.
    engine::Random::InitState(1234);
    const std::vector<std::array<int, 3>> orders{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::array<int, 6> counts{};
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        // Starts again from the same order in each run; shuffling the previous result would hide a
        // bias towards certain moves.
        std::array<int, 3> list{0, 1, 2};
        CollectionUtility::Shuffle(list);
        for (std::size_t k = 0; k < orders.size(); ++k)
            if (list == orders[k]) ++counts[k];
    }
    double chi = 0.0;
    for (const int n : counts) {
        EXPECT_GT(n, 0);
        // Each order is expected 6000 / 6 = 1000 times. A count of 1050, for instance, adds 50 *
        // 50 / 1000 = 2.5 to the sum.
        chi += (n - kRuns / 6.0) * (n - kRuns / 6.0) / (kRuns / 6.0);
    }
    EXPECT_LT(chi, 20.5) << counts[0] << " " << counts[1] << " " << counts[2] << " " << counts[3] << " " << counts[4]
                         << " " << counts[5];
}

TEST_F(FunctionsTest, ACombinedResultFunctionCallsEachMemberAndAnswersTheLast) {
    std::vector<std::string> calls;
    ResultFunction<const std::string*, std::string> f =
        ResultFunction<const std::string*, std::string>::Lambda([&calls](const std::string* s) {
            calls.push_back("first " + *s);
            return std::string("first");
        });
    // Adding appends to the existing function instead of replacing it, so one call runs both in
    // the order they were added and drops the first one's result.
    f += ResultFunction<const std::string*, std::string>::Lambda([&calls](const std::string* s) {
        calls.push_back("second " + *s);
        return std::string("second");
    });
    const std::string arg = "x";
    EXPECT_EQ(f(&arg), "second");
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(calls, (std::vector<std::string>{"first x", "second x"}));
}

}  // namespace
}  // namespace utilities::testing
