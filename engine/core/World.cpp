/*
 * Carries engine objects from creation through waking, per-frame messages and copying to release.
 * A new GameObject enters objects_ and the root list, and refreshTree later combines its own flags
 * with its parent's to decide which wake, enable and disable calls its components get. destroy
 * only queues; endOfFrame drains that queue through destroyImmediate and then compacts the lists.
 * Until then, released objects and unregistered behaviours leave null slots, so loops by index and
 * the stored worldIndex_ values stay valid while life calls change things. Because such calls can
 * destroy other objects, the queues and the waking walks hold Refs, which read null once their
 * object is gone.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <unordered_map>
#include <utility>

#include "engine/core/SceneIndex.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/CoroutineScheduler.h"
#include "engine/coroutines/InvokeScheduler.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/runtime/FrameHooks.h"

namespace engine::detail {

World& World::get() {
    // Never destroyed: objects may still be alive when the process exits.
    static World* world = new World();
    return *world;
}

// Destroys during the call itself, without waiting for the end-of-frame queue.
void ReleaseObject(Object* object) { World::get().destroyImmediate(object); }

// Makes an active root in the active scene, owned by objects_; the returned pointer is only a
// view. No life call is raised here.
GameObject* World::create(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->engineOwned_ = true;
    go->scene_ = activeScene_;
    go->activeInHierarchy_ = true;
    // Read before the push: with three slots in use the new object gets index 2 + 1 = 3. release()
    // finds the slot by it without a search.
    go->worldIndex_ = objects_.size();
    // Unlike worldIndex_, which compaction rewrites, this number stays with the object, and
    // clear() does not restart the sequence.
    go->order_ = nextOrder_++;
    objects_.push_back(std::move(owned));
    addRoot(go);
    // Inside a deferred scope the object stays asleep and is remembered until endDeferredWake.
    if (deferDepth_ > 0) {
        go->constructing_ = true;
        go->activeInHierarchy_ = false;
        deferred_.emplace_back(go);
    }
    SceneIndex::get().refresh(go);
    return go;
}

void World::beginDeferredWake() { ++deferDepth_; }

// Only the outermost end wakes anything: after two begins, the first end lowers the depth from 2
// to 1 and returns, the second reaches 0 and goes on. A call at depth 0 does nothing.
void World::endDeferredWake() {
    if (deferDepth_ == 0 || --deferDepth_ > 0) return;
    std::vector<Ref<GameObject>> created;
    // The list is taken over before any life call, so objects deferred by an Awake start a new
    // list and don't disturb this walk.
    created.swap(deferred_);
    std::unordered_set<const GameObject*> members;
    for (const Ref<GameObject>& ref : created)
        if (GameObject* go = ref.get()) {
            go->constructing_ = false;
            members.insert(go);
        }
    // Every object's activity is known before the first Awake, so searches there see the whole scene.
    std::vector<GameObject*> tops;
    // Finds the tops of the new trees and settles every flag below them, still without a life
    // call.
    for (const Ref<GameObject>& ref : created) {
        GameObject* go = ref.get();
        if (!go || go->sceneHandle() == kAssetScene) continue;
        const Transform* parent = go->transform_->parent_;
        // An object whose parent is also in the batch is reached through that parent. If A and its
        // child B are both new, only A becomes a top.
        if (parent && members.contains(parent->gameObject())) continue;
        tops.push_back(go);
        std::vector<GameObject*> tree;
        collect(go, tree);
        for (GameObject* member : tree) {
            const Transform* up = member->transform_->parent_;
            member->activeInHierarchy_ = !member->constructing_ && member->activeSelf_ &&
                                         (!up || up->gameObject()->activeInHierarchy_);
            SceneIndex::get().refresh(member);
        }
    }
    // Checked references, since waking one top may destroy another that is still to come.
    std::vector<Ref<GameObject>> topRefs(tops.begin(), tops.end());
    for (const Ref<GameObject>& ref : topRefs)
        if (GameObject* go = ref.get()) refreshTree(go);
}

GameObject* World::createAsset(std::string name) {
    GameObject* go = create(std::move(name));
    // Must leave the deferred list, or endDeferredWake would clear constructing_ and with it what
    // keeps the asset asleep.
    std::erase_if(deferred_, [go](const Ref<GameObject>& r) { return r.get() == go; });
    removeRoot(go);
    go->scene_ = kAssetScene;
    // This flag does the work: refreshTree computes the asset inactive, and refreshComponent
    // returns before raising any life call.
    go->constructing_ = true;
    go->activeInHierarchy_ = false;
    SceneIndex::get().refresh(go);
    return go;
}

// Takes ownership; the asset lives until destroyImmediate or clear() frees it.
void World::adoptAsset(std::unique_ptr<Object> asset) {
    asset->engineOwned_ = true;
    assets_.push_back(std::move(asset));
}

void World::registerBehaviour(MonoBehaviour* behaviour) {
    behaviour->worldIndex_ = behaviours_.size();
    behaviours_.push_back(behaviour);
}

void World::unregisterBehaviour(MonoBehaviour* behaviour) noexcept {
    // The slot must still hold this very behaviour, otherwise the list is left alone. It is
    // nulled, not erased, so that a pass running over the list neither skips nor repeats a
    // neighbour.
    if (behaviour->worldIndex_ < behaviours_.size() && behaviours_[behaviour->worldIndex_] == behaviour) {
        behaviours_[behaviour->worldIndex_] = nullptr;
        holes_ = true;
    }
}

// Does not look for an earlier entry. A duplicate does no harm, as runStarts passes over a
// behaviour that has started.
void World::queueStart(MonoBehaviour* behaviour) {
    behaviour->startQueued_ = true;
    pendingStart_.emplace_back(behaviour);
}

// A negative or too large index appends, so the default of -1 means last. With three roots, 1
// inserts before the second one.
void World::addRoot(GameObject* go, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(go);
    else
        roots_.insert(roots_.begin() + index, go);
}

void World::removeRoot(GameObject* go) noexcept { std::erase(roots_, go); }

// Returns a snapshot without the holes. The caller may create objects while walking it, but a
// pointer in it does not survive the release of its object.
std::vector<GameObject*> World::gameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& go : objects_)
        if (go) out.push_back(go.get());
    return out;
}

std::vector<Object*> World::assets() const {
    std::vector<Object*> out;
    for (const auto& a : assets_)
        if (a && !a->destroying_) out.push_back(a.get());
    return out;
}

// Depth first, parent before children: A with children B and D, and C under B, gives A, B, C, D.
// refreshTree needs this order to read settled parent flags, and release walks it backwards.
void World::collect(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    for (Transform* child : root->transform_->children_) collect(child->gameObject(), out);
}

// ---------------------------------------------------------------------------------------------
// Activity

void World::refreshTree(GameObject* root) {
    std::vector<GameObject*> tree;
    collect(root, tree);
    for (GameObject* go : tree) {
        Transform* parent = go->transform_->parent_;
        // The parent comes earlier in the list, so its flag is already new here; only the top
        // reads a flag from outside the tree. Switching off B thus also turns off C below it,
        // though C's own activeSelf_ stays true.
        go->activeInHierarchy_ =
            !go->constructing_ && go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
        SceneIndex::get().refresh(go);
    }
    // Life calls may change the tree: walk checked references to what was there.
    std::vector<Ref<Component>> components;
    for (GameObject* go : tree)
        for (const auto& c : go->components_) components.emplace_back(c.get());
    // The simulation's parts of the whole subtree go live before any script of it wakes.
    std::vector<bool> refreshed(components.size(), false);
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c || !c->joinsSimulation() || !c->gameObject_->activeInHierarchy_) continue;
        // Marked before the call, so the second loop leaves this component out.
        refreshed[i] = true;
        refreshComponent(c);
    }
    // Takes the rest: scripts, and also simulation parts of inactive objects, which still need
    // their disable calls.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i].get(); c && !refreshed[i]) refreshComponent(c);
}

// Brings one component to the state its object and its own enabled flag ask for. onAwake comes
// once, at the first refresh with the object active; onEnabled and onDisabled come only when
// active_ flips, so a repeated refresh of an active object raises nothing new.
void World::refreshComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroying_ || go->destroying_ || go->constructing_) return;
    if (!go->activeInHierarchy_) {
        if (c->active_) {
            // Cleared before the call, so a refresh started from inside onDisabled does not raise
            // it a second time.
            c->active_ = false;
            call(c, [c] { c->onDisabled(); });
        }
        // Also for components that were disabled: an inactive object runs nothing.
        call(c, [c] { c->onObjectInactive(); });
        return;
    }
    if (!c->awoken_) {
        // Only a Behaviour triggers the start-up handlers; other components may wake earlier.
        if (!FrameHooks::startedUp() && dynamic_cast<Behaviour*>(c)) runStartups();
        // Set ahead of onAwake, so a nested refresh, or an onAwake that throws, does not lead to a
        // second one.
        c->awoken_ = true;
        Ref<Component> alive(c);
        call(c, [c] { c->onAwake(); });
        if (!alive) return;  // destroyed itself while waking
    }
    // Worked out after onAwake, which may have disabled the component or deactivated its object.
    const bool want = c->lifecycleEnabled() && go->activeInHierarchy_ && !c->destroying_;
    if (want == c->active_) return;
    c->active_ = want;
    if (want)
        call(c, [c] { c->onEnabled(); });
    else
        call(c, [c] { c->onDisabled(); });
}

void World::runStartups() {
    // What start-up makes wakes now, not with a scene being built around this wake.
    const int depth = std::exchange(deferDepth_, 0);
    FrameHooks::RunStartupOnce();
    // Puts the surrounding scope back: if it was two deep, the handlers ran at depth 0 and the
    // count is 2 again, so the matching ends still add up.
    deferDepth_ = depth;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::destroy(Object* object, float delay) {
    if (!object || object->destroying_) return;
    // A Transform can't go alone, because the code here follows transform_ of every GameObject
    // without a null check.
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Can't destroy Transform component of '" + object->name() +
                            "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                            "instead. Destroying the transform component is not allowed.",
                        object);
        return;
    }
    // Nothing is freed yet. A delay of 0.5 at game time 2.0 falls due at 2.5; zero or less joins
    // the next drain. destroying_ stays unset, so an object can be queued twice, and the later
    // entry then finds it gone or already being destroyed.
    if (delay > 0.0f)
        delayed_.push_back({Ref<Object>(object), gameTime_ + static_cast<double>(delay)});
    else
        destroyQueue_.emplace_back(object);
}

// Dispatches on the dynamic type: a GameObject takes its whole subtree along, a component leaves
// its object standing, and anything else is treated as an asset.
void World::destroyImmediate(Object* object) {
    if (!object || object->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        destroyGameObject(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component)) {
            destroy(object, 0.0f);  // logs the refusal
            return;
        }
        destroyComponent(component);
    } else {
        object->destroying_ = true;
        auto it = std::find_if(assets_.begin(), assets_.end(), [object](const auto& a) { return a.get() == object; });
        if (it != assets_.end()) {
            // Frees the asset but keeps its slot, which endOfFrame closes.
            it->reset();
            holes_ = true;
        } else {
            // Not ours to free: the owner deletes it; references read null from now on.
            ObjectTable::Remove(object->slot_);
        }
    }
}

void World::destroyComponent(Component* c) {
    GameObject* go = c->gameObject_;
    // destroyGameObject is already walking this object's components and will tell this one itself.
    if (go->destroying_) return;
    // Set before the handlers run, so a refresh or another destroy from inside them returns at
    // once.
    c->destroying_ = true;
    if (c->active_) {
        c->active_ = false;
        call(c, [c] { c->onDisabled(); });
    }
    // A component that never woke is not told of its end either.
    if (c->awoken_) call(c, [c] { c->onDestroying(); });
    auto& list = go->components_;
    // Looked up only now, since the handlers may have added or removed components and shifted its
    // place.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::destroyGameObject(GameObject* root) {
    std::vector<GameObject*> tree;
    collect(root, tree);
    // The whole tree is flagged before the first handler runs. A handler that destroys a member or
    // one of its components then gets an early return, and the lists walked below don't shrink.
    for (GameObject* go : tree) {
        go->destroying_ = true;
        SceneIndex::get().refresh(go);
    }
    // Every component is disabled before any is told it is destroyed.
    for (GameObject* go : tree) {
        // By index, with the size read again each round, because a handler may add components and
        // move the list's storage.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->active_) continue;
            c->active_ = false;
            call(c, [c] { c->onDisabled(); });
        }
        go->activeInHierarchy_ = false;
    }
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroying_ = true;
            if (c->awoken_ && go->constructing_ == false) call(c, [c] { c->onDestroying(); });
        }
    // The top is unlinked while it still exists; release() then frees it and what hangs below.
    root->transform_->unlinkFromParent();
    release(root);
}

void World::release(GameObject* root) {
    // Children added during the destroy calls go with their parent too.
    std::vector<GameObject*> tree;
    collect(root, tree);
    // Backwards, so children are freed before their parents: A, B, C goes as C, B, A.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        // Set again for children that joined after the first flagging.
        go->destroying_ = true;
        SceneIndex::get().refresh(go);
        // The children are freed by now, so these pointers must be gone before the object itself
        // is.
        go->transform_->children_.clear();
        if (go->worldIndex_ < objects_.size() && objects_[go->worldIndex_].get() == go) {
            objects_[go->worldIndex_].reset();
            holes_ = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Copies

GameObject* World::cloneTree(const GameObject* source, Transform* parent, CopyMap& copies) {
    GameObject* copy = create(source->name());
    // Keeps the copy asleep while components are attached and fields still refer to the originals;
    // instantiate lifts it for the whole tree at once.
    copy->constructing_ = true;
    copy->activeInHierarchy_ = false;
    SceneIndex::get().refresh(copy);
    copy->tag_ = source->tag_;
    copy->layer_ = source->layer_;
    copy->isStatic_ = source->isStatic_;
    copy->activeSelf_ = source->activeSelf_;
    copy->setHideFlags(source->hideFlags());
    const Transform* st = source->transform_;
    Transform* ct = copy->transform_;
    ct->localPosition_ = st->localPosition_;
    ct->localRotation_ = st->localRotation_;
    ct->localScale_ = st->localScale_;
    if (parent) {
        // create() made the copy a root, so that place is given up before it moves under its
        // parent.
        ct->unlinkFromParent();
        ct->linkToParent(parent);
    }
    copies.emplace(source, copy);
    copies.emplace(st, ct);
    // Starts at 1 because create() already gave the copy its own Transform, whose pose was copied
    // above.
    for (std::size_t i = 1; i < source->components_.size(); ++i) {
        const Component* c = source->components_[i].get();
        if (!c->cloneFunction_) {
            Debug::LogWarning("Instantiate: the component " + c->typeName() + " of '" + source->name() +
                                  "' cannot be copied and is left out.",
                              source);
            continue;
        }
        auto clone = std::unique_ptr<Component>(static_cast<Component*>(c->cloneFunction_(*c)));
        // Recorded before attach takes the pointer over, so remapReferences can find the pair.
        copies.emplace(c, clone.get());
        copy->attach(std::move(clone), nullptr);
    }
    for (const Transform* child : st->children_) cloneTree(child->gameObject(), ct, copies);
    return copy;
}

void World::remapReferences(const CopyMap& copies) {
    // References into the copied tree follow the copy; references elsewhere stay.
    reflection::ObjectRemap remap;
    remap.context = const_cast<CopyMap*>(&copies);
    remap.map = [](void* context, Object* original) -> Object* {
        const CopyMap& map = *static_cast<const CopyMap*>(context);
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    };
    // Runs once the whole tree is copied, since a field may point to an object cloned later than
    // its holder. GameObjects and Transforms are passed over, as cloneTree set them up directly,
    // and static fields belong to the class and not to the copy.
    for (const auto& [original, copy] : copies) {
        auto* component = dynamic_cast<Component*>(copy);
        if (!component || dynamic_cast<Transform*>(component)) continue;
        for (const reflection::FieldInfo* field : reflection::ClassOf(*component).fields())
            if (field->holdsObjectReferences() && !field->isStatic()) field->remapObjects(component, remap);
    }
}

// Copies a GameObject with its subtree. For a component it copies the whole object that holds it
// and returns the counterpart; any other object is cloned alone and adopted as an asset. A null or
// dying original throws, as does a lone object without a clone function.
Object* World::instantiate(const Object* original, const Vector3* position, const Quaternion* rotation,
                           Transform* parent, bool worldPositionStays) {
    if (!original || original->destroying_) throw std::invalid_argument("The Object you want to instantiate is null.");
    const GameObject* sourceObject = dynamic_cast<const GameObject*>(original);
    const Component* sourceComponent = dynamic_cast<const Component*>(original);
    if (sourceComponent) sourceObject = sourceComponent->gameObject_;
    if (!sourceObject) {
        if (!original->cloneFunction_)
            throw std::invalid_argument("Instantiate: objects of type " + original->typeName() + " cannot be copied.");
        std::unique_ptr<Object> copy(original->cloneFunction_(*original));
        copy->setName(original->name() + "(Clone)");
        // Taken before the move, which empties the unique_ptr.
        Object* raw = copy.get();
        adoptAsset(std::move(copy));
        return raw;
    }

    CopyMap copies;
    GameObject* root = cloneTree(sourceObject, nullptr, copies);
    remapReferences(copies);
    root->setName(sourceObject->name() + "(Clone)");
    Transform* rt = root->transform_;
    const Transform* st = sourceObject->transform_;
    // The copy starts at the original's world pose, or the given one.
    const Vector3 worldPosition = position ? *position : st->position();
    const Quaternion worldRotation = rotation ? *rotation : st->rotation();
    if (parent) {
        rt->unlinkFromParent();
        rt->linkToParent(parent);
        // Without a position and with worldPositionStays false, the copied local pose stands and
        // is read relative to the new parent.
        if (position || worldPositionStays) {
            // Local values are what is stored, so the world pose is converted. Under an unrotated,
            // unscaled parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0, 0).
            rt->localPosition_ = parent->InverseTransformPoint(worldPosition);
            rt->localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRotation;
        }
    } else {
        rt->localPosition_ = worldPosition;
        rt->localRotation_ = worldRotation;
    }

    std::vector<GameObject*> tree;
    collect(root, tree);
    // Lifted on every member before refreshTree, which would leave a flagged one asleep. The copy
    // can therefore wake here even inside a deferred scope; endDeferredWake later finds awoken_
    // set and does not wake it twice.
    for (GameObject* go : tree) go->constructing_ = false;
    refreshTree(root);

    if (!sourceComponent) return root;
    // The copy's component at the same place as the original one.
    const auto& list = sourceObject->components_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == sourceComponent) {
            if (root->destroying_ || i >= root->components_.size()) return nullptr;
            return root->components_[i].get();
        }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Frame passes

void World::runStarts() {
    // Repeats until nothing is queued, so a behaviour that a Start enables can get its own Start
    // in the same call.
    while (!pendingStart_.empty()) {
        std::vector<Ref<MonoBehaviour>> batch;
        batch.swap(pendingStart_);
        for (const Ref<MonoBehaviour>& ref : batch) {
            MonoBehaviour* b = ref.get();
            if (!b) continue;
            // Cleared even if Start is not called now, leaving the behaviour free to be queued
            // again.
            b->startQueued_ = false;
            if (b->started_ || !b->active_) continue;  // re-queued when enabled again
            // Set before the call: a Start that throws is logged and not tried again.
            b->started_ = true;
            call(b, [b] { b->Start(); });
        }
    }
}

template <class Message>
void World::runPass(Message message) {
    // Behaviours added during the pass wait for the next one; removed ones leave a null.
    const std::size_t count = behaviours_.size();
    // By index, as a handler that adds a behaviour may move the list's storage.
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = behaviours_[i];
        // started_ keeps frame messages from a behaviour whose Start has not been reached yet.
        if (b && b->started_ && b->active_) call(b, [b, &message] { message(b); });
    }
}

void World::fixedUpdate() {
    runPass([](MonoBehaviour* b) { b->FixedUpdate(); });
}

void World::update() {
    runPass([](MonoBehaviour* b) { b->Update(); });
}

void World::lateUpdate() {
    runPass([](MonoBehaviour* b) { b->LateUpdate(); });
}

template <class Message>
void World::sendToEnabled(Message message) {
    // Behaviours added by a handler wait for the next message; removed ones leave a null.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = behaviours_[i];
        // Unlike runPass, this does not ask for started_: an enabled behaviour hears these
        // messages even before its Start.
        if (b && b->active_) call(b, [b, &message] { message(b); });
    }
    messageNotHandled = false;
}

void World::applicationQuit() {
    sendToEnabled([](MonoBehaviour* b) { b->OnApplicationQuit(); });
}

void World::applicationFocus(bool focused) {
    sendToEnabled([focused](MonoBehaviour* b) { b->OnApplicationFocus(focused); });
}

void World::applicationPause(bool paused) {
    sendToEnabled([paused](MonoBehaviour* b) { b->OnApplicationPause(paused); });
}

void World::endOfFrame() {
    for (Delayed& d : delayed_) {
        if (d.due < 0.0 || !d.object) continue;
        // The small tolerance absorbs rounding in the summed clock: something due at 2.5 still
        // goes when the clock reads 2.4999999999.
        if (d.due <= gameTime_ + 1e-9) {
            destroyQueue_.push_back(d.object);
            // A negative due time marks the entry as handed over, for the erase below.
            d.due = -1.0;
        }
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.due < 0.0 || !d.object; });
    // Handlers may destroy more objects. Those land in the fresh queue and go in the next round of
    // this loop, still in the same frame.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (const Ref<Object>& ref : batch)
            if (Object* o = ref.get()) destroyImmediate(o);
    }
    // Compact the lists that released objects left holes in.
    if (!holes_) return;
    holes_ = false;
    std::erase_if(behaviours_, [](MonoBehaviour* b) { return b == nullptr; });
    // Erasing keeps the order but shifts places, so the stored indexes must follow: A, null, C
    // becomes A, C, and C's index drops from 2 to 1.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldIndex_ = i;
    std::erase_if(objects_, [](const auto& go) { return go == nullptr; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    std::erase_if(assets_, [](const auto& a) { return a == nullptr; });
}

void World::clear() {
    // Coroutine bodies go first, while everything their locals may refer to still exists.
    CoroutineScheduler::Clear();
    InvokeScheduler::Clear();
    SceneIndex::get().clear();
    // Everything goes without life calls: this is a fresh start, not a scene change.
    for (auto& go : objects_)
        if (go) {
            go->destroying_ = true;
            // objects_ is freed without regard to the hierarchy, so the links are cut first and
            // none leads to an object that is already gone.
            go->transform_->children_.clear();
            go->transform_->parent_ = nullptr;
        }
    // Goes before behaviours_ is emptied, so an unregisterBehaviour call during this step still
    // finds its slot; the hole it reports is dropped with holes_ below.
    objects_.clear();
    assets_.clear();
    roots_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    deferred_.clear();
    deferDepth_ = 0;
    holes_ = false;
    gameTime_ = 0.0;
    // Back to the initial scene handle. nextOrder_ keeps counting, so creation numbers are not
    // reused after a clear.
    activeScene_ = 1;
}

}  // namespace engine::detail
