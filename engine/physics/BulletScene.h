#pragma once
// Internal to the stand-in: what the 3D and the 2D physics worlds share. Each world is one Bullet
// scene of its own (BulletScene) with its own pair rules (CollisionRules), and one instance made
// on first use (WorldSingleton). The user pointers of Bullet's objects and shapes point at a
// proxy whose first byte tells the two worlds apart, since Bullet's compound filter is global.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/runtime/FrameHooks.h"

namespace engine::detail {

// The proxy an object's or shape's user pointer holds, read as the world's proxy type.
template <class Proxy>
Proxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

template <class Proxy>
Proxy* ProxyOf(const btCollisionShape* shape) {
    return shape ? static_cast<Proxy*>(shape->getUserPointer()) : nullptr;
}

// The compound part and mesh triangle a ray or sweep result names (-1 where none).
struct ShapePart {
    int part = -1;
    int index = -1;
};

inline ShapePart PartOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? ShapePart{info->m_shapePart, info->m_triangleIndex} : ShapePart{};
}

// A result's normal in world space; Bullet gives it in the world's frame or in the object's.
inline btVector3 WorldNormal(const btVector3& normal, bool normalInWorldSpace, const btCollisionObject* object) {
    return normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Bullet's filter of compound children, for both worlds: each world's rules, one child at a time.
bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1);

// Hands every new broadphase pair to the world's pairAllowed, with the two objects' proxies.
template <class WorldType, class Proxy>
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const WorldType* world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return world_->pairAllowed(ProxyOf<Proxy>(static_cast<btCollisionObject*>(proxy0->m_clientObject)),
                                   ProxyOf<Proxy>(static_cast<btCollisionObject*>(proxy1->m_clientObject)));
    }

private:
    const WorldType* world_;
};

// The Bullet objects of one world, made together and released in reverse order. Making one also
// installs the shared compound filter.
struct BulletScene {
    explicit BulletScene(std::unique_ptr<btOverlapFilterCallback> pairFilter);
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Which objects wake when the pair rules change: the dynamic ones, or every object.
    enum class Wake { Dynamic, All };
    // Pairs allowed again are found anew only when their proxies are, and sleeping bodies wake.
    void refreshProxies(Wake wake);

    // Moves an object of its own and its broadphase box.
    void place(btCollisionObject& object, const btTransform& pose) {
        object.setWorldTransform(pose);
        dynamics->updateSingleAabb(&object);
    }

    // Takes a collider out of its body's compound, or its own object out of the scene.
    template <class C, class State>
    void detach(C* collider, State& s) {
        if (auto* body = s.body) {
            std::erase(body->parts, collider);
            if (s.shape && body->compound) body->compound->removeChildShape(s.shape.get());
            body->compoundDirty = true;
            s.body = nullptr;
        }
        if (s.object) {
            dynamics->removeCollisionObject(s.object.get());
            s.object.reset();
        }
    }

    // A body's Bullet objects before its colliders join: a compound holding only a small
    // placeholder sphere, and the body on it, outside the scene until its compound is built.
    template <class BodyState>
    static void makeBody(BodyState& b, float mass) {
        b.placeholder = std::make_unique<btSphereShape>(0.01f);
        b.compound = std::make_unique<btCompoundShape>();
        b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), btVector3(1, 1, 1));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.proxy);
    }

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
};

// The one world of its kind, made on first use. Making it joins the loop's fixed step at
// StepOrder and the reset, which deletes it.
template <class Self, int StepOrder>
class WorldSingleton {
public:
    static Self& get() {
        if (!instance_) {
            instance_ = new Self();
            FrameHooks::Add(FramePhase::FixedStep, &StepHook, StepOrder);
            FrameHooks::AddReset(&Reset);
        }
        return *instance_;
    }
    // The world when one exists.
    static Self* instance() noexcept { return instance_; }
    static void Reset() {
        Self* world = instance_;
        instance_ = nullptr;
        delete world;
    }

private:
    static void StepHook() {
        if (instance_) instance_->step();
    }

    static inline Self* instance_ = nullptr;
};

}  // namespace engine::detail
