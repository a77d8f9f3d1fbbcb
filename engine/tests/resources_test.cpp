// Prefabs, data assets, text assets, the resources registry and asset bundles.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Shared by the Soldier components of this file and cleared in SetUp, so that entries from one
// test do not reach the next.
std::vector<std::string> journal;

class Soldier : public MonoBehaviour {
public:
    int health = 10;
    // The name is read at the time of the call, which lets the journal tell a clone,
    // "Soldier(Clone)", from the prefab it came from.
    void Awake() override { journal.push_back(name() + ".Awake"); }
    void OnEnable() override { journal.push_back(name() + ".OnEnable"); }
    void Start() override { journal.push_back(name() + ".Start"); }
};

class ItemType : public ScriptableObject {
public:
    int price = 0;
    // Starts at -1 so that an Awake that never ran differs from one that ran before the price was
    // set, which would leave 0.
    int priceSeenInAwake = -1;
    void Awake() override { priceSeenInAwake = price; }
    void OnEnable() override { ++enables; }
    int enables = 0;
};

class ResourcesTest : public testing::EngineTest {
protected:
    // The base SetUp runs first, and the entries are registered after it. Their order matters,
    // because LoadAll is expected to return them in it.
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        Resources::RegisterPrefab("Enemies/Soldier", [](GameObject& root) {
            root.AddComponent<Soldier>()->health = 25;
            // The child has a Soldier of its own with the default health of 10, so the prefab
            // holds two of them.
            Prefab::CreateChild(root, "Gun")->AddComponent<Soldier>();
        });
        Resources::RegisterText("Data/Readme", "hello");
        Resources::RegisterAsset<ItemType>("Data/Items/Medkit", [](ItemType& item) { item.price = 40; });
        // Shares its first letters with the "Data" folder but lies outside it, which catches a
        // folder search that compares bare prefixes.
        Resources::RegisterText("Database", "not in Data");
    }
};

TEST_F(ResourcesTest, APrefabIsNeverWokenButItsInstancesAre) {
    GameObject* prefab = Resources::Load<GameObject>("Enemies/Soldier");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "Soldier");
    EXPECT_EQ(Resources::Load("Enemies/Soldier"), prefab) << "the same asset while it lives";
    EXPECT_TRUE(Prefab::IsAsset(prefab));
    EXPECT_FALSE(prefab->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Soldier"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Soldier>(), nullptr);
    // A component type is answered by the prefab root's component.
    Soldier* prefabSoldier = Resources::Load<Soldier>("Enemies/Soldier");
    ASSERT_NE(prefabSoldier, nullptr);
    EXPECT_EQ(prefabSoldier->health, 25);

    GameObject* copy = Object::Instantiate(prefab);
    // The list is exact, so it also shows that loading the prefab woke nothing. The root gets
    // Awake and OnEnable before its child gets either, and all of it happens inside Instantiate.
    EXPECT_THAT(journal, ElementsAre("Soldier(Clone).Awake", "Soldier(Clone).OnEnable", "Gun.Awake", "Gun.OnEnable"));
    // 25 rather than the default 10 shows that the clone copies the values the builder set.
    EXPECT_EQ(copy->GetComponent<Soldier>()->health, 25);
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_FALSE(Prefab::IsAsset(copy));
    journal.clear();
    // Three frames run but Start must appear once per component, so a repeated Start would fail
    // the exact match below.
    Runtime::step(3);
    EXPECT_THAT(journal, ElementsAre("Soldier(Clone).Start", "Gun.Start"));
    EXPECT_FALSE(prefabSoldier->started());
    EXPECT_EQ(Object::FindObjectOfType<Soldier>(), copy->GetComponent<Soldier>());
}

TEST_F(ResourcesTest, LoadWithTheWrongTypeGivesNone) {
    EXPECT_EQ(Resources::Load<GameObject>("Data/Readme"), nullptr);
    EXPECT_EQ(Resources::Load("Data/Readme", ObjectType::Of<ScriptableObject>()), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Enemies/Soldier"), nullptr);
    EXPECT_EQ(Resources::Load<Transform>("Data/Items/Medkit"), nullptr);
    EXPECT_EQ(Resources::Load("Data/Missing"), nullptr);
    // Slashes at either end of the path are ignored, and the asset is named after the last
    // segment.
    TextAsset* readme = Resources::Load<TextAsset>("/Data/Readme/");
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(readme->text(), "hello");
    EXPECT_EQ(readme->name(), "Readme");
    EXPECT_EQ(readme->ToString(), "hello");
    // Asking by the base type accepts any asset kind and gives the same instance as the typed
    // load.
    EXPECT_EQ(Resources::Load("Data/Readme", ObjectType::Of<Object>()), readme);
}

TEST_F(ResourcesTest, DataAssetsAreSetUpBeforeTheyWakeAndMadeOnce) {
    ItemType* medkit = Resources::Load<ItemType>("Data/Items/Medkit");
    ASSERT_NE(medkit, nullptr);
    EXPECT_EQ(medkit->name(), "Medkit");
    // The setup callback stored 40 before Awake ran; a later callback would have left 0 here.
    EXPECT_EQ(medkit->priceSeenInAwake, 40);
    EXPECT_EQ(medkit->enables, 1);
    EXPECT_EQ(Resources::Load<ItemType>("Data/Items/Medkit"), medkit);

    ItemType* runtime = ScriptableObject::CreateInstance<ItemType>();
    EXPECT_EQ(runtime->enables, 1);
    runtime->price = 5;
    ItemType* copy = Object::Instantiate(runtime);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->price, 5);
    EXPECT_NE(copy, runtime);

    // The id is saved before the unload because medkit must not be used after it. Ids are compared
    // rather than addresses, since a new object may land at the old address.
    const int firstId = medkit->GetInstanceID();
    Resources::UnloadAsset(medkit);
    ItemType* again = Resources::Load<ItemType>("Data/Items/Medkit");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), firstId);
    // Loading again builds a fresh object and runs the setup callback once more, again ahead of
    // Awake.
    EXPECT_EQ(again->priceSeenInAwake, 40);
}

