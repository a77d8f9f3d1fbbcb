/*
 * Builds the meshes that draw lightning bolts and recycles the objects that hold them. AddBolt
 * gives a bolt a slot and a first mesh object, AddGroup appends quads to the newest object and
 * moves on to another when it is full, and RemoveBolt returns the objects to the pool. One
 * pending_ reference serves the whole renderer, so ScheduleMesh must run for a filled object
 * before another is created. Scheduling hands the object to the script, which shows it later;
 * ApplyMesh is the step that uploads the collected vertex data.
 */
#include "effects/lightning/LightningMeshRenderer.h"

#include "effects/controller/OwnedAssets.h"
#include "effects/lightning/LightningBolt.h"
#include "effects/lightning/LightningBoltScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {
constexpr const char* kMeshObjectName = "LightningBoltMeshRenderer";
// u runs from the segment's start to its end and v from the positive to the negative side, in the
// vertex order of appendQuad.
constexpr Vector2 kQuadUV[4] = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
}  // namespace

// The renderer starts disabled, so nothing is drawn before ApplyMesh. The other methods do nothing
// while mesh_ and renderer_ are empty, so Awake must have run before CreateMeshObject sets the
// material.
void LightningMeshObject::Awake() {
    engine::GameObject* go = gameObject();
    auto* filter = go->GetComponent<engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
    engine::Mesh* mesh = engine::Mesh::Create(kMeshObjectName);
    OwnedAssets::Tie(*this, mesh);
    mesh->setSubMeshCount(1);
    filter->setSharedMesh(mesh);
    renderer->setShadowCastingMode(engine::ShadowCastingMode::Off);
    renderer->setReceiveShadows(false);
    renderer->setLightProbeUsage(engine::LightProbeUsage::Off);
    renderer->setReflectionProbeUsage(engine::ReflectionProbeUsage::Off);
    renderer->setEnabled(false);
    mesh_ = engine::Ref<engine::Mesh>(mesh);
    renderer_ = engine::Ref<engine::MeshRenderer>(renderer);
}

// Adds one segment as four vertices: start and end on the positive side, then both on the negative
// side. Each pair shares a position, so the width exists just as the signed half width in tangent
// w. All vertex lists grow by four together, which CanAdd and AddLine rely on. The second quad has
// a = 4 and the indices 4, 5, 6, 6, 5, 7.
void LightningMeshObject::appendQuad(Vector3 start, Vector3 end, Vector4 tangentStart, Vector4 tangentStartNeg,
                                     Vector4 tangentEnd, float halfWidth, Vector4 times, Vector2 glow) {
    const int a = static_cast<int>(positions.size());
    for (int i : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) indices.push_back(i);
    const Vector3 dir = end - start;
    const Vector4 tangentEndNeg(tangentEnd.x, tangentEnd.y, tangentEnd.z, -halfWidth);
    const Vector3 at[4] = {start, end, start, end};
    const Vector4 tangent[4] = {tangentStart, tangentEnd, tangentStartNeg, tangentEndNeg};
    const engine::Color time(times.x, times.y, times.z, times.w);
    for (int v = 0; v < 4; ++v) {
        positions.push_back(at[v]);
        texCoords.push_back(kQuadUV[v]);
        tangents.push_back(tangent[v]);
        colors.push_back(time);
        texCoords2.push_back(glow);
        normals.push_back(dir);
    }
}

// Starts a new chain with its own direction at both ends, so a group does not join onto the quad
// that happens to precede it.
void LightningMeshObject::AddFirstLine(Vector3 start, Vector3 end, float halfWidth, Vector4 times, Vector2 glow) {
    const Vector3 dir = end - start;
    const Vector4 plus(dir.x, dir.y, dir.z, halfWidth);
    appendQuad(start, end, plus, Vector4(dir.x, dir.y, dir.z, -halfWidth), plus, halfWidth, times, glow);
}

void LightningMeshObject::AddLine(Vector3 start, Vector3 end, float halfWidth, Vector4 times, Vector2 glow) {
    // The joint shares the previous quad's far edge.
    const std::size_t n = tangents.size();
    // In the last quad, n - 3 is the end vertex on the positive side and n - 1 the one on the
    // negative side. Reusing their direction and width leaves no gap: after a half width of 0.1, a
    // 0.09 quad still starts at 0.1.
    const Vector4 previousPlus = n >= 4 ? tangents[n - 3] : Vector4(0, 0, 0, halfWidth);
    const Vector4 previousMinus = n >= 4 ? tangents[n - 1] : Vector4(0, 0, 0, -halfWidth);
    const Vector3 dir = end - start;
    appendQuad(start, end, previousPlus, previousMinus, Vector4(dir.x, dir.y, dir.z, halfWidth), halfWidth, times,
               glow);
}

