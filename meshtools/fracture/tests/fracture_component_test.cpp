// The fracture component: generations, planes into pieces, fragments as clones with mass and motion.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/FittedUvMapper.h"
#include "meshtools/fracture/MeshFracture.h"
#include "meshtools/fracture/tests/fracture_fixtures.h"

namespace meshtools {
namespace {

using engine::GameObject;
using engine::Plane;
using engine::Vector3;

// Fails on the post-fracture message.
class FailingListener : public engine::MonoBehaviour {
public:
    // Messages are sent by name, so a handler has to be registered under that name to be found.
    static void Describe(engine::reflection::ClassBuilder<FailingListener, engine::MonoBehaviour>& c) {
        c.method("OnPostFracture", &FailingListener::OnPostFracture);
    }
    void OnPostFracture(const std::vector<engine::Ref<GameObject>>&) { throw std::runtime_error("receiver failed"); }
};

// Records the fracture messages its object receives.
class FractureListener : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FractureListener, engine::MonoBehaviour>& c) {
        c.method("OnPreFracture", &FractureListener::OnPreFracture);
        c.method("OnPostFracture", &FractureListener::OnPostFracture);
    }
    void OnPreFracture(const std::vector<Plane>& planes) { pre.push_back(planes.size()); }
    void OnPostFracture(const std::vector<engine::Ref<GameObject>>& fragments) { post.push_back(fragments.size()); }
    // One entry per message, holding the number of planes or fragments it carried, so {2} means a
    // single message with two planes.
    std::vector<std::size_t> pre, post;
};

class FractureTest : public engine::testing::EngineTest {
protected:
    // A null mesh gives the unit cube. Its volume of 1 and the body's mass of 6 are the totals
    // that the checks below add up to.
    static MeshFracture* Box(HullKind kind = HullKind::Soup, engine::Mesh* mesh = nullptr) {
        return testing::BreakableBox("Box", mesh, kind);
    }
    static std::vector<MeshFracture*> Live() { return testing::LiveFractures(); }
};

TEST_F(FractureTest, GenerationOneShattersItsFragmentsOnceMoreAndGenerationThreeRefuses) {
    // Shatter draws its planes at random; a fixed seed makes the pieces the same on each run.
    engine::Random::InitState(7);
    MeshFracture* box = Box();
    // The hull is built at start, so a box must be stepped once before it can break.
    engine::Runtime::step();
    ASSERT_NE(box->hull(), nullptr);
    EXPECT_TRUE(box->IsFirstGeneration());

    box->Shatter(Vector3::zero);
    // The box stops being intact within the call, while its object is removed only as the runtime
    // steps. Live therefore leaves it out by its state as well.
    EXPECT_FALSE(box->isIntact());
    engine::Runtime::step();
    std::vector<MeshFracture*> second = Live();
    ASSERT_FALSE(second.empty());
    for (MeshFracture* f : second) {
        EXPECT_EQ(f->Generation(), 2);
        EXPECT_TRUE(f->isIntact());
        ASSERT_NE(f->hull(), nullptr);  // handed over, never rebuilt
    }

    MeshFracture* piece = second.front();
    // Cutting around the piece's own centre, not the old impact point, makes the planes likely to
    // pass through it.
    piece->Shatter(piece->WorldCentre());
    engine::Runtime::step();
    std::vector<MeshFracture*> third;
    // The untouched siblings of generation 2 are still live, so the new pieces have to be picked
    // by generation.
    for (MeshFracture* f : Live())
        if (f->Generation() == 3) third.push_back(f);
    ASSERT_FALSE(third.empty());
    EXPECT_TRUE(third.front()->IsLastGeneration());

    const std::size_t before = Live().size();
    // A refused request must leave no trace: the piece stays intact and the number of live
    // components is unchanged.
    third.front()->Shatter(third.front()->WorldCentre());
    engine::Runtime::step();
    EXPECT_TRUE(third.front()->isIntact());
    EXPECT_EQ(Live().size(), before);
}

