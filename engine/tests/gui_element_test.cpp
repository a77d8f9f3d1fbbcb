// The on-screen element's hit test: its rectangle's edges, and an element that is not shown.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/gui/GUIElement.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Probes one element's rectangle with points on and just beyond its edges, then repeats a point
// inside it with the element disabled and with its object inactive.
class GUIElementTest : public testing::EngineTest {};

TEST_F(GUIElementTest, HitsInsideItsRectangleOnlyWhileShown) {
    auto* button = GameObject::Create("Jump")->AddComponent<GUIElement>();
    button->setPixelRect(Rect(10, 20, 30, 40));
    struct Case {
        Vector2 point;
        bool hit;
    };
    // The rectangle spans x 10 to 40 and y 20 to 60. The minimum edges belong to it and the
    // maximum edges do not.
    for (const Case& c : {Case{{10, 20}, true}, Case{{25, 59.9f}, true}, Case{{40, 30}, false},
                          Case{{25, 60}, false}, Case{{9.9f, 30}, false}, Case{{25, 19}, false}})
        EXPECT_EQ(button->HitTest(c.point), c.hit) << c.point;
    EXPECT_TRUE(button->HitTest(Vector3(25, 30, -7))) << "depth does not count";

    button->setEnabled(false);
    EXPECT_FALSE(button->HitTest(Vector2(25, 30)));
    // Enabled again, so the next miss comes from the inactive object alone.
    button->setEnabled(true);
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->HitTest(Vector2(25, 30)));
}

}  // namespace
}  // namespace engine
