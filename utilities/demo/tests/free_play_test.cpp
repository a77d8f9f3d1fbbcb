// The free-play tour: the stray limit, the title page's hidden object and frozen player, and the
// load of the physics tour.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/DemoWalkthrough3.h"
#include "utilities/demo/tests/DemoScenes.h"

namespace utilities::testing {
namespace {

using engine::Vector3;

// The fixture loads the free-play scene and keeps the tour and its player control, the two objects
// through which the tests read and move everything else. Tests turn pages, place the player
// through the controller and camera, and compare the result with the start and title positions the
// tour itself holds. Both pointers are null until Start has run, so a test calls it first.
class FreePlayTest : public DemoTest {
protected:
    void Start(bool withHiddenObject = true) {
        if (!withHiddenObject) {
            // The same scene without the object of the hidden type.
            engine::SceneManager::sceneLoaded().AddListener([](engine::Scene, engine::LoadSceneMode) {
                // The listener is added before Load, so it is in place when the scene-loaded event
                // fires. DestroyImmediate removes the object at once, so searches made later in
                // Start or in the test no longer find it.
                if (auto* hidden = engine::Object::FindObjectOfType<TitleHiddenObject>())
                    engine::Object::DestroyImmediate(hidden->gameObject());
            });
        }
        Load(kFreePlayScene);
        tour = engine::Object::FindObjectOfType<DemoWalkthrough3>();
        ASSERT_NE(tour, nullptr);
        demo = tour->demo.get();
        ASSERT_NE(demo, nullptr);
        Steps(2);
    }
    Vector3 Position() const { return tour->player->transform()->position(); }

    DemoWalkthrough3* tour = nullptr;
    DemoPlayerControl* demo = nullptr;
};

TEST_F(FreePlayTest, OneHundredUnitsAwayStaysAndOneStepMoreReturnsToTheStartView) {
    Start();
    GoToPage(2);
    Steps(30);  // settled on the floor
    const Vector3 start = tour->startPosition;
    const float height = Position().y;
    // Along x at the height it stands, 100 units from the start in all.
    const float dy = height - start.y;
    // Horizontal leg of a right triangle whose hypotenuse is 100 and whose other leg is dy. With
    // dy = 1 it is 99.995, and the 0.01 taken off leaves 99.985, just inside the limit despite
    // rounding.
    const float within = std::sqrt(100.0f * 100.0f - dy * dy) - 0.01f;
    demo->controller->SetPosition(Vector3(start.x + within, height, start.z));
    // The yaw of 10 marks the view: if it is still there after the step, the player was not sent
    // back.
    demo->playerCamera->SetRotation(engine::Vector2(0, 10));
    Steps(1);
    EXPECT_NEAR(Position().x, start.x + within, 0.05f);
    EXPECT_NEAR(demo->playerCamera->Yaw(), 10.0f, 1e-3f);

    // Half a unit more outweighs the 0.01 margin: with dy = 1 the distance is now about 100.49.
    demo->controller->SetPosition(Vector3(start.x + within + 0.5f, height, start.z));
    Steps(2);
    EXPECT_LT(Vector3::Distance(Position(), start), 0.5f);
    EXPECT_NEAR(demo->playerCamera->Pitch(), tour->startRotation.x, 1e-3f);
    EXPECT_NEAR(demo->playerCamera->Yaw(), tour->startRotation.y, 1e-3f);
}

TEST_F(FreePlayTest, TheTitlePageHidesTheObjectAndFreezesThePlayerAgainAfterPlay) {
    Start();
    ASSERT_NE(tour->hiddenObject.get(), nullptr);
    // Taken once and used on both pages, which works because the page change deactivates the
    // object and does not destroy it.
    engine::GameObject* statue = tour->hiddenObject->gameObject();
    EXPECT_EQ(statue->name(), "Statue");
    EXPECT_FALSE(statue->activeSelf());
    EXPECT_TRUE(demo->controller->StateEnabled(names::kFreezeState));

    GoToPage(2);
    EXPECT_TRUE(statue->activeSelf());
    EXPECT_FALSE(demo->controller->StateEnabled(names::kFreezeState));
    EXPECT_FALSE(demo->input->StateEnabled(names::kFreezeState));
    EXPECT_TRUE(demo->input->enabled());

    // Leaves the player at a place chosen here, so the x and z checks at the end depend on the
    // page change putting it at the title position.
    demo->controller->SetPosition(tour->startPosition + Vector3(5, 0, 5));
    Steps(2);
    ClickPreviousArrow();
    Steps(60);
    // The checks below describe page 1, so the test stops here if the sixty steps did not complete
    // the page change.
    ASSERT_EQ(demo->currentPage, 1);
    EXPECT_FALSE(statue->activeSelf());
    EXPECT_TRUE(demo->controller->StateEnabled(names::kFreezeState));
    EXPECT_TRUE(demo->playerCamera->StateEnabled(names::kFreezeState));
    EXPECT_FALSE(demo->input->enabled());
    EXPECT_NEAR(Position().x, tour->titlePosition.x, 0.05f);  // it then settles on the floor
    EXPECT_NEAR(Position().z, tour->titlePosition.z, 0.05f);
}

TEST_F(FreePlayTest, BothPagesWorkWithoutTheHiddenObjectAndTheNextArrowLoadsThePhysicsTour) {
    Start(false);
    // Confirms that the listener did its work; otherwise the null reference below would prove
    // nothing about a scene without the object.
    ASSERT_EQ(engine::Object::FindObjectOfType<TitleHiddenObject>(), nullptr);
    EXPECT_EQ(tour->hiddenObject.get(), nullptr);
    EXPECT_TRUE(demo->controller->StateEnabled(names::kFreezeState));
    GoToPage(2);
    EXPECT_FALSE(demo->controller->StateEnabled(names::kFreezeState));
    ClickNextArrow();
    // The load follows the click after some time; the run covers that time without fixing the
    // exact moment.
    Run(0.6f);
    EXPECT_EQ(ActiveBuildIndex(), kPhysicsScene);
}

}  // namespace
}  // namespace utilities::testing
