/*
 * Small independent behaviours for scene objects: wandering, bobbing, scaling, reactions to the
 * player's collider, colour following and a mesh-based factor. They share little beyond the player
 * tag check, and each works on its own object or on the references it is given.
 */
#include "ai/navigation/SmallComponents.h"

#include <cmath>

#include "ai/creature/CreatureNames.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/UIColorPicker.h"

namespace ai {

using engine::Vector3;

namespace {
bool IsPlayer(const engine::Collider* other) {
    return other && other->gameObject()->CompareTag(creature_names::kPlayerTag);
}
}  // namespace

TaggedTargetWanderer::TaggedTargetWanderer() : TargetTag(creature_names::kPlayerTag) {}

void TaggedTargetWanderer::Describe(
    engine::reflection::ClassBuilder<TaggedTargetWanderer, engine::MonoBehaviour>& c) {
    using C = TaggedTargetWanderer;
    c.field("TargetTag", &C::TargetTag);
    c.field("Speed", &C::Speed);
    c.field("WanderRange", &C::WanderRange);
}

void TaggedTargetWanderer::PickRandomDestination() {
    const int x = engine::Random::Range(-WanderRange, WanderRange);
    const int z = engine::Random::Range(-WanderRange, WanderRange);
    Destination = transform()->position() + Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
}

void TaggedTargetWanderer::Start() {
    // The random point is only a fallback, replaced at once when a target is set or found by tag.
    PickRandomDestination();
    if (!Target.get())
        if (engine::GameObject* found = engine::GameObject::FindGameObjectWithTag(TargetTag)) Target = found->transform();
    if (const engine::Transform* target = Target.get()) Destination = target->position();
}

void TaggedTargetWanderer::Update() {
    // The timer counts frames, not seconds, so the time between choices depends on the frame rate.
    // Even with a target, somewhat more than half of the choices wander.
    if (--RetargetTimer < 1) {
        const engine::Transform* target = Target.get();
        if (!target || engine::Random::Range(0, 10) < 6)
            PickRandomDestination();
        else
            Destination = target->position();
        RetargetTimer = engine::Random::Range(50, 300);
    }
    engine::Transform* self = transform();
    // Levelling the destination keeps the turn about the vertical axis and the movement flat.
    Destination.y = self->position().y;
    const Vector3 toward = Destination - self->position();
    // A zero vector has no direction to look in, so the turn is skipped on arrival.
    if (toward.sqrMagnitude() > 0.0f)
        self->setRotation(engine::Quaternion::Slerp(self->rotation(), engine::Quaternion::LookRotation(toward),
                                                    engine::Time::deltaTime() * 20.0f));
    // Within 20 units it stops advancing but still turns. Movement follows the current facing, so
    // a change of destination is walked as a curve.
    if (toward.magnitude() > 20.0f)
        self->setPosition(self->position() + self->forward() * static_cast<float>(Speed) * engine::Time::deltaTime());
}

void LocalBobber::Describe(engine::reflection::ClassBuilder<LocalBobber, engine::MonoBehaviour>& c) {
    c.field("TimeScale", &LocalBobber::TimeScale);
    c.field("Amplitude", &LocalBobber::Amplitude);
}

void LocalBobber::Start() { Target = transform(); }

void LocalBobber::Update() {
    Elapsed += engine::Time::deltaTime();
    // The cosine starts at its peak, so the motion begins near Amplitude, and a full swing takes
    // 2π times TimeScale. The local x and y are held at zero.
    if (engine::Transform* target = Target.get())
        target->setLocalPosition(Vector3(0.0f, 0.0f, std::cos(Elapsed / TimeScale) * Amplitude));
}

void ScaleToParentCollider::Start() {
    // The search starts at the parent, so a collider on this object is ignored, and the nearest
    // ancestor that has one wins.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent()) {
        if (const engine::Collider* collider = t->GetComponent<engine::Collider>()) {
            transform()->setLocalScale(collider->bounds().size());
            return;
        }
    }
}

void TagTriggerActivator::Fire(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    for (const engine::Ref<engine::GameObject>& target : Targets)
        if (engine::GameObject* go = target.get()) go->SetActive(ActivateTo);
    if (DestroySelf) engine::Object::Destroy(gameObject());
}

void TagTriggerReparenter::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    if (engine::GameObject* child = Child.get()) {
        engine::GameObject* parent = NewParent.get();
        // With no new parent the child is detached to the scene root.
        child->transform()->SetParent(parent ? parent->transform() : nullptr);
    }
    if (DestroySelf) engine::Object::Destroy(gameObject());
}

void ActiveStateSetter::Describe(engine::reflection::ClassBuilder<ActiveStateSetter, engine::MonoBehaviour>& c) {
    c.field("Active", &ActiveStateSetter::Active);
    c.method("Apply", &ActiveStateSetter::Apply);
}

void ActiveStateSetter::Apply() { gameObject()->SetActive(Active); }

void WidgetColorFollower::Update() {
    if (!Widget.get()) Widget = GetComponent<engine::UIWidget>();
    engine::UIWidget* widget = Widget.get();
    const engine::UIColorPicker* picker = engine::UIColorPicker::current();
    // The colour is written only when it differs, which spares the widget needless updates.
    if (widget && picker && widget->color() != picker->value()) widget->setColor(picker->value());
}

void MeshComplexityFactor::Start() {
    ComplexityOwner* owner = GetComponent<ComplexityOwner>();
    if (!owner) return;
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    const engine::Mesh* mesh = nullptr;
    // A skinned mesh on the parent takes precedence over a mesh filter.
    if (const auto* skinned = parent->GetComponent<engine::SkinnedMeshRenderer>()) mesh = skinned->sharedMesh();
    if (!mesh)
        if (const auto* filter = parent->GetComponent<engine::MeshFilter>()) mesh = filter->sharedMesh();
    if (!mesh) return;
    // The triangle list can't be read from an unreadable mesh, so the factor is set to zero
    // without counting.
    if (!mesh->isReadable()) {
        owner->Factor = 0.0f;
        return;
    }
    const auto n = static_cast<float>(mesh->triangles().size());
    // A list of 1000 entries or more leaves Factor as it was. Below that, 400 gives 0, 600 gives
    // 0.1 and 900 gives 0.4.
    if (n >= 1000.0f) return;
    owner->Factor = n > 500.0f ? n / 1000.0f - 0.5f : 0.0f;
}

}  // namespace ai