// Runs both hull kinds over three seeds. A random plane need not cross each piece, so the fragment
// count is only bounded, while the totals must hold for whatever came out.
TEST_F(FractureTest, ShatterOfABoxMakesClosedFragmentsSharingItsMass) {
    for (HullKind kind : {HullKind::Soup, HullKind::Linked}) {
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << " seed " << seed);
            engine::Random::InitState(seed);
            MeshFracture* box = Box(kind);
            engine::Runtime::step();
            box->Shatter(Vector3(0.05f, -0.1f, 0.02f));
            engine::Runtime::step();
            const std::vector<MeshFracture*> fragments = Live();
            ASSERT_GE(fragments.size(), 1u);
            EXPECT_LE(fragments.size(), 4u);
            float mass = 0.0f, volume = 0.0f;
            for (MeshFracture* f : fragments) {
                mass += f->GetComponent<engine::Rigidbody>()->mass();
                engine::Mesh* mesh = f->GetComponent<engine::MeshFilter>()->sharedMesh();
                ASSERT_NE(mesh, nullptr);
                // Checked before the volume is added, because the signed volume means something
                // only for a closed mesh.
                EXPECT_TRUE(testing::IsClosed(*mesh));
                volume += testing::Volume(*mesh);
                EXPECT_EQ(f->centre(), mesh->bounds().center);
            }
            // However many fragments there are, their masses add up to the box's 6 and their
            // volumes to the unit cube's 1; a missing cap or lost piece would show in one of the
            // sums.
            EXPECT_NEAR(mass, 6.0f, 1e-4f);
            EXPECT_NEAR(volume, 1.0f, 1e-3f);
            // Removes this round's fragments, or the next round's Live would count and weigh them
            // too.
            for (MeshFracture* f : fragments) engine::Object::DestroyImmediate(f->gameObject());
        }
    }
}

// The body does not spin, so the velocity at a point is the same wherever a fragment's centre
// lies, and one value serves for both pieces. Kinematic fragments stay at zero velocity but still
// divide the mass.
TEST_F(FractureTest, MovingFragmentsTakeThePointVelocityAndKinematicOnesOnlyTheirMass) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        MeshFracture* box = Box();
        auto* body = box->GetComponent<engine::Rigidbody>();
        body->setVelocity(Vector3(2, 0, 0));
        body->setIsKinematic(kinematic);
        engine::Runtime::step();
        // Read after the step, so that fragments are compared with what the body really had when
        // it was split and not with the value set above.
        const Vector3 velocity = body->velocity();
        box->Split({Plane(Vector3::right, Vector3(0.2f, 0, 0))});
        engine::Runtime::step();
        const std::vector<MeshFracture*> fragments = Live();
        ASSERT_EQ(fragments.size(), 2u);
        float mass = 0.0f;
        for (MeshFracture* f : fragments) {
            auto* piece = f->GetComponent<engine::Rigidbody>();
            mass += piece->mass();
            if (kinematic)
                EXPECT_EQ(piece->velocity(), Vector3::zero);
            else
                EXPECT_EQ(piece->velocity(), velocity);
        }
        EXPECT_NEAR(mass, 6.0f, 1e-4f);
        // Shares follow the bounds volumes: 0.7 and 0.3 of the box.
        const float first = fragments[0]->GetComponent<engine::Rigidbody>()->mass();
        // The order of the fragments is not fixed, so the first may be either share. The cut at x
        // 0.2 leaves widths of 0.7 and 0.3, hence 4.2 or 1.8 of the mass of 6, and the sum checked
        // above settles the other.
        EXPECT_TRUE(std::fabs(first - 4.2f) < 1e-3f || std::fabs(first - 1.8f) < 1e-3f) << first;
        for (MeshFracture* f : fragments) engine::Object::DestroyImmediate(f->gameObject());
    }
}

// The plane at y 5 passes over the box, yet the box is still replaced: a single new object carries
// all 12 triangles (36 indices) and the full mass.
TEST_F(FractureTest, PlaneThatMissesGivesOneWholeFragment) {
    MeshFracture* box = Box();
    engine::Runtime::step();
    box->Split({Plane(Vector3::up, Vector3(0, 5, 0))});
    engine::Runtime::step();
    const std::vector<MeshFracture*> fragments = Live();
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_NE(fragments[0], box);
    EXPECT_EQ(fragments[0]->GetComponent<engine::MeshFilter>()->sharedMesh()->triangles().size(), 36u);
    EXPECT_NEAR(fragments[0]->GetComponent<engine::Rigidbody>()->mass(), 6.0f, 1e-5f);
}

