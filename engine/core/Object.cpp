/*
 * Gives engine objects their identity and the entry points that create, destroy and search for
 * them. Each constructor takes an instance id and a slot in the live table, and the destructor
 * gives the slot back unless that has already happened. Destroying and instantiating are handed to
 * the world, while searches walk the world's object and asset lists here. The id counter and the
 * table have no lock, so objects must not be created or destroyed on two threads at once.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

int nextInstanceId = 1;

}  // namespace

namespace detail {

// Reuses the most recently freed slot before growing the table. The generation stays as Remove
// left it, so constructors read it after this call.
std::uint32_t ObjectTable::Add(Object* object) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].object = object;
    return slot;
}

// Raising the generation retires old references: one holding slot 3, generation 1 stays dead after
// a new object takes slot 3 at generation 2. The early return keeps a repeated call from listing
// an empty slot as free twice.
void ObjectTable::Remove(std::uint32_t slot) {
    if (slot >= slots_.size() || slots_[slot].object == nullptr) return;
    slots_[slot].object = nullptr;
    ++slots_[slot].generation;
    free_.push_back(slot);
}

}  // namespace detail

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(nextInstanceId++) {
    slot_ = detail::ObjectTable::Add(this);
    generation_ = detail::ObjectTable::Generation(slot_);
}

Object::Object(const Object& other)
    : cloneFunction_(other.cloneFunction_),
      name_(other.name_),
      instanceId_(nextInstanceId++),
      hideFlags_(other.hideFlags_) {
    slot_ = detail::ObjectTable::Add(this);
    generation_ = detail::ObjectTable::Generation(slot_);
}

Object::~Object() {
    // Without the generation test, a slot given up earlier and since reused would be taken from
    // its new owner.
    if (detail::ObjectTable::Alive(slot_, generation_)) detail::ObjectTable::Remove(slot_);
}

std::string Object::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter. If it fails, the mangled
    // name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces, keep template arguments intact.
    std::size_t cut = full.rfind("::", full.find('<'));
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::string Object::ToString() const { return name() + " (" + typeName() + ")"; }

void Object::Destroy(Object* object, float delay) { detail::World::get().destroy(object, delay); }

void Object::DestroyImmediate(Object* object) { detail::World::get().destroyImmediate(object); }

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
    if (!go) return;  // assets are not part of any scene
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
        return;
    }
    // Only the root is marked; a child that leaves the hierarchy later picks this scene up in
    // SetParent.
    go->scene_ = detail::kDontDestroyOnLoadScene;
}

Object* Object::InstantiateObject(const Object* original, const Vector3* position, const Quaternion* rotation,
                                  Transform* parent, bool worldPositionStays) {
    return detail::World::get().instantiate(original, position, rotation, parent, worldPositionStays);
}

std::vector<Object*> Object::FindAll(bool (*match)(Object*)) {
    std::vector<Object*> out;
    detail::World& world = detail::World::get();
    for (GameObject* go : world.gameObjects()) {
        // Inactive objects are skipped together with their components; the assets below have no
        // such filter.
        if (!go->activeInHierarchy() || go->isDestroyed()) continue;
        if (match(go)) out.push_back(go);
        for (const auto& c : go->components_)
            if (!c->isDestroyed() && match(c.get())) out.push_back(c.get());
    }
    for (Object* asset : world.assets())
        if (match(asset)) out.push_back(asset);
    return out;
}

}  // namespace engine
