/*
 * Creates, switches, destroys and looks up objects for the kit, and fits colliders to widgets.
 * Both ways of adding a child share one placement step, and switching on goes through one
 * recursive helper whether it starts at an object or at its children. Collider sizes come from the
 * bounds arithmetic in NGUIMath. Most entry points accept null and then do nothing or return an
 * empty result.
 */
#include "engine/widgetkit/NGUITools.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/widgetkit/NGUIMath.h"
#include "engine/widgetkit/UICamera.h"

namespace engine {

namespace {

// Overwrites the local placement, so a prefab's own root position, rotation and scale are lost
// under a parent. Without a parent the object keeps them, and its layer too.
void PlaceUnder(GameObject* go, GameObject* parent) {
    if (parent == nullptr) return;
    Transform* t = go->transform();
    t->SetParent(parent->transform(), false);
    t->setLocalPosition(Vector3::zero);
    t->setLocalRotation(Quaternion::identity);
    t->setLocalScale(Vector3::one);
    go->setLayer(parent->layer());
}

// One child already active by its own flag stops the descent, which preserves a deliberate mix of
// shown and hidden children. With children A and B both off, both are activated and treated the
// same way; with only A on, B stays off.
void Activate(Transform* t) {
    t->gameObject()->SetActive(true);
    for (Transform* child : t->children())
        if (child->gameObject()->activeSelf()) return;
    // Copy: activating may run code that changes the hierarchy.
    const std::vector<Transform*> children = t->children();
    for (Transform* child : children) Activate(child);
}

}  // namespace

GameObject* NGUITools::AddChild(GameObject* parent) {
    GameObject* go = GameObject::Create("GameObject");
    PlaceUnder(go, parent);
    return go;
}

GameObject* NGUITools::AddChild(GameObject* parent, const GameObject* prefab) {
    if (prefab == nullptr) return AddChild(parent);
    GameObject* go = Object::Instantiate(prefab);
    go->setName(prefab->name());
    PlaceUnder(go, parent);
    return go;
}

void NGUITools::SetActive(GameObject* go, bool state) {
    if (go == nullptr) return;
    if (state)
        Activate(go->transform());
    else
        go->SetActive(false);
}

bool NGUITools::GetActive(const GameObject* go) { return go != nullptr && go->activeInHierarchy(); }

bool NGUITools::GetActive(const Behaviour* behaviour) {
    return behaviour != nullptr && behaviour->enabled() && behaviour->gameObject()->activeInHierarchy();
}

// The object's own flag is left alone. Children being switched on go through Activate, so their
// fully inactive subtrees come up as well.
void NGUITools::SetActiveChildren(GameObject* go, bool state) {
    if (go == nullptr) return;
    const std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) {
        if (state)
            Activate(child);
        else
            child->gameObject()->SetActive(false);
    }
}

void NGUITools::Destroy(Object* object) {
    if (object == nullptr) return;
    // A transform stands for its object here, so the whole object is destroyed. Other components
    // are passed on as they are, without detaching anything.
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();
    if (auto* go = dynamic_cast<GameObject*>(object)) go->transform()->SetParent(nullptr);
    Object::Destroy(object);
}

void NGUITools::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();
    Object::DestroyImmediate(object);
}

Camera* NGUITools::FindCameraForLayer(int layer) {
    // One bit per layer, so layer 5 tests mask 32; the layer must lie within 0 to 31.
    const int mask = 1 << layer;
    for (UICamera* ui : UICamera::list()) {
        Camera* cam = ui->cachedCamera();
        if (cam != nullptr && (cam->cullingMask() & mask) != 0) return cam;
    }
    Camera* main = Camera::main();
    if (main != nullptr && (main->cullingMask() & mask) != 0) return main;
    for (Camera* cam : Camera::allCameras())
        if (cam != nullptr && (cam->cullingMask() & mask) != 0) return cam;
    return nullptr;
}

bool NGUITools::IsChild(const Transform* parent, const Transform* child) {
    if (parent == nullptr || child == nullptr) return false;
    for (const Transform* t = child; t != nullptr; t = t->parent())
        if (t == parent) return true;
    return false;
}

std::string NGUITools::GetHierarchy(const GameObject* go) {
    if (go == nullptr) return {};
    std::string path = go->name();
    // Walks upwards and prepends each name, giving for example Root\Panel\Button.
    for (const Transform* t = go->transform()->parent(); t != nullptr; t = t->parent())
        path = t->gameObject()->name() + "\\" + path;
    return path;
}

BoxCollider* NGUITools::AddWidgetCollider(GameObject* go) {
    if (go == nullptr) return nullptr;
    BoxCollider* box = go->GetComponent<BoxCollider>();
    if (box == nullptr) box = go->AddComponent<BoxCollider>();
    UpdateWidgetCollider(go);
    return box;
}

// Measures in the object's own space, as the collider's centre and size need, and flattens the
// depth to 0. Inactive objects are passed over, so an inactive object, or one without widgets,
// gets a zero centre and size.
void NGUITools::UpdateWidgetCollider(GameObject* go) {
    if (go == nullptr) return;
    BoxCollider* box = go->GetComponent<BoxCollider>();
    if (box == nullptr) return;
    const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(go->transform(), go->transform());
    box->setCenter(b.center);
    box->setSize(Vector3(b.size().x, b.size().y, 0.0f));
}

}  // namespace engine
