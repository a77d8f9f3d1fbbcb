/*
 * On waking, publishes its own object as the host and, if the flag is set, climbs the parent chain
 * from itself to the first UIRoot and marks that object to survive scene loads.
 */
#include "dialogue/integration/NGUIPersistentRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIRoot.h"

namespace dialogue {

void NGUIPersistentRoot::Describe(engine::reflection::ClassBuilder<NGUIPersistentRoot, engine::MonoBehaviour>& c) {
    c.field("dontDestroyRootOnLoad", &NGUIPersistentRoot::dontDestroyRootOnLoad);
}

void NGUIPersistentRoot::Awake() {
    // Set before the flag is tested, so host() answers even for an instance that keeps no root
    // alive.
    host_ = engine::Ref<engine::GameObject>(gameObject());
    if (!dontDestroyRootOnLoad) return;
    for (engine::Transform* t = transform(); t; t = t->parent()) {
        if (t->GetComponent<engine::UIRoot>()) {
            engine::Object::DontDestroyOnLoad(t->gameObject());
            return;
        }
    }
}

}  // namespace dialogue