TEST_F(FractureTest, RequestsAfterTheFirstInAFrameAndWithoutAHullAreIgnored) {
    engine::Random::InitState(3);
    MeshFracture* box = Box();
    box->Shatter(Vector3::zero);  // before Start: no hull yet, the generation still rises
    EXPECT_EQ(box->Generation(), 2);
    EXPECT_TRUE(box->isIntact());
    // The early request raised the generation though nothing broke, so it is put back before the
    // real requests.
    box->setGeneration(1);
    engine::Runtime::step();

    // Only this request takes effect. Had the second plane cut as well, there would be four pieces
    // and not the two counted below.
    box->Split({Plane(Vector3::right, Vector3::zero)});
    box->Split({Plane(Vector3::up, Vector3::zero)});
    box->Shatter(Vector3::zero);
    engine::Runtime::step();
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(FractureTest, SettersStoreAtLeastOne) {
    MeshFracture* f = Box();
    // Values under 1 are stored as 1. In the last round the generation is set to 5 while the limit
    // is still 1 from the round before, which shows that the generation is not capped by the
    // limit.
    for (int value : {0, -4, 1, 5}) {
        f->setCuts(value);
        f->setGeneration(value);
        f->setGenerationLimit(value);
        const int expected = value > 1 ? value : 1;
        EXPECT_EQ(f->Cuts(), expected);
        EXPECT_EQ(f->Generation(), expected);
        EXPECT_EQ(f->GenerationLimit(), expected);
    }
    // The public field and the getter agree, so code that reads or writes the field directly sees
    // the same number.
    EXPECT_EQ(f->generation, 5);
}

TEST_F(FractureTest, FlatQuadFragmentsShareTheMassEqually) {
    MeshFracture* quad = Box(HullKind::Soup, engine::PrimitiveMesh(engine::PrimitiveType::Quad));
    engine::Runtime::step();
    quad->Split({Plane(Vector3::right, Vector3(0.3f, 0, 0))});
    engine::Runtime::step();
    const std::vector<MeshFracture*> fragments = Live();
    ASSERT_EQ(fragments.size(), 2u);
    for (MeshFracture* f : fragments) {
        const float mass = f->GetComponent<engine::Rigidbody>()->mass();
        EXPECT_TRUE(std::isfinite(mass));
        EXPECT_FLOAT_EQ(mass, 3.0f);
    }
}

TEST_F(FractureTest, PlanesAreTakenIntoTheObjectsScaledAndTurnedSpace) {
    MeshFracture* box = Box();
    box->GetComponent<engine::Rigidbody>()->setIsKinematic(true);  // overlapping fragments stay put
    engine::Transform* t = box->transform();
    t->setPosition(Vector3(10, 2, -3));
    t->setRotation(engine::Quaternion::Euler(20, 35, -10));
    // The scale is uneven on purpose: a plane normal carried over like an ordinary direction would
    // come out tilted under it, and the cut would miss the world plane.
    t->setLocalScale(Vector3(1, 3, 0.5f));
    engine::Runtime::step();
    // The plane's point is close to the box's position, so the cut is sure to go through it.
    const Plane world(Vector3(1, 1, 0.3f).normalized(), Vector3(10.1f, 2.2f, -3));
    box->Split({world});
    engine::Runtime::step();
    const std::vector<MeshFracture*> fragments = Live();
    ASSERT_EQ(fragments.size(), 2u);
    for (MeshFracture* f : fragments) {
        const engine::Mesh* mesh = f->GetComponent<engine::MeshFilter>()->sharedMesh();
        float low = INFINITY, high = -INFINITY;
        for (const Vector3& v : mesh->vertices()) {
            // Vertices are taken back to world space and measured against the plane as it was
            // given, so an error in the conversion shows as a fragment reaching across it.
            const float d = world.GetDistanceToPoint(f->transform()->TransformPoint(v));
            low = std::fmin(low, d);
            high = std::fmax(high, d);
        }
        // Every vertex on one side of the world plane (the cap on it).
        EXPECT_TRUE(low > -1e-4f || high < 1e-4f) << low << " " << high;
    }
}

// The slab is 0.004 thick and its halves 0.002, too thin to be kept. Nothing is left alive,
// neither pieces nor source.
TEST_F(FractureTest, PiecesAllRejectedStillDestroyTheObject) {
    MeshFracture* slab = Box(HullKind::Soup, testing::Cube(Vector3(1, 0.004f, 1)));
    engine::Runtime::step();
    slab->Split({Plane(Vector3::up, Vector3::zero)});
    engine::Runtime::step();
    EXPECT_TRUE(Live().empty());
}

TEST_F(FractureTest, MessagesReachTheObjectWhenAskedFor) {
    MeshFracture* box = Box();
    auto* listener = box->gameObject()->AddComponent<FractureListener>();
    box->setSendPreFractureMessage(true);
    box->setSendPostFractureMessage(true);
    engine::Runtime::step();
    // Two crossing planes cut the box into 2 x 2 = 4 pieces. Both messages arrive during this
    // call, so the listener is read before the next step can remove the box.
    box->gameObject()->SendMessage(kSplitMessage, engine::reflection::Value(std::vector<Plane>{
                                                       Plane(Vector3::up, Vector3::zero),
                                                       Plane(Vector3::right, Vector3::zero)}));
    EXPECT_EQ(listener->pre, std::vector<std::size_t>{2});
    EXPECT_EQ(listener->post, std::vector<std::size_t>{4});
    engine::Runtime::step();
    ASSERT_EQ(Live().size(), 4u);
    // Shatter by name too.
    engine::Random::InitState(5);
    MeshFracture* piece = Live().front();
    // The argument is wrapped in a reflection value because the method is looked up by name, as
    // for the split above.
    piece->gameObject()->SendMessage(kShatterMessage, engine::reflection::Value(piece->WorldCentre()));
    EXPECT_FALSE(piece->isIntact());
}

// The receiver's exception ends up in the log and does not leave Split, so the source is still
// given up and both halves survive.
TEST_F(FractureTest, AFailingReceiverStillLeavesTheFragmentsAndRemovesTheSource) {
    MeshFracture* box = Box();
    box->gameObject()->AddComponent<FailingListener>();
    box->setSendPostFractureMessage(true);
    engine::Runtime::step();
    // Must exist before the split, since it collects what is logged while it is alive.
    engine::LogCapture log;
    box->Split({Plane(Vector3::up, Vector3::zero)});
    EXPECT_TRUE(log.contains(engine::LogType::Exception, "receiver failed"));
    EXPECT_FALSE(box->isIntact());
    engine::Runtime::step();
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(FractureTest, WithoutAMeshOrTheLinkedChannelsNothingFractures) {
    {
        engine::LogCapture log;
        GameObject* go = GameObject::Create("Bare");
        auto* fracture = go->AddComponent<MeshFracture>();
        engine::Runtime::step();
        // Starting without a mesh logs an exception and leaves no hull, and without a hull the
        // split request is ignored.
        EXPECT_GE(log.count(engine::LogType::Exception), 1);
        EXPECT_EQ(fracture->hull(), nullptr);
        fracture->Split({Plane(Vector3::up, Vector3::zero)});
        EXPECT_TRUE(fracture->isIntact());
    }
    {
        // This mesh has positions and triangles but no normals, tangents or uvs, which the linked
        // hull needs.
        engine::Mesh* bare = engine::Mesh::Create();
        bare->SetVertices(testing::Cube()->vertices());
        bare->setTriangles(testing::Cube()->triangles());
        bare->RecalculateBounds();
        engine::LogCapture log;
        MeshFracture* box = Box(HullKind::Linked, bare);
        engine::Runtime::step();
        EXPECT_EQ(log.count(engine::LogType::Error), 1);
        // The error quotes the object's name, so that the failing object can be found in a scene
        // with many.
        EXPECT_TRUE(log.contains(engine::LogType::Error, "'Box'"));
        EXPECT_EQ(box->hull(), nullptr);
        // With no hull there is nothing to cut, so the box stays whole and is not destroyed.
        box->Shatter(Vector3::zero);
        EXPECT_TRUE(box->isIntact());
    }
}

}  // namespace
}  // namespace meshtools
