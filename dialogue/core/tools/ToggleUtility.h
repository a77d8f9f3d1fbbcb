#pragma once
// The value a Toggle gives a flag that now holds `current`.

#include "dialogue/core/tools/Tools.h"

namespace dialogue {

class ToggleUtility {
public:
    static bool GetNewValue(bool current, Toggle toggle) {
        switch (toggle) {
            case Toggle::True: return true;
            case Toggle::False: return false;
            case Toggle::Flip: return !current;
        }
        return current;
    }
};

}  // namespace dialogue
