/*
 * Drives the packs' small behaviours, the largest of which wraps an effect around a model. That
 * one points particle shapes and lights at the model's renderers, saves their material lists, adds
 * the effect's material and undoes this on destroy. Both colour-driven components compare their
 * colour with the last one handled and do work only when it differs. The others regenerate health,
 * alternate particle bursts with pauses, spin, set render queues and open links, each using only
 * its own object's components.
 */
#include "effects/packs/SmallEffectScripts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/EffectColorUtility.h"
#include "engine/coroutines/Waits.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/UICamera.h"
#include "engine/widgetkit/UILabel.h"

namespace effects {

using namespace engine;

namespace {
// The marker may stand anywhere in the name, so text added before or after it does no harm. A null
// slot counts as unmarked and therefore stays in the list.
bool marked(const Material* m) { return m && m->name().find(MeshEffectUpdater::MarkerText) != std::string::npos; }
// Works on its own copy of the list. The materials that remain keep their order, which matters
// because a renderer matches materials to submeshes by position.
std::vector<Material*> withoutMarked(std::vector<Material*> materials) {
    materials.erase(std::remove_if(materials.begin(), materials.end(), marked), materials.end());
    return materials;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// MeshEffectUpdater

void MeshEffectUpdater::SetTarget(GameObject* target) {
    savedMesh_.clear();
    savedSkinned_.clear();
    if (!target) {
        Debug::Log(NoTargetMessage, this);
        return;
    }
    // Must be set before the two calls below, because both read the target from this field.
    meshObject = Ref<GameObject>(target);
    bindShapes();
    addMaterials();
}

void MeshEffectUpdater::Start() {
    savedMesh_.clear();
    savedSkinned_.clear();
    // The target is optional at start. The test is needed because bindShapes uses the target
    // without checking it; with none set, the component waits for SetTarget.
    if (meshObject) {
        bindShapes();
        addMaterials();
    }
}

void MeshEffectUpdater::SetHue(float hue) {
    if (GameObject* target = meshObject.get()) EffectColorUtility::RecolorHierarchy(target, hue);
}

void MeshEffectUpdater::Update() {
    // Both colours begin as the same opaque black, so a component whose colour is never changed
    // leaves the model's own colours alone.
    if (color == last_) return;
    last_ = color;
    SetHue(ColorHueUtility::ColorToHsv(color).H);
}

// Needs a non-null meshObject. The particle systems and lights come from this effect's object, the
// renderers from the target.
void MeshEffectUpdater::bindShapes() {
    GameObject* target = meshObject.get();
    MeshRenderer* mesh = target->GetComponentInChildren<MeshRenderer>();
    SkinnedMeshRenderer* skinned = target->GetComponentInChildren<SkinnedMeshRenderer>();
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
        // The object is off while its shape is edited and on again at the end of the pass, so it
        // is enabled with the new shape already in place.
        ps->gameObject()->SetActive(false);
        // Bound by reference on purpose: edits to a copy would not reach the particle system.
        ShapeModule& shape = ps->shape();
        if (shape.enabled) {
            if (mesh) {
                shape.shapeType = ParticleSystemShapeType::MeshRenderer;
                shape.meshRenderer = Ref<MeshRenderer>(mesh);
            }
            // Tested second, so a model with both kinds of renderer ends up using the skinned one.
            // The lights below follow the same order.
            if (skinned) {
                shape.shapeType = ParticleSystemShapeType::SkinnedMeshRenderer;
                shape.skinnedMeshRenderer = Ref<SkinnedMeshRenderer>(skinned);
            }
        }
        ps->gameObject()->SetActive(true);
    }
    // The effect's lights shine from the middle of the model.
    for (Light* light : gameObject()->GetComponentsInChildren<Light>()) {
        if (mesh) light->transform()->setPosition(mesh->bounds().center);
        if (skinned) light->transform()->setPosition(skinned->bounds().center);
    }
}

void MeshEffectUpdater::addMaterials() {
    MeshMaterialSource* source = gameObject()->GetComponentInChildren<MeshMaterialSource>();
    // Without a material source on the effect, nothing is saved and the model's materials stay as
    // they are.
    if (!source) return;
    auto apply = [&](Renderer* r, std::vector<std::vector<Material*>>& saved) {
        if (!r) return;
        const std::vector<Material*> current = r->sharedMaterials();
        // Saved before any change, and in full, so the list can itself contain a marked material
        // from another effect.
        saved.push_back(current);
        std::vector<Material*> next;
        // Dropping marked materials first keeps effects from piling up: a skin plus an old marked
        // glow becomes the skin plus the new material. With replaceAll the list starts empty and
        // ends with the new material alone.
        if (!source->replaceAll) next = withoutMarked(current);
        next.push_back(source->material.get());
        r->setSharedMaterials(next);
    };
    apply(meshObject->GetComponentInChildren<MeshRenderer>(), savedMesh_);
    apply(meshObject->GetComponentInChildren<SkinnedMeshRenderer>(), savedSkinned_);
}

void MeshEffectUpdater::OnDestroy() {
    if (GameObject* target = meshObject.get()) {
        auto restore = [](auto renderers, std::vector<std::vector<Material*>>& saved) {
            for (std::size_t i = 0; i < renderers.size(); ++i) {
                // Saved lists pair with renderers by index, so they are used only when the counts
                // agree; otherwise the index could run past the end.
                if (saved.size() == renderers.size()) renderers[i]->setSharedMaterials(saved[i]);
                // Comes after the restore because a saved list may hold marked materials too; in
                // the other order they would come back.
                renderers[i]->setSharedMaterials(withoutMarked(renderers[i]->sharedMaterials()));
            }
        };
        restore(target->GetComponentsInChildren<MeshRenderer>(), savedMesh_);
        restore(target->GetComponentsInChildren<SkinnedMeshRenderer>(), savedSkinned_);
    }
    savedMesh_.clear();
    savedSkinned_.clear();
}

// ---------------------------------------------------------------------------------------------
// EffectHueTint

float EffectHueTint::HueOf(Color c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    // Black and greys have no hue and give 0. This also keeps the divisions below from dividing by
    // zero.
    if (mx == 0.0f || mx == mn) return 0.0f;
    const float d = mx - mn;
    float h;
    // Adding 6 keeps hues between magenta and red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, and
    // 5.5 / 6 is about 0.917.
    if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
    else h = (c.r - c.g) / d + 4.0f;
    return h / 6.0f;
}

// Keeps brightness, saturation and alpha and swaps only the hue. For (0.2, 0.4, 0.8) and hue 0, v
// is 0.8 and s is 0.75, so p and t are 0.2 and the result is (0.8, 0.2, 0.2).
Color EffectHueTint::ReplaceHue(Color c, float hue) {
    const float v = std::max({c.r, c.g, c.b});
    if (v == 0.0f) return Color(0, 0, 0, c.a);
    const float s = (v - std::min({c.r, c.g, c.b})) / v;
    // Wraps any hue into one turn, so 1.25 acts as 0.25 and -0.25 as 0.75.
    const float h = (hue - std::floor(hue)) * 6.0f;
    // The remainder covers a tiny negative hue that rounds up to a full turn: 6 becomes sector 0.
    const int i = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (i) {
        case 0: return Color(v, t, p, c.a);
        case 1: return Color(q, v, p, c.a);
        case 2: return Color(p, v, t, c.a);
        case 3: return Color(p, q, v, c.a);
        case 4: return Color(t, p, v, c.a);
        default: return Color(v, p, q, c.a);
    }
}

void EffectHueTint::Update() {
    if (color == last_) return;
    recolor();
    last_ = color;
}

void EffectHueTint::recolor() {
    const float hue = HueOf(color);
    // Ends as the last colour written to a renderer's material, which the light then takes. If no
    // property matched, the light gets the plain tint.
    Color written = color;
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>()) {
        // An instance belongs to this renderer alone, whereas writing to the shared material
        // recolours every object that uses it.
        Material* m = useMaterialInstances ? r->material() : r->sharedMaterial();
        if (!m) continue;
        for (const char* property : ColorProperties)
            if (m->HasProperty(property)) {
                written = ReplaceHue(m->GetColor(property), hue);
                m->SetColor(property, written);
            }
        for (Projector* p : gameObject()->GetComponentsInChildren<Projector>())
            if (Material* pm = p->material(); pm && pm->HasProperty(ColorProperties[0]))
                pm->SetColor(ColorProperties[0], ReplaceHue(pm->GetColor(ColorProperties[0]), hue));
    }
    if (Light* light = gameObject()->GetComponentInChildren<Light>()) light->setColor(written);
}

// ---------------------------------------------------------------------------------------------
// The rest

void HealthRegeneration::Start() { health_ = Ref<ai::PercentHealth>(GetComponent<ai::PercentHealth>()); }

void HealthRegeneration::Update() {
    ai::PercentHealth* h = health_.get();
    // Health at about zero is left there, so regeneration does not bring back something that has
    // run out.
    if (!h || Mathf::Approximately(h->Current(), 0.0f)) return;
    h->SetCurrent(h->Current() + ratePerSecond * Time::deltaTime());
}

void RandomParticleBursts::Describe(reflection::ClassBuilder<RandomParticleBursts, MonoBehaviour>& c) {
    c.field("minSeconds", &RandomParticleBursts::minSeconds);
    c.field("maxSeconds", &RandomParticleBursts::maxSeconds);
    // InvokeRepeating finds this method by its text name, so the two strings must change together.
    c.method("TryBurst", &RandomParticleBursts::TryBurst);
}

void RandomParticleBursts::Start() {
    system_ = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    StartCoroutine(Burst());
    InvokeRepeating("TryBurst", 0.0f, 1.5f);
}

// One cycle: play, wait, stop, wait, then allow the next. With waits of 3 and 5 seconds it is
// ready after about 8, and the poll every 1.5 seconds starts the next burst at about 9.
IEnumerator RandomParticleBursts::Burst() {
    ready_ = false;
    if (ParticleSystem* ps = system_.get()) ps->Play(true);
    int wait = Random::Range(minSeconds, maxSeconds);
    waits_.push_back(wait);
    co_await WaitForSeconds(static_cast<float>(wait));
    // Looked up again because the system may have been destroyed during the wait.
    if (ParticleSystem* ps = system_.get()) ps->Stop(true);
    wait = Random::Range(minSeconds, maxSeconds);
    waits_.push_back(wait);
    co_await WaitForSeconds(static_cast<float>(wait));
    ready_ = true;
}

void RandomParticleBursts::TryBurst() {
    // Burst clears ready_ when it begins, so polls during a running cycle do nothing and two
    // cycles do not overlap.
    if (ready_) StartCoroutine(Burst());
}

// Scaling by frame time makes the speed independent of frame rate, and the turn is about the
// object's own axes.
void ConstantSpin::Update() { transform()->Rotate(degreesPerSecond * Time::deltaTime(), Space::Self); }

void MaterialQueueSetter::Start() {
    Renderer* r = GetComponent<Renderer>();
    if (!r || !r->sharedMaterial() || queues.empty()) return;
    r->sharedMaterial()->setRenderQueue(queue);
    const std::vector<Material*> materials = r->sharedMaterials();
    // Stops at the shorter of the two lists and skips empty slots. These are shared materials, so
    // other objects using them change queue as well.
    for (std::size_t i = 0; i < queues.size() && i < materials.size(); ++i)
        if (materials[i]) materials[i]->setRenderQueue(queues[i]);
}

bool LabelLinkOpener::IsOpenable(const std::string& url) {
    // The scheme is eight characters long, so an address of that length or less has nothing after
    // it.
    if (url.size() <= 8) return false;
    std::string scheme = url.substr(0, 8);
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return scheme == "https://" && url.find_first_of(" \t\r\n") == std::string::npos;
}

void LabelLinkOpener::Describe(reflection::ClassBuilder<LabelLinkOpener, MonoBehaviour>& c) {
    c.method("OnClick", &LabelLinkOpener::OnClick);
}

void LabelLinkOpener::OnClick() {
    UILabel* label = GetComponent<UILabel>();
    if (!label) return;
    const std::string url = label->GetUrlAtPosition(UICamera::lastWorldPosition());
    // An empty result is a click with no link to follow, so it ends quietly; only a link that is
    // refused gets a warning.
    if (url.empty()) return;
    if (!IsOpenable(url)) {
        Debug::LogWarning("LabelLinkOpener on '" + gameObject()->name() + "': the link '" + url +
                              "' is not an https address and is not opened.",
                          this);
        return;
    }
    Application::OpenURL(url);
}

}  // namespace effects
