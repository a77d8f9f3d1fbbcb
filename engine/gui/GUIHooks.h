#pragma once
// Joins the immediate-mode GUI to the main loop: its input events at frame start and its passes
// in the GUI phase, plus its reset. Every GUI entry point calls it; code that only implements
// OnGUI can call it once to make sure the passes run.

namespace engine::detail {

void EnsureGUIHooks();

}  // namespace engine::detail
