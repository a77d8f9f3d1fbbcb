/*
 * Adds no data of its own to Asset, only construction and assignment from an imported record,
 * whose type is just declared here.
 */
#pragma once
// A location record.

#include "dialogue/core/database/Asset.h"

namespace dialogue {

struct ChatMapperLocation;

class Location : public Asset {
public:
    Location() = default;
    Location(const Location& source) = default;
    Location& operator=(const Location&) = default;
    explicit Location(const ChatMapperLocation* imported);
    void Assign(const ChatMapperLocation* imported);
};

}  // namespace dialogue
