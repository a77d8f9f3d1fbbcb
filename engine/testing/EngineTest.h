#pragma once
// Base fixture of every test that touches the engine: a clean stand-in before and after.

#include <gtest/gtest.h>

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace engine::testing
