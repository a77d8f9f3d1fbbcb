#pragma once
// Internal: turns the input area's state of this frame into the GUI's input events, in this
// order: a drag (the mouse moved with a button held), button presses, button releases, the
// wheel, then key presses by key code, then the typed characters in order, then key releases.
// A typed '\b' stands for Backspace and a typed line break for Return when those keys were not
// pressed themselves, so typed text edits as a keyboard would.

#include <vector>

#include "engine/gui/Event.h"

namespace engine::detail {

void GatherDeviceInput(std::vector<Event>& events);
void ResetDeviceInput();

// Modifier flags of the keys held now.
EventModifiers HeldModifiers();

}  // namespace engine::detail
