// The name and tag searches answer from indexes; these tests hold them to what a scan of every
// object answers, through the changes that move an object in or out of them.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class SceneIndexTest : public testing::EngineTest {};

// What the searches answered before the indexes: every object in creation order.
std::vector<GameObject*> Scan(bool byTag, const std::string& key) {
    std::vector<GameObject*> out;
    // Walking in creation order fixes both the order of the tag results and which of several
    // matches counts as the first.
    for (GameObject* go : detail::World::get().gameObjects())
        if (go->activeInHierarchy() && !go->isDestroyed() && (byTag ? go->tag() : go->name()) == key)
            out.push_back(go);
    return out;
}

GameObject* ScanPath(const std::string& parent, const std::string& child) {
    for (GameObject* go : detail::World::get().gameObjects()) {
        if (!go->activeInHierarchy() || go->isDestroyed() || go->name() != child) continue;
        // Only the direct parent is compared, so "A/C" does not match a C whose grandparent is A.
        // Objects without a parent never match.
        const Transform* up = go->transform()->parent();
        if (up && up->gameObject()->name() == parent) return go;
    }
    return nullptr;
}

// Four names and three tags for a dozen or more objects force many duplicates, which is where the
// choice of the first match can go wrong.
const std::vector<std::string> kNames = {"A", "B", "C", "D"};
const std::vector<std::string> kTags = {"Untagged", "Player", "Enemy"};

void ExpectSameAsScan(const std::string& when) {
    for (const std::string& name : kNames) {
        const std::vector<GameObject*> scan = Scan(false, name);
        EXPECT_EQ(GameObject::Find(name), scan.empty() ? nullptr : scan.front()) << when << ", name " << name;
        for (const std::string& parent : kNames)
            EXPECT_EQ(GameObject::Find(parent + "/" + name), ScanPath(parent, name)) << when << ", path";
    }
    for (const std::string& tag : kTags) {
        const std::vector<GameObject*> scan = Scan(true, tag);
        // Compares whole lists, so a right set in the wrong order fails too.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), scan) << when << ", tag " << tag;
        EXPECT_EQ(GameObject::FindWithTag(tag), scan.empty() ? nullptr : scan.front()) << when;
    }
}

TEST_F(SceneIndexTest, AnswersAsTheScanThroughRandomChanges) {
    LogCapture quiet;  // parenting an object under its own child is refused with an error
    // The fixed seed repeats the same changes on each run. The generator's output is set by the
    // standard, and a plain remainder avoids the library-dependent results of the standard
    // distributions.
    std::mt19937 rng(7);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    // Refs turn empty when their object is destroyed, including objects that go down along with a
    // destroyed parent.
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 12; ++i) objects.emplace_back(GameObject::Create(kNames[pick(kNames.size())]));
    for (int op = 0; op < 600; ++op) {
        // Must come before the pick below, which takes a raw pointer from the list. The refill
        // after it also keeps the list from being empty, so pick never divides by zero.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        if (objects.size() < 4) objects.emplace_back(GameObject::Create("A"));
        GameObject* go = objects[pick(objects.size())].get();
        std::string what;
        // Values 0 to 6 choose a change and the remaining value, 7, runs a frame.
        switch (pick(8)) {
            case 0:
                go->setName(kNames[pick(kNames.size())]);
                what = "rename";
                break;
            case 1:
                go->setTag(kTags[pick(kTags.size())]);
                what = "retag";
                break;
            case 2:
                go->SetActive(!go->activeSelf());
                what = "activity";
                break;
            case 3:
                // One time in three the object moves to the root. Otherwise the new parent is
                // drawn from the whole list and may be the object itself or one of its
                // descendants.
                go->transform()->SetParent(pick(3) == 0 ? nullptr : objects[pick(objects.size())]->transform());
                what = "parent";
                break;
            case 4:
                // A clone's name gains "(Clone)", so it drops out of the name searches until a
                // rename picks it, while the tag searches must find it at once. Only the clone's
                // root joins the list.
                objects.emplace_back(Object::Instantiate(go));
                what = "instantiate";
                break;
            case 5:
                Object::Destroy(go);
                what = "destroy";
                break;
            case 6:
                Object::DestroyImmediate(go);
                what = "destroy now";
                break;
            default:
                Runtime::step();
                what = "frame";
                break;
        }
        // Runs straight after the change with no frame between, so the indexes may not wait for
        // the next step to catch up.
        ExpectSameAsScan(what + " #" + std::to_string(op));
        // Stops at the first mismatch, whose message gives the kind of change and its number;
        // later rounds would mostly repeat the same failure.
        if (HasFailure()) return;
    }
}

// A behaviour that looks itself up while its object is being destroyed.
class FindsOnDisable : public MonoBehaviour {
public:
    // Sets a flag as well as the result, because a null result alone would look the same if
    // OnDisable had never run.
    void OnDisable() override { searched = true, found = GameObject::Find(name()); }
    // Static, because the test reads both values after the component has been destroyed.
    static inline bool searched = false;
    static inline GameObject* found = nullptr;
};

TEST_F(SceneIndexTest, ObjectsBeingDestroyedAndScenesUnderConstructionAreNotFound) {
    GameObject* go = GameObject::Create("Doomed");
    go->AddComponent<FindsOnDisable>();
    Object::DestroyImmediate(go);
    EXPECT_TRUE(FindsOnDisable::searched);
    EXPECT_EQ(FindsOnDisable::found, nullptr);
    // Until endDeferredWake, new objects stay out of the searches. The tag is set inside this
    // span, so ending it has to index the current tag as well as the name.
    detail::World::get().beginDeferredWake();
    GameObject* pending = GameObject::Create("Pending");
    pending->setTag("Player");
    EXPECT_EQ(GameObject::Find("Pending"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
    detail::World::get().endDeferredWake();
    EXPECT_EQ(GameObject::Find("Pending"), pending);
    EXPECT_EQ(GameObject::FindWithTag("Player"), pending);
    // The asset has the same name and tag as the pending object, so a list holding only the latter
    // shows that assets stay out of the index.
    GameObject* asset = detail::World::get().createAsset("Pending");
    asset->setTag("Player");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{pending});
}

}  // namespace
}  // namespace engine
