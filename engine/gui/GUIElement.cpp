/*
 * Exposes the element's rectangle and hit test to reflection, and decides hits.
 */
#include "engine/gui/GUIElement.h"

#include "engine/reflection/ClassBuilder.h"

namespace engine {

void GUIElement::Describe(reflection::ClassBuilder<GUIElement, Behaviour>& c) {
    c.property("pixelRect", &GUIElement::pixelRect, &GUIElement::setPixelRect);
    // HitTest is overloaded, so the cast picks the Vector3 version.
    c.method("HitTest", static_cast<bool (GUIElement::*)(Vector3) const noexcept>(&GUIElement::HitTest));
}

bool GUIElement::HitTest(Vector3 screenPosition) const noexcept {
    return isActiveAndEnabled() && pixelRect_.Contains(screenPosition);
}

}  // namespace engine
