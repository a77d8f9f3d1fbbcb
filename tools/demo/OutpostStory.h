#pragma once
// The Outpost's story scenes: the prologue plays as the level opens and its end unlocks the
// gated chain, which the level then plays; the chain's scene lowers its successor's lock.

namespace demo {

class DemoLog;

struct OutpostStory {
    // The prologue, the chain and the props their steps show and hide.
    static void Stage(DemoLog& log);
};

}  // namespace demo
