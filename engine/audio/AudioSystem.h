#pragma once
// Internal to the audio side of the stand-in: joins the main loop the first time it is used.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace engine::detail {

void EnsureAudioHooks();
// Enabled sources, in the order they were enabled.
std::vector<Ref<AudioSource>>& audioSources();

}  // namespace engine::detail