TEST_F(ResourcesTest, LoadAllTakesAFolderAndItsSubfolders) {
    std::vector<std::string> names;
    for (Object* o : Resources::LoadAll("Data")) names.push_back(o->name());
    // This is registration order; sorted by path, "Data/Items/Medkit" would come before
    // "Data/Readme".
    EXPECT_THAT(names, ElementsAre("Readme", "Medkit"));
    EXPECT_EQ(Resources::LoadAll<TextAsset>("Data").size(), 1u);
    EXPECT_EQ(Resources::LoadAll("").size(), 4u);
    // A folder has to match whole path segments, so part of a folder's name finds nothing.
    EXPECT_TRUE(Resources::LoadAll("Dat").empty());
}

TEST_F(ResourcesTest, FindObjectsOfTypeAllSeesInactiveObjectsAndAssets) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* prefab = Resources::Load<GameObject>("Enemies/Soldier");
    ItemType* medkit = Resources::Load<ItemType>("Data/Items/Medkit");
    const auto objects = Resources::FindObjectsOfTypeAll<GameObject>();
    EXPECT_THAT(objects, ::testing::Contains(hidden));
    EXPECT_THAT(objects, ::testing::Contains(prefab));
    EXPECT_THAT(Resources::FindObjectsOfTypeAll<ItemType>(), ElementsAre(medkit));
    // These two are on the prefab's root and on its Gun child; the scene has no Soldier.
    EXPECT_EQ(Resources::FindObjectsOfTypeAll<Soldier>().size(), 2u);
    // The ordinary search leaves out both objects found above: one is inactive and the other is an
    // asset.
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 0u);
}

TEST_F(ResourcesTest, TextAssetsFromFilesAreReadWhenLoaded) {
    std::string pattern = (std::filesystem::temp_directory_path() / "resources-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string, and it
    // holds the real folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    {
        // Starts with the UTF-8 byte order mark. The stream is a temporary, so the file is flushed
        // and closed at the end of the statement, before anything loads it.
        std::ofstream(folder / "utf8.txt", std::ios::binary) << "\xEF\xBB\xBFna\xC3\xAFve";
        // Little-endian UTF-16 with its byte order mark. The length of 6 is given because the text
        // contains zero bytes that would end a plain C string, and the literal is split so that
        // the 'a' is not read as part of the hex escape.
        std::ofstream(folder / "utf16.txt", std::ios::binary) << std::string(
            "\xFF\xFE"
            "a\0\xE9\0",
            6);
    }
    Resources::RegisterTextFile("Files/Utf8", folder / "utf8.txt");
    Resources::RegisterTextFile("Files/Utf16", folder / "utf16.txt");
    Resources::RegisterTextFile("Files/Missing", folder / "missing.txt");
    TextAsset* utf8 = Resources::Load<TextAsset>("Files/Utf8");
    ASSERT_NE(utf8, nullptr);
    EXPECT_EQ(utf8->text(), "na\u00efve");
    // The raw bytes keep the mark that text() drops: 3 for the mark, 2 for "na", 2 for the
    // accented letter and 2 for "ve".
    EXPECT_EQ(utf8->bytes().size(), 9u);
    EXPECT_EQ(Resources::Load<TextAsset>("Files/Utf16")->text(), "a\u00e9");
    // Capture starts after the missing file was registered, so the error found below comes from
    // the load.
    LogCapture log;
    EXPECT_EQ(Resources::Load("Files/Missing"), nullptr);
    EXPECT_TRUE(log.contains(LogType::Error, "missing.txt"));
    std::filesystem::remove_all(folder);
}

TEST_F(ResourcesTest, BundlesLoadByNameIgnoringCaseAndByType) {
    AssetBundle* bundle = AssetBundle::Create("portraits");
    bundle->AddText("Assets/Portraits/Hero.txt", "hero");
    bundle->AddPrefab("Assets/Props/Crate.prefab", [](GameObject&) {});
    // An asset answers to its bare file name without folder or extension, and also to its full
    // path, both in any case.
    EXPECT_TRUE(bundle->Contains("hero"));
    EXPECT_TRUE(bundle->Contains("assets/portraits/hero.txt"));
    EXPECT_FALSE(bundle->Contains("villain"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("HERO")->text(), "hero");
    EXPECT_EQ(bundle->LoadAsset<GameObject>("hero"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("crate")->name(), "Crate");
    EXPECT_EQ(bundle->LoadAllAssets().size(), 2u);
    EXPECT_THAT(AssetBundle::GetAllLoadedAssetBundles(), ElementsAre(bundle));
    // Held as a Ref because Unload(true) destroys the loaded assets, and a Ref can still be tested
    // afterwards where a raw pointer would dangle.
    Ref<Object> hero = bundle->LoadAsset("hero");
    bundle->Unload(true);
    EXPECT_FALSE(hero);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(ResourcesTest, APrefabWhoseBuilderThrowsIsReportedAndGivesNone) {
    Resources::RegisterPrefab("Broken", [](GameObject&) { throw std::runtime_error("bad prefab data"); });
    LogCapture log;
    // The load catches the builder's exception, logs it and returns null, so it does not reach the
    // caller.
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_TRUE(log.contains(LogType::Exception, "bad prefab data"));
    Runtime::reset();
    EXPECT_EQ(Resources::Load("Data/Readme"), nullptr) << "a reset clears the registry";
}

}  // namespace
}  // namespace engine
