/*
 * Checks how a name is resolved across registered asset bundles and the engine's resources, and
 * how C++ functions become callable from Lua. The lookup tests work on the fixture's manager,
 * while the last test registers functions with the Lua facade and calls them from small chunks.
 * Bundles have to be registered before the lookups meant to find them, and their registration
 * order decides which one answers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dialogue/core/lua/AssetBundleManager.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using engine::AssetBundle;
using engine::TextAsset;

class AssetBundles : public engine::testing::EngineTest {
protected:
    // dynamic_cast yields null for a null pointer as well as for another type, so a missing asset
    // and a wrong one both read as (none) instead of crashing the test.
    static std::string TextOf(engine::Object* object) {
        auto* text = dynamic_cast<TextAsset*>(object);
        return text ? text->text() : std::string("(none)");
    }
    AssetBundleManager manager;
};

TEST_F(AssetBundles, BundlesAreSearchedInOrderBeforeTheResources) {
    engine::Resources::RegisterText("hero", "from resources");
    EXPECT_EQ(TextOf(manager.Load("hero")), "from resources");
    EXPECT_EQ(manager.Load("villain"), nullptr);

    AssetBundle* first = AssetBundle::Create("first");
    AssetBundle* second = AssetBundle::Create("second");
    // Stored with a folder and an extension, yet the plain name hero has to find it below.
    first->AddText("Portraits/hero.txt", "from first");
    second->AddText("hero", "from second");
    second->AddText("sidekick", "only second");
    manager.RegisterAssetBundle(first);
    manager.RegisterAssetBundle(second);
    manager.RegisterAssetBundle(first);  // once only
    manager.RegisterAssetBundle(nullptr);
    // Four calls leave two entries, because the repeated bundle and the null one add nothing.
    EXPECT_EQ(manager.assetBundles.size(), 2u);

    EXPECT_EQ(TextOf(manager.Load("hero")), "from first");
    EXPECT_EQ(TextOf(manager.Load("sidekick")), "only second");
    EXPECT_EQ(TextOf(manager.Load<TextAsset>("hero")), "from first");

    manager.UnregisterAssetBundle(first);
    // Unregistering a bundle that is not in the list leaves the others alone, so the size drops
    // from 2 to 1 and not further.
    manager.UnregisterAssetBundle(AssetBundle::Create("never registered"));
    EXPECT_EQ(manager.assetBundles.size(), 1u);
    EXPECT_EQ(TextOf(manager.Load("hero")), "from second");

    second->Unload(true);  // a destroyed bundle is passed over
    EXPECT_EQ(TextOf(manager.Load("hero")), "from resources");
}

TEST_F(AssetBundles, ABundleHoldingTheNameAsAnotherTypeDecidesWithNone) {
    engine::Resources::RegisterText("crate", "resource text");
    AssetBundle* bundle = AssetBundle::Create("props");
    bundle->AddPrefab("crate", [](engine::GameObject&) {});
    manager.RegisterAssetBundle(bundle);
    EXPECT_EQ(manager.Load<TextAsset>("crate"), nullptr);  // no fall-back to the resources
    EXPECT_NE(manager.Load("crate"), nullptr);
}

struct Counter {
    int total = 0;
    // Returns the length of why rather than the new total, which keeps the returned value apart
    // from the side effect: Add(5, "four") gives 4 while total grows by 5.
    int Add(int amount, const std::string& why) {
        total += amount;
        return static_cast<int>(why.size());
    }
    int Total() const { return total; }
};

int Whole(int value) { return value; }

bool Negate(bool value) { return !value; }
std::string Describe(const std::optional<std::string>& text, float number) {
    return (text ? *text : std::string("(none)")) + "/" + std::to_string(static_cast<int>(number));
}

TEST_F(AssetBundles, AWrittenOperationBecomesARegisteredLuaFunction) {
    Lua::RegisterFunction("Negate", {}, ExpressionTools::GetMethodInfo(&Negate));
    Lua::RegisterFunction("Describe", {}, ExpressionTools::GetMethodInfo(&Describe));
    Counter counter;
    // The object is handed over by address, so calls from Lua change this local counter and it has
    // to outlive them; 5 + 2 makes the 7 checked below.
    Lua::RegisterFunction("Add", lua::HostObject(&counter), ExpressionTools::GetMethodInfo(&Counter::Add));

    EXPECT_EQ(Lua::Run("return Negate(false)").AsString(), "true");
    EXPECT_EQ(Lua::Run("return Describe('x', 3)").AsString(), "x/3");
    EXPECT_EQ(Lua::Run("return Describe(nil, '4')").AsString(), "(none)/4");  // missing text, number as text
    EXPECT_EQ(Lua::Run("return Describe()").AsString(), "(none)/0");
    EXPECT_EQ(Lua::Run("return Add(5, 'four')").AsInt(), 4);
    Lua::Run("Add(2, '')");
    EXPECT_EQ(counter.total, 7);
    Lua::RegisterFunction("Total", lua::HostObject(&counter), ExpressionTools::GetMethodInfo(&Counter::Total));
    EXPECT_EQ(Lua::Run("return Total()").AsInt(), 7);

    // Numbers a whole-number parameter cannot hold arrive as its nearest limit, NaN as 0.
    Lua::RegisterFunction("Whole", {}, ExpressionTools::GetMethodInfo(&Whole));
    EXPECT_EQ(Lua::Run("return Whole(1e20)").AsString(), "2147483647");
    EXPECT_EQ(Lua::Run("return Whole(-1e20)").AsString(), "-2147483648");
    EXPECT_EQ(Lua::Run("return Whole(0/0)").AsString(), "0");
    // The fraction is cut off, not rounded up to 8.
    EXPECT_EQ(Lua::Run("return Whole(7.9)").AsString(), "7");

    // A typed null pointer still carries a signature for GetMethodInfo, which a bare nullptr would
    // not.
    bool (*none)(bool) = nullptr;
    try {
        ExpressionTools::GetMethodInfo(none);
        FAIL() << "no error for a missing operation";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), ExpressionTools::InvalidExpressionMessage);
    }
}

}  // namespace
}  // namespace dialogue
