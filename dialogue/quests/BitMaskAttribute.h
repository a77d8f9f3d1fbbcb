#pragma once
// Inspector hint on an integer field: show the values of an enum type as flags. Nothing reads
// it while playing.

#include <typeindex>

namespace dialogue {

struct BitMaskAttribute {
    std::type_index propType;
    explicit BitMaskAttribute(std::type_index type) : propType(type) {}
};

}  // namespace dialogue
