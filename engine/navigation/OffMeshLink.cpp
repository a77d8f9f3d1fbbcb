/*
 * Each setter stores its value and marks the world's links as changed, without comparing it with
 * the old one. Marking only sets a flag, so no mesh is rebuilt inside a setter.
 */
#include "engine/navigation/OffMeshLink.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

using detail::NavigationWorld;

namespace {

void Changed() {
    if (NavigationWorld* world = NavigationWorld::instance()) world->linkChanged();
}

}  // namespace

// The world keeps raw pointers to links, so a link must be taken out before its memory goes, or
// the world would hold a dangling pointer.
OffMeshLink::~OffMeshLink() {
    if (NavigationWorld* world = NavigationWorld::instance()) world->remove(this);
}

void OffMeshLink::onEnabled() { NavigationWorld::get().add(this); }

void OffMeshLink::onDisabled() {
    if (NavigationWorld* world = NavigationWorld::instance()) world->remove(this);
}

void OffMeshLink::setStartTransform(Transform* value) {
    startTransform_ = value;
    Changed();
}

void OffMeshLink::setEndTransform(Transform* value) {
    endTransform_ = value;
    Changed();
}

void OffMeshLink::setBiDirectional(bool value) {
    biDirectional_ = value;
    Changed();
}

void OffMeshLink::setActivated(bool value) {
    activated_ = value;
    Changed();
}

void OffMeshLink::setCostOverride(float value) {
    costOverride_ = value;
    Changed();
}

void OffMeshLink::setArea(int value) {
    area_ = value;
    Changed();
}

void OffMeshLink::UpdatePositions() { Changed(); }

}  // namespace engine