bool LightningMeshObject::CanAdd(int segmentCount) const noexcept {
    return segmentCount * 4 + static_cast<int>(positions.size()) < kMaximumVertices;
}

void LightningMeshObject::ApplyMesh() {
    engine::Mesh* mesh = mesh_.get();
    engine::MeshRenderer* renderer = renderer_.get();
    if (!mesh || !renderer) return;
    renderer->setEnabled(true);
    mesh->SetVertices(positions);
    mesh->SetTangents(tangents);
    mesh->SetColors(colors);
    mesh->SetUVs(0, texCoords);
    mesh->SetUVs(1, texCoords2);
    mesh->SetNormals(normals);
    mesh->SetTriangles(indices, 0);
}

void LightningMeshObject::Reset() {
    if (engine::MeshRenderer* renderer = renderer_.get()) renderer->setEnabled(false);
    // Emptying the triangles as well keeps old indices from pointing past a shorter vertex list
    // when the object is reused.
    if (engine::Mesh* mesh = mesh_.get()) mesh->SetTriangles(std::vector<int>(), 0);
    indices.clear();
    texCoords.clear();
    positions.clear();
    tangents.clear();
    colors.clear();
    texCoords2.clear();
    normals.clear();
}

engine::Material* LightningMeshObject::Material() const {
    engine::MeshRenderer* renderer = renderer_.get();
    return renderer ? renderer->sharedMaterial() : nullptr;
}

void LightningMeshObject::SetMaterial(engine::Material* material) {
    if (engine::MeshRenderer* renderer = renderer_.get()) renderer->setSharedMaterial(material);
}

// Objects still held by a bolt's slot are not destroyed here; RemoveBolt has to return them to the
// pool first.
LightningMeshRenderer::~LightningMeshRenderer() {
    // Pooled mesh objects are this renderer's alone.
    for (const auto& ref : pool_)
        if (LightningMeshObject* o = ref.get()) engine::Object::Destroy(o->gameObject());
}

LightningMeshRenderer::Slot* LightningMeshRenderer::slotOf(const LightningBolt& bolt) {
    for (Slot& s : bolts_)
        if (s.bolt == &bolt) return &s;
    return nullptr;
}

const LightningMeshRenderer::Slot* LightningMeshRenderer::slotOf(const LightningBolt& bolt) const {
    for (const Slot& s : bolts_)
        if (s.bolt == &bolt) return &s;
    return nullptr;
}

// Slots outlive their bolts, so a non-empty bolts_ proves nothing; a null bolt marks a free slot.
bool LightningMeshRenderer::HasBolts() const noexcept {
    for (const Slot& s : bolts_)
        if (s.bolt) return true;
    return false;
}

const std::vector<engine::Ref<LightningMeshObject>>* LightningMeshRenderer::MeshObjectsOf(
    const LightningBolt& bolt) const {
    const Slot* s = slotOf(bolt);
    return s ? &s->objects : nullptr;
}

// Prefers the bolt's own slot, then the first free one, then a new one. Adding the same bolt again
// gives it a further mesh object.
void LightningMeshRenderer::AddBolt(LightningBolt& bolt) {
    Slot* slot = slotOf(bolt);
    for (Slot& s : bolts_)
        if (!slot && !s.bolt) slot = &s;
    if (!slot) {
        bolts_.emplace_back();
        slot = &bolts_.back();
    }
    slot->bolt = &bolt;
    CreateMeshObject(bolt, slot->objects);
}

void LightningMeshRenderer::RemoveBolt(LightningBolt& bolt) {
    Slot* slot = slotOf(bolt);
    if (!slot) return;
    // Pending displays are cancelled before the objects go back to the pool, or a recycled object
    // could be shown for the old bolt.
    if (Script) Script->CancelEnable(bolt);
    for (const auto& ref : slot->objects)
        if (LightningMeshObject* o = ref.get()) {
            // Otherwise a later ScheduleMesh could schedule an object that is already in the pool.
            if (o == pending_.get()) pending_ = {};
            o->Reset();
            pool_.push_back(ref);
        }
    slot->objects.clear();
    slot->bolt = nullptr;
}

