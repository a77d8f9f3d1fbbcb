#pragma once
// A cover node placed in the level. The registry collects them by tag; the agent core holds the
// one it uses. The node's positions, facing and validity tests are filled in here by the cover
// work.

#include "engine/core/MonoBehaviour.h"

namespace ai {

class CoverNode : public engine::MonoBehaviour {};

}  // namespace ai
