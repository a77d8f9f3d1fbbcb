/*
 * Builds a scene node around a list of owned components and keeps the scene's name and tag lookups
 * in step with it. Both AddComponent overloads first add what the class requires, then hand the
 * component to attach, which stores it and has World refresh it unless the object is still being
 * constructed. Component searches walk the Transform hierarchy and push matches into the caller's
 * vector, while the static searches read buckets of SceneIndex. That is why the name and tag
 * setters report the old value to SceneIndex after each change.
 */
#include "engine/core/GameObject.h"

#include "engine/core/SceneIndex.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

namespace detail {
// Keeps World out of the header: the Create template calls this, then adds its components to the
// object it gets back.
GameObject* CreateGameObject(std::string name) { return World::get().create(std::move(name)); }
}  // namespace detail

void GameObject::Describe(reflection::ClassBuilder<GameObject, Object>& c) {
    c.property("transform", &GameObject::transform);
    c.property("tag", &GameObject::tag, &GameObject::setTag);
    c.property("layer", &GameObject::layer, &GameObject::setLayer);
    c.property("isStatic", &GameObject::isStatic, &GameObject::setIsStatic);
    // Described without a setter, so a change by name goes through SetActive, which also refreshes
    // the tree.
    c.property("activeSelf", &GameObject::activeSelf);
    c.property("activeInHierarchy", &GameObject::activeInHierarchy);
    c.method("SetActive", &GameObject::SetActive).parameterNames({"value"});
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    // Moving the unique_ptr below hands over the same object, so this raw pointer stays valid;
    // components_ owns the Transform, at index 0.
    transform_ = transform.get();
    // Linked by hand instead of through attach, which would call World from inside this
    // constructor, since constructing_ starts out false.
    transform_->gameObject_ = this;
    transform_->awoken_ = true;  // nothing to wake; keeps the life passes short
    components_.push_back(std::move(transform));
}

// The vector's own destructor promises no order, hence the explicit loop. With Transform, A and B
// added, B goes first, then A, and transform_ stays usable until the end.
GameObject::~GameObject() {
    // Components go in reverse order of addition, the Transform last.
    while (!components_.empty()) components_.pop_back();
}

std::string GameObject::ToString() const { return name() + " (GameObject)"; }

void GameObject::setTag(std::string tag) {
    // The new tag must be in place before the call below, which passes only the object and the old
    // tag.
    std::string before = std::exchange(tag_, std::move(tag));
    detail::SceneIndex::get().retagged(this, before);
}

void GameObject::setName(std::string name) {
    // A copy, because the next line overwrites the name and SceneIndex still needs the old one.
    std::string before = this->name();
    Object::setName(std::move(name));
    detail::SceneIndex::get().renamed(this, before);
}

void GameObject::setLayer(int layer) {
    // A layer out of range, such as 32 or -1, is logged and leaves both the layer and the change
    // counter as they were.
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    // Compared before the assignment, so setting layer 5 on an object already in layer 5 does not
    // count as a change. The counter is shared by all objects.
    if (layer_ != layer) ++layerChangeCount_;
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // During construction only the flag is recorded; activeInHierarchy_ is not updated here.
    if (!constructing_) detail::World::get().refreshTree(this);
}

// Reads scene_ from the root, so a child's own scene_ has no effect on the answer.
int GameObject::sceneHandle() const noexcept { return transform_->root()->gameObject()->scene_; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // Requirements go in first, so they are already attached when this component's Awake runs.
    addRequiredComponents(reflection::ClassOf(*component));
    // Taken before the move empties the pointer. Awake may destroy the component inside attach;
    // the Ref then answers null, where a raw pointer would dangle.
    Ref<Component> added(component.get());
    // Only the base type is known here, so no clone function is supplied and the component keeps
    // whatever it already has.
    attach(std::move(component), nullptr);
    return added.get();
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const std::string name(typeName);
    const reflection::ClassInfo* type = reflection::FindClass(typeName);
    if (!type) {
        Debug::LogError("AddComponent: there is no component class named '" + name + "'.", this);
        return nullptr;
    }
    if (!type->isA(reflection::ClassOf<Component>())) {
        Debug::LogError("AddComponent: " + name + " is not a component class.", this);
        return nullptr;
    }
    // transform_ can point to one Transform only, so this class is refused although it passes the
    // component test.
    if (type->isA(reflection::ClassOf<Transform>())) {
        Debug::LogError("AddComponent: every GameObject has its Transform already.", this);
        return nullptr;
    }
    if (!type->canCreate()) {
        Debug::LogError("AddComponent: " + name +
                            " cannot be created by name (it is abstract or has no public "
                            "default constructor).",
                        this);
        return nullptr;
    }
    // Comes after all the checks, so a refused name adds no required components either.
    addRequiredComponents(*type);
    // The created object is released, cast and owned again as a Component; the cast relies on the
    // isA check above.
    auto component = std::unique_ptr<Component>(dynamic_cast<Component*>(type->create().release()));
    Ref<Component> added(component.get());
    attach(std::move(component), type->copyFunction());
    return added.get();
}

