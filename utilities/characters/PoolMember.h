#pragma once
// Marks a clone made by the round-robin pool; the pool sets the flag and nothing reads it.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace utilities {

class PoolMember : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PoolMember, engine::MonoBehaviour>& c) {
        c.field("pooled", &PoolMember::pooled);
    }
    bool pooled = false;
};

}  // namespace utilities