LightningMeshObject* LightningMeshRenderer::CreateMeshObject(LightningBolt& bolt,
                                                             std::vector<engine::Ref<LightningMeshObject>>& list) {
    LightningMeshObject* object = nullptr;
    // Pool entries whose object no longer exists are discarded along the way.
    while (!object && !pool_.empty()) {
        object = pool_.back().get();
        pool_.pop_back();
    }
    if (!object) {
        engine::GameObject* go = engine::GameObject::Create(kMeshObjectName);
        go->setHideFlags(engine::HideFlags::HideAndDontSave);
        object = go->AddComponent<LightningMeshObject>();
    }
    engine::Transform* t = object->transform();
    // The parent comes first because the position depends on it: world space puts the object at
    // the scene's origin, local space at the parent's.
    if (engine::GameObject* parent = bolt.Parent.get()) t->SetParent(parent->transform());
    if (bolt.UseWorldSpace) t->setPosition(Vector3::zero);
    else t->setLocalPosition(Vector3::zero);
    t->setRotation(engine::Quaternion::identity);
    t->setLocalScale(Vector3::one);
    object->SetMaterial(bolt.HasGlow ? Material.get() : MaterialNoGlow.get());
    pending_ = engine::Ref<LightningMeshObject>(object);
    list.push_back(pending_);
    return object;
}

void LightningMeshRenderer::AddGroup(LightningBolt& bolt, const LightningBoltSegmentGroup& group, float growth) {
    Slot* slot = slotOf(bolt);
    if (!slot || slot->objects.empty()) return;
    LightningMeshObject* object = slot->objects.back().get();
    if (!object) return;
    // The four times are absolute: start, peak start, peak end and end. A delay of 0.1 at time 5
    // starts the group at 5.1.
    const float t0 = engine::Time::timeSinceLevelLoad() + group.Delay;
    Vector4 times(t0, t0 + group.PeakStart, t0 + group.PeakEnd, t0 + group.LifeTime);
    const int n = group.SegmentCount();
    // Leaves before the divisions by n and the access to the first segment.
    if (n <= 0) return;
    // With a lifetime of 1, four segments and a growth of 0.5, each segment starts 0.125 s after
    // the one before. The peak end and the end are not shifted, so the segments fade out together.
    const float growthStep = growth > 0.0f ? group.LifeTime / static_cast<float>(n) * growth : 0.0f;
    // A group stays within one mesh because AddLine reads the previous quad from the same object.
    // The full object is scheduled first, since CreateMeshObject overwrites pending_.
    if (!object->CanAdd(n)) {
        ScheduleMesh(bolt);
        object = CreateMeshObject(bolt, slot->objects);
    }
    float hw = group.LineWidth * 0.5f;
    // A width of 0.2, an end multiplier of 0.5 and five segments give a taper of 0.01, so the half
    // widths run from 0.1 down to 0.06.
    const float taper = (hw - hw * group.EndWidthMultiplier) / static_cast<float>(n);
    const Vector2 glow(GlowWidthMultiplier, GlowIntensity);
    const auto& segments = group.Segments;
    const std::size_t first = static_cast<std::size_t>(group.StartIndex);
    object->AddFirstLine(segments[first].Start, segments[first].End, hw, times, glow);
    float accumulated = 0.0f;
    for (std::size_t i = first + 1; i < segments.size(); ++i) {
        if (growth < 1.0f) {
            accumulated += growthStep;
            times = Vector4(t0 + accumulated, t0 + group.PeakStart + accumulated, t0 + group.PeakEnd,
                            t0 + group.LifeTime);
        }
        hw -= taper;
        object->AddLine(segments[i].Start, segments[i].End, hw, times, glow);
    }
}

// Clearing pending_ means an object is handed over once; a second call without a new object does
// nothing. The last object of a bolt also needs this call, as AddGroup schedules just the full
// ones.
void LightningMeshRenderer::ScheduleMesh(LightningBolt& bolt) {
    LightningMeshObject* object = pending_.get();
    if (!object) return;
    if (Script) Script->ScheduleEnable(*object, bolt);
    pending_ = {};
}

}  // namespace effects
