#pragma once
// What a text-input user interface calls with the text the player accepted; several targets
// are called in the order they were added.

#include <string>

#include "engine/reflection/Delegate.h"

namespace dialogue {

using AcceptedTextDelegate = engine::Delegate<void(const std::string&)>;

}  // namespace dialogue
