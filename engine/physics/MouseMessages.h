#pragma once
// The mouse-press message: when mouse button 0 goes down, a ray from the main camera through the
// pointer finds the first collider it hits, and the behaviours of that collider's object receive
// OnMouseDown (at the start of the frame, after input is read, before Update). The dispatch joins
// the frame when the first collider is enabled.

namespace engine::detail {

void EnsureMouseMessages();

}  // namespace engine::detail
