/*
 * Checks how a subject transform is turned into a camera angle name: the subject's own component
 * comes first, then a depth-first search below it, and "Standard" is the answer when neither gives
 * one. The fixture builds a chain of three objects, the tests hang components on it through Put,
 * and Angle() resolves from the top of the chain.
 */
#include <gtest/gtest.h>

#include "dialogue/sequencer/DefaultCameraAngle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

class CameraAngles : public engine::testing::EngineTest {
protected:
    // subject -> child -> grandchild
    void SetUp() override {
        EngineTest::SetUp();
        subject = engine::GameObject::Create("Subject");
        child = engine::GameObject::Create("Child");
        grandchild = engine::GameObject::Create("Grandchild");
        child->transform()->SetParent(subject->transform());
        grandchild->transform()->SetParent(child->transform());
    }
    static DefaultCameraAngle* Put(engine::GameObject* go, std::string angle) {
        auto* component = go->AddComponent<DefaultCameraAngle>();
        component->cameraAngle = std::move(angle);
        return component;
    }
    std::string Angle() const { return DefaultCameraAngle::AngleOf(subject->transform()); }

    engine::GameObject* subject = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* grandchild = nullptr;
};

TEST_F(CameraAngles, WithoutAComponentOrSubjectTheStandardAngleApplies) {
    EXPECT_EQ(Angle(), "Standard");
    EXPECT_EQ(DefaultCameraAngle::AngleOf(nullptr), "Standard");
    // An unedited component changes nothing.
    subject->AddComponent<DefaultCameraAngle>();
    EXPECT_EQ(Angle(), DefaultCameraAngle::StandardCameraAngle);
    // A destroyed subject reads as none.
    const engine::Ref<engine::Transform> gone(child->transform());
    engine::Object::DestroyImmediate(child);
    EXPECT_EQ(DefaultCameraAngle::AngleOf(gone), "Standard");
}

TEST_F(CameraAngles, TheSubjectsOwnBeatsADescendantsAndEmptyStaysEmpty) {
    Put(grandchild, "Low");
    EXPECT_EQ(Angle(), "Low");
    Put(child, "Close");
    EXPECT_EQ(Angle(), "Close");  // depth first: the nearer descendant
    // An empty string is a set value, so the search ends at the subject instead of going on to
    // "Close" below it.
    Put(subject, "");
    EXPECT_EQ(Angle(), "");
}

TEST_F(CameraAngles, InactiveObjectsAreNotSearchedButDisabledComponentsCount) {
    Put(child, "Close");
    Put(grandchild, "Low")->setEnabled(false);
    // Deactivating the child hides the grandchild's "Low" as well, because the search does not
    // descend through an inactive object.
    child->SetActive(false);
    EXPECT_EQ(Angle(), "Standard");
    child->SetActive(true);
    child->GetComponent<DefaultCameraAngle>()->setEnabled(false);
    EXPECT_EQ(Angle(), "Close");
    Put(subject, "Wide");
    // An inactive subject is not read even for its own component, so "Wide" gives way to the
    // default.
    subject->SetActive(false);
    EXPECT_EQ(Angle(), "Standard");
}

TEST_F(CameraAngles, TheAngleIsAPublishedField) {
    const engine::reflection::ClassInfo& info = engine::reflection::ClassOf<DefaultCameraAngle>();
    ASSERT_EQ(info.fields().size(), 1u);
    EXPECT_EQ(info.fields()[0]->name(), "cameraAngle");
}

}  // namespace
}  // namespace dialogue
