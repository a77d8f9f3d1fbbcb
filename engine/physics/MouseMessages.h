#pragma once
// The mouse messages: each frame (at its start, after input is read, before Update) a ray from
// the main camera through the pointer picks the first collider it hits. That collider's object is
// the one under the mouse: it gets OnMouseEnter when it becomes so, OnMouseOver every frame while
// it stays so, and OnMouseExit when it stops being so. Button 0 going down over an object presses
// it (OnMouseDown); while held the pressed object gets OnMouseDrag, and on release OnMouseUp, then
// OnMouseUpAsButton when the pointer is still over it. The dispatch joins the frame when the first
// collider is enabled.

namespace engine::detail {

void EnsureMouseMessages();

}  // namespace engine::detail
