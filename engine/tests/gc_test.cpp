// The full-collection request: nothing to reclaim, but counted, and the count goes with a reset.

#include <gtest/gtest.h>

#include "engine/runtime/GC.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class GCTest : public testing::EngineTest {};

TEST_F(GCTest, RequestsAreCountedAndTheResetForgetsThem) {
    EXPECT_EQ(GC::collectCount(), 0);
    GC::Collect();
    GC::Collect();
    EXPECT_EQ(GC::collectCount(), 2);
    Runtime::reset();
    EXPECT_EQ(GC::collectCount(), 0);
}

}  // namespace
}  // namespace engine
