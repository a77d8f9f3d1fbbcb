#pragma once
// Base component of the objects the first-person player can use. The player's Interactable
// value holds the one in use or in view; the event layer only stores and passes it.
//
// The player hub's header includes this one: name the hubs here by forward declaration only.

#include "engine/core/MonoBehaviour.h"

namespace fp {

class fp_Interactable : public engine::MonoBehaviour {};

}  // namespace fp
