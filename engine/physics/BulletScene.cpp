/*
 * Builds a Bullet world and decides which compound children may collide. Whole objects are
 * filtered first by the pair filter given to the constructor; children of compounds then go
 * through ChildShapesMayTouch, which reads their proxies and asks the 3D or 2D world.
 */
#include "engine/physics/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <cstdint>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine::detail {

// The order matters: the dispatcher takes the configuration's raw pointer, and the dynamics world
// takes those of all four parts before it.
BulletScene::BulletScene(std::unique_ptr<btOverlapFilterCallback> pairFilter) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter = std::move(pairFilter);
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    // These are Bullet globals, so a second scene just stores the same function again.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

void BulletScene::refreshProxies(Wake wake) {
    btCollisionObjectArray& objects = dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        dynamics->refreshBroadphaseProxy(objects[i]);
        // The forced activate(true) also wakes objects that Bullet would otherwise leave in their
        // present state.
        if (wake == Wake::All || !objects[i]->isStaticOrKinematicObject()) objects[i]->activate(true);
    }
}

// Compound children are filtered one by one, since the children of one body may be on
// different layers or ignore different colliders.
bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const void* p0 = shape0 ? shape0->getUserPointer() : nullptr;
    const void* p1 = shape1 ? shape1->getUserPointer() : nullptr;
    // A shape without a proxy touches nothing, which keeps out makeBody's placeholder sphere, as
    // it is given no user pointer there.
    if (!p0 || !p1) return false;
    // Only the first byte is read before the type is known, so both proxy types must keep their
    // tag there.
    const std::uint8_t d0 = *static_cast<const std::uint8_t*>(p0), d1 = *static_cast<const std::uint8_t*>(p1);
    if (d0 != d1) return false;
    if (d0 == 2) {
        const auto* a = static_cast<const Proxy2D*>(p0);
        const auto* b = static_cast<const Proxy2D*>(p1);
        // Tested before the colliders and the world, so a query shape passes without either.
        if (a->role == Proxy2D::Role::Query || b->role == Proxy2D::Role::Query) return true;
        // Uses instance() and not get(), so filtering never creates a world.
        PhysicsWorld2D* world = PhysicsWorld2D::instance();
        return world && a->collider && b->collider && world->mayTouch(a->collider, b->collider);
    }
    const auto* a = static_cast<const ProxyInfo*>(p0);
    const auto* b = static_cast<const ProxyInfo*>(p1);
    if (a->role == ProxyInfo::Role::Query || b->role == ProxyInfo::Role::Query) return true;
    PhysicsWorld* world = PhysicsWorld::instance();
    return world && a->collider && b->collider && world->collidersMayTouch(a->collider, b->collider);
}

}  // namespace engine::detail
