#pragma once
// The soldier's search for cover, handed by the agent core to its behaviours. The scored and
// random node searches and the dynamic cover are filled in here by the cover work.

#include "engine/core/MonoBehaviour.h"

namespace ai {

class CoverFinder : public engine::MonoBehaviour {};

}  // namespace ai
