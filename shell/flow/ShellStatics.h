#pragma once
// The shell's class-wide values that outlive scenes: the fader's speed, opacity and direction
// (FadeScreen) and the three countdowns the level scripts lower (CountedFadeTransition::
// RemainingCount, CountdownHider::Count, CountdownReveal::Count).

namespace game {

// All six back to their values at application start: 0.3, 1.0, -1, 3, 4, 5. Runtime::reset runs
// it as well.
void ResetShellStatics();

}  // namespace game