// Walks from the class up through its bases and attaches each missing requirement, after that
// requirement's own. If A requires B and B requires C, adding A attaches C, then B, and the caller
// attaches A last.
void GameObject::addRequiredComponents(const reflection::ClassInfo& type) {
    for (const reflection::ClassInfo* c = &type; c; c = c->base())
        for (const reflection::ClassInfo* required : c->requiredComponents()) {
            // Looked up afresh for each requirement, because an earlier round may have added it,
            // directly or through the recursion.
            bool present = false;
            for (const auto& existing : components_) present = present || required->isInstance(existing.get());
            if (present) continue;
            // A requirement that can't be created is logged and passed over; the remaining ones
            // and the requesting component are still added.
            if (!required->canCreate()) {
                Debug::LogError("AddComponent: " + type.name() + " requires " + required->name() +
                                    ", which cannot be created.",
                                this);
                continue;
            }
            addRequiredComponents(*required);
            auto made = std::unique_ptr<Component>(dynamic_cast<Component*>(required->create().release()));
            if (made) attach(std::move(made), required->copyFunction());
        }
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const reflection::ClassInfo* type = reflection::FindClass(typeName);
    if (!type) return nullptr;
    // Tried in the order of addition, so the Transform is tested first.
    for (const auto& c : components_)
        if (type->isInstance(c.get())) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view methodName, SendMessageOptions options) {
    detail::DeliverMessage(this, detail::MessageReach::Self, methodName, nullptr, options);
}
// The value goes by address, which keeps a message with an argument apart from the overload above,
// where null means none.
void GameObject::SendMessage(std::string_view methodName, const reflection::Value& value, SendMessageOptions options) {
    detail::DeliverMessage(this, detail::MessageReach::Self, methodName, &value, options);
}
void GameObject::SendMessageUpwards(std::string_view methodName, SendMessageOptions options) {
    detail::DeliverMessage(this, detail::MessageReach::Upwards, methodName, nullptr, options);
}
void GameObject::SendMessageUpwards(std::string_view methodName, const reflection::Value& value,
                                    SendMessageOptions options) {
    detail::DeliverMessage(this, detail::MessageReach::Upwards, methodName, &value, options);
}
void GameObject::BroadcastMessage(std::string_view methodName, SendMessageOptions options) {
    detail::DeliverMessage(this, detail::MessageReach::Broadcast, methodName, nullptr, options);
}
void GameObject::BroadcastMessage(std::string_view methodName, const reflection::Value& value,
                                  SendMessageOptions options) {
    detail::DeliverMessage(this, detail::MessageReach::Broadcast, methodName, &value, options);
}

Component* GameObject::attach(std::unique_ptr<Component> component, CloneFunction clone) {
    Component* c = component.get();
    c->gameObject_ = this;
    // A clone function the component already has takes precedence over the one passed in.
    if (clone && !c->cloneFunction_) c->cloneFunction_ = clone;
    components_.push_back(std::move(component));
    // The owner link and the entry in components_ must exist by now, as this call can run Awake.
    // Callers that return the component hold a Ref instead of using the result.
    if (!constructing_) detail::World::get().refreshComponent(c);
    return c;
}

void GameObject::collectInChildren(Match match, bool includeInactive, bool firstOnly,
                                   std::vector<Component*>& out) const {
    // Leaves out the whole subtree, not just this object.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (match(c.get())) {
            out.push_back(c.get());
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children_) {
        child->gameObject()->collectInChildren(match, includeInactive, firstOnly, out);
        // Tests the shared vector itself, so a firstOnly caller has to pass it in empty.
        if (firstOnly && !out.empty()) return;
    }
}

void GameObject::collectInParent(Match match, bool includeInactive, bool firstOnly,
                                 std::vector<Component*>& out) const {
    for (const Transform* t = transform_; t; t = t->parent_) {
        const GameObject* go = t->gameObject();
        // Skips only this object and still climbs on, so an active parent above an inactive child
        // is searched.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (const auto& c : go->components_) {
            if (match(c.get())) {
                out.push_back(c.get());
                if (firstOnly) return;
            }
        }
    }
}

namespace {

// Splits at slashes and drops empty parts: "/A//B/" gives "A" and "B". The parts are views into
// path, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        // With no slash left, start becomes size() + 1 below, which ends the loop.
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Whether the chain of names ending at `t` matches `parts`; `fromRoot` demands that it starts at a root.
bool MatchesPath(const Transform* t, const std::vector<std::string_view>& parts, bool fromRoot) {
    // Compares from the last name upwards. The test comes before the decrement, so two parts give
    // i = 1, then 0, without wrapping below zero.
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (!t || t->gameObject()->name() != parts[i]) return false;
        t = t->parent();
    }
    // t is now the parent of the object that matched the first part. For X/A/B, "A/B" matches, but
    // "/A/B" does not, since t is X instead of null.
    return !fromRoot || t == nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    const detail::SceneIndex& index = detail::SceneIndex::get();
    // Past this branch the name holds at least one slash, so front() below has a character to
    // read.
    if (name.find('/') == std::string_view::npos) {
        const detail::SceneIndex::Bucket* bucket = index.named(name);
        // Relies on the index answering null, never an empty bucket.
        return bucket ? bucket->begin()->second : nullptr;
    }
    // A path: the objects named as its last part, in creation order, whose parents match.
    const bool fromRoot = name.front() == '/';
    const std::vector<std::string_view> parts = SplitPath(name);
    // A path of slashes alone has no parts, and back() below needs one.
    if (parts.empty()) return nullptr;
    const detail::SceneIndex::Bucket* bucket = index.named(parts.back());
    if (!bucket) return nullptr;
    for (const auto& [order, go] : *bucket)
        if (MatchesPath(go->transform_, parts, fromRoot)) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    const detail::SceneIndex::Bucket* bucket = detail::SceneIndex::get().tagged(tag);
    return bucket ? bucket->begin()->second : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    const detail::SceneIndex::Bucket* bucket = detail::SceneIndex::get().tagged(tag);
    if (!bucket) return out;
    out.reserve(bucket->size());
    // Copied out of the bucket, so the caller can retag objects while going through the result.
    for (const auto& [order, go] : *bucket) out.push_back(go);
    return out;
}

}  // namespace engine
