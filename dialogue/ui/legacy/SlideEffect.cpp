/*
 * Moves a control into place by giving it, each frame, a shrinking share of the distance that puts
 * it just outside the chosen edge, timed on the dialogue clock.
 */
#include "dialogue/ui/legacy/SlideEffect.h"

#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/GUIControl.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"

namespace dialogue {

engine::IEnumerator SlideEffect::Play() {
    engine::Ref<GUIControl> control(GetComponent<GUIControl>());
    if (!control) co_return;
    const engine::Rect r = control->scaledRect.GetPixelRect();
    const float start = DialogueTime::Time();
    // A zero or negative duration skips the loop, and with it the division, and the control goes
    // straight to its place.
    while (DialogueTime::Time() < start + duration) {
        // Tested again after each wait, since the control can go away while the coroutine is
        // suspended.
        if (!control) co_return;
        const float p = engine::Mathf::Clamp((DialogueTime::Time() - start) / duration, 0.0f, 1.0f);
        const float screenWidth = static_cast<float>(engine::Screen::width());
        const float screenHeight = static_cast<float>(engine::Screen::height());
        switch (direction) {
            case SlideDirection::FromBottom:
                // With a screen height of 600 and the rect at y 500, the offset runs from 100
                // through 50 at half time towards 0.
                control->setOffset({0.0f, (1.0f - p) * (screenHeight - r.y)});
                break;
            case SlideDirection::FromTop:
                control->setOffset({0.0f, -(1.0f - p) * (r.y + r.height)});
                break;
            case SlideDirection::FromLeft:
                control->setOffset({-(1.0f - p) * (r.x + r.width), 0.0f});
                break;
            case SlideDirection::FromRight:
                control->setOffset({(1.0f - p) * (screenWidth - r.x), 0.0f});
                break;
        }
        // Set after the offset, so a hidden control first appears at the edge and not at its final
        // place.
        control->visible = true;
        control->Refresh();
        co_await nullptr;
    }
    if (!control) co_return;
    // The loop may end before p reaches 1, so the exact place is set here.
    control->setOffset(engine::Vector2::zero);
    control->visible = true;
    control->Refresh();
}

}  // namespace dialogue
