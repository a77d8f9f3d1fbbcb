#pragma once
// What a bark user interface offers the bark engine. The component implementing it must also
// be a MonoBehaviour: the engine reads its enabled flag.

#include "dialogue/core/conversation/Subtitle.h"

namespace dialogue {

class IBarkUI {
public:
    virtual ~IBarkUI() = default;
    // Shows the line for as long as the UI decides.
    virtual void Bark(const Subtitle& subtitle) = 0;
    virtual void Hide() = 0;
    virtual bool IsPlaying() const = 0;
};

}  // namespace dialogue
