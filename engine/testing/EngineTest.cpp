#include "engine/testing/EngineTest.h"

#include "engine/runtime/Runtime.h"

namespace engine::testing {

void EngineTest::SetUp() { Runtime::reset(); }
void EngineTest::TearDown() { Runtime::reset(); }

}  // namespace engine::testing
