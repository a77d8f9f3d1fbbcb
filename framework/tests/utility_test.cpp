// The basic helpers: activation, hierarchy walks, type aliases and the error location.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/testing/EngineTest.h"
#include "framework/utility/fp_Utility.h"

namespace fp {
namespace {

using engine::reflection::TypeOf;

class UtilityTest : public engine::testing::EngineTest {};

TEST_F(UtilityTest, HierarchyHelpers) {
    auto* root = engine::GameObject::Create("root");
    auto* mid = engine::GameObject::Create("mid");
    auto* leaf = engine::GameObject::Create("leaf");
    // The chain root, mid, leaf puts root two levels above leaf, so the descendant check has to
    // climb past the direct parent.
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* box = leaf->AddComponent<engine::BoxCollider>();

    EXPECT_EQ(fp_Utility::GetParent(leaf->transform()), mid->transform());
    // For a component that isn't a transform, the result is the transform of its own object, not
    // the one above it.
    EXPECT_EQ(fp_Utility::GetParent(box), leaf->transform());
    EXPECT_EQ(fp_Utility::GetParent(root->transform()), nullptr);
    EXPECT_EQ(fp_Utility::GetParent(nullptr), nullptr);

    EXPECT_TRUE(fp_Utility::IsDescendant(leaf->transform(), root->transform()));
    // The relation is strict: a transform doesn't count as its own descendant.
    EXPECT_FALSE(fp_Utility::IsDescendant(leaf->transform(), leaf->transform()));
    EXPECT_FALSE(fp_Utility::IsDescendant(root->transform(), leaf->transform()));
    EXPECT_FALSE(fp_Utility::IsDescendant(nullptr, root->transform()));

    fp_Utility::Activate(mid, false);
    EXPECT_FALSE(fp_Utility::IsActive(mid));
    EXPECT_TRUE(fp_Utility::IsActive(leaf)) << "its own state, not the hierarchy's";
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Null is accepted: activating it does nothing, and asking for its state gives false.
    fp_Utility::Activate(nullptr, true);
    EXPECT_FALSE(fp_Utility::IsActive(nullptr));
}

TEST_F(UtilityTest, TypeAliases) {
    EXPECT_EQ(fp_Utility::GetTypeAlias(TypeOf<float>()), "float");
    EXPECT_EQ(fp_Utility::GetTypeAlias(TypeOf<void>()), "void");
    EXPECT_EQ(fp_Utility::GetTypeAlias(TypeOf<std::string>()), "string");
    EXPECT_EQ(fp_Utility::GetTypeAlias(TypeOf<unsigned char>()), "byte");
    // Vector3 loses its namespace, while the Transform pointer below keeps its namespace and loses
    // only the star.
    EXPECT_EQ(fp_Utility::GetTypeAlias(TypeOf<engine::Vector3>()), "Vector3");
    EXPECT_EQ(fp_Utility::GetTypeAlias(TypeOf<engine::Transform*>()), "engine::Transform");
}

TEST_F(UtilityTest, ErrorLocationNamesTheCaller) {
    // GoogleTest builds the class of this test body from the test's name, so a location naming the
    // direct caller contains that name. Moving the call into a helper would change the result.
    const std::string where = fp_Utility::GetErrorLocation(1, false);
    EXPECT_THAT(where, ::testing::HasSubstr("ErrorLocationNamesTheCaller"));
    EXPECT_THAT(where, ::testing::HasSubstr("."));
    // The two calls stand on different lines, so equal texts also show that no line number is
    // included.
    EXPECT_EQ(fp_Utility::GetErrorLocation(1, true), where) << "no separator: the whole text";
}

}  // namespace
}  // namespace fp
