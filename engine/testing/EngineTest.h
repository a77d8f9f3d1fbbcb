#pragma once
// Base fixture of every test that touches the engine: a clean stand-in before and after.

#include <filesystem>

#include <gtest/gtest.h>

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Where this test's preference files go; removed after the test.
    const std::filesystem::path& dataFolder() const noexcept { return dataFolder_; }

private:
    std::filesystem::path dataFolder_;
};

}  // namespace engine::testing
