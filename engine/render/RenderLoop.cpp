// The render step: renders the enabled cameras each frame with their callbacks, keeps the
// renderers' visibility, runs the trails and the temporary texture pool's aging, and resets all
// rendering state with the stand-in.

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace detail {
namespace {

struct RenderState {
    RenderRegistry registry;
    // A stack, because a callback may call Camera.Render while another camera is rendering; the
    // innermost render is at the back.
    std::vector<Ref<Camera>> currentStack;
    // Renderers seen by some camera in this frame's render step.
    std::vector<Ref<Renderer>> seen;
};

RenderState& state() {
    static RenderState s;
    return s;
}

// Per class: does it handle OnRenderImage? Learnt from the first call; classes do not change.
std::unordered_map<std::type_index, bool>& imageEffectClasses() {
    // Keyed by the behaviour's actual class. A class missing here counts as one that may handle
    // the image until it has been called once. resetAll leaves the map alone, since what it holds
    // is true of classes and not of a run's objects.
    static std::unordered_map<std::type_index, bool> known;
    return known;
}

// A snapshot taken before any message goes out. It holds Refs because a callback may destroy a
// behaviour that is still waiting for its turn.
std::vector<Ref<MonoBehaviour>> enabledBehaviours(GameObject* go) {
    std::vector<Ref<MonoBehaviour>> out;
    for (MonoBehaviour* b : go->GetComponents<MonoBehaviour>())
        if (b->isActiveAndEnabled()) out.emplace_back(b);
    return out;
}

template <class F>
void sendToEnabled(const std::vector<Ref<MonoBehaviour>>& behaviours, F&& message) {
    // Each behaviour is checked again at its turn: one that an earlier callback destroyed or
    // disabled is passed over, and one enabled since the snapshot gets nothing in this round.
    for (const Ref<MonoBehaviour>& ref : behaviours)
        if (MonoBehaviour* b = ref.get())
            if (b->isActiveAndEnabled()) World::call(b, [&] { message(b); });
}

void frameStart() {
    BeginGraphicsFrame();
    state().seen.clear();
}

// Declared early because EnsureRenderHooks takes its address; the definition needs
// CameraRendering, which comes later.
void renderStep();
void endOfFrame() { AgeRenderTexturePool(); }

void advanceTrails() {
    // Works on a copy, so the loop holds even if the registry's list changes while a trail
    // advances.
    std::vector<Ref<TrailRenderer>> trails = state().registry.trails;
    for (const Ref<TrailRenderer>& ref : trails)
        if (TrailRenderer* t = ref.get())
            if (t->enabled() && t->gameObject()->activeInHierarchy()) World::call(t, [t] { t->Advance(); });
}

void resetAll() {
    RenderState& s = state();
    s.registry = RenderRegistry();
    s.currentStack.clear();
    s.seen.clear();
    ResetShaders();
    ResetGraphics();
    ResetRenderTextures();
    ResetRenderSettings();
}

}  // namespace

void EnsureRenderHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    FrameHooks::Add(FramePhase::FrameStart, &frameStart);
    FrameHooks::Add(FramePhase::AfterLateUpdate, &advanceTrails, 20);
    FrameHooks::Add(FramePhase::Render, &renderStep);
    FrameHooks::Add(FramePhase::EndOfFrame, &endOfFrame);
    FrameHooks::AddReset(&resetAll);
}

// Hands out the live registry. Code that runs callbacks while walking one of its lists has to copy
// the list first, as advanceTrails and finishVisibility do.
RenderRegistry& renderRegistry() { return state().registry; }

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// One camera's render

namespace {
// A behaviour not yet known not to handle OnRenderImage may take the camera's image.
bool mayHaveImageEffects(const std::vector<Ref<MonoBehaviour>>& behaviours) {
    const auto& known = detail::imageEffectClasses();
    for (const Ref<MonoBehaviour>& ref : behaviours)
        if (MonoBehaviour* b = ref.get()) {
            auto it = known.find(std::type_index(typeid(*b)));
            if (it == known.end() || it->second) return true;
        }
    return false;
}
// Bright pixels keep their range for the effects: half floats when HDR is allowed, off mobile.
bool handsHalfFloatFrame(const Camera& camera) { return camera.allowHDR() && !Application::isMobilePlatform(); }
}  // namespace

// Holds no state of its own. render runs once per camera and marks the renderers it sees;
// finishVisibility runs once after the render step's cameras and turns those marks into visibility
// changes.
struct CameraRendering {
    static void render(Camera* camera);
    static void finishVisibility();
    static void runImageEffects(Camera* camera, const std::vector<Ref<MonoBehaviour>>& behaviours,
                                CameraRenderRecord& record);
    static void markSeen(Renderer* r);
};

// The flag on the renderer keeps the list free of duplicates without a search: a renderer seen by
// three cameras is entered once.
void CameraRendering::markSeen(Renderer* r) {
    auto& seen = detail::state().seen;
    if (!r->seenThisFrame_) {
        r->seenThisFrame_ = true;
        seen.emplace_back(r);
    }
}

// Takes one camera through pre-cull, culling, the renderers' own messages, drawing, post-render
// and image effects, then logs the record. The callbacks may destroy the camera, so it is touched
// after them only while alive still holds; the messages themselves go to the behaviours collected
// at the start.
void CameraRendering::render(Camera* camera) {
    detail::RenderState& s = detail::state();
    Ref<Camera> alive(camera);
    s.currentStack.emplace_back(camera);
    ++camera->renderCount_;
    GameObject* go = camera->gameObject();
    const std::vector<Ref<MonoBehaviour>> behaviours = detail::enabledBehaviours(go);

    // Sent before the frustum and mask are read, so what a behaviour changes on the camera here
    // counts for this render.
    detail::sendToEnabled(behaviours, [](MonoBehaviour* b) { b->OnPreCull(); });

    CameraRenderRecord record;
    record.frame = Time::frameCount();
    if (alive) {
        record.camera = Ref<Camera>(camera);
        record.cameraName = camera->name();
        record.target = Ref<RenderTexture>(camera->targetTexture());

        // Culling: the frustum, the layer mask and the levels of detail.
        const auto planes = GeometryUtility::CalculateFrustumPlanes(camera->cullingMatrix());
        // Gathered once per render instead of once per renderer. Plain pointers will do, because
        // no message is sent until the culling loop has finished with them.
        std::vector<const LODGroup*> groups;
        for (const Ref<LODGroup>& g : s.registry.lodGroups)
            if (const LODGroup* group = g.get())
                if (group->gameObject()->activeInHierarchy()) groups.push_back(group);
        const std::vector<Ref<Renderer>> candidates = s.registry.renderers;
        for (const Ref<Renderer>& ref : candidates) {
            Renderer* r = ref.get();
            if (!r || !r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
            // With a mask of binary 101, layers 0 and 2 pass, while layer 1 tests 101 against 010,
            // gets 0 and is skipped.
            if ((camera->cullingMask() & (1 << r->gameObject()->layer())) == 0) continue;
            if (!r->hasGeometry()) continue;
            bool culledByLod = false;
            for (const LODGroup* group : groups)
                if (group->Contains(r)) {
                    // The first active group containing the renderer decides alone. If the active
                    // level is 1 and the renderer is listed only at level 0, it is culled; a
                    // renderer in no group skips this test.
                    const int level = group->ActiveLOD(camera);
                    if (!group->ContainsAtLevel(r, level)) culledByLod = true;
                    break;
                }
            if (culledByLod || !GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
            record.visible.push_back(ref);
        }
        for (const Ref<Renderer>& ref : record.visible) {
            Renderer* r = ref.get();
            if (!r) continue;
            // Both values are read before markSeen and the assignment below change them; read
            // afterwards, they would never let OnBecameVisible through. When two cameras see a
            // newly visible renderer, the first sends both messages and the second only
            // OnWillRenderObject.
            const bool wasVisible = r->visible_;
            const bool firstThisFrame = !r->seenThisFrame_;
            markSeen(r);
            r->visible_ = true;
            // Collected before either message is sent, so r is not used again once a callback may
            // have destroyed it.
            const std::vector<Ref<MonoBehaviour>> own = detail::enabledBehaviours(r->gameObject());
            if (!wasVisible && firstThisFrame)
                detail::sendToEnabled(own, [](MonoBehaviour* b) { b->OnBecameVisible(); });
            detail::sendToEnabled(own, [](MonoBehaviour* b) { b->OnWillRenderObject(); });
        }
    }

    detail::sendToEnabled(behaviours, [](MonoBehaviour* b) { b->OnPreRender(); });
    if (RenderBackend* backend = RenderBackend::current(); backend && alive) {
        if (mayHaveImageEffects(behaviours)) backend->PrepareEffectFrame(*camera, handsHalfFloatFrame(*camera));
        // The list is passed on as it was culled. A renderer destroyed by a callback since then is
        // an empty Ref in it, and one disabled since then is still there, so a backend has to
        // check the entries.
        backend->DrawCamera(*camera, record.visible);
    }
    detail::sendToEnabled(behaviours, [](MonoBehaviour* b) { b->OnPostRender(); });
    if (alive) runImageEffects(camera, behaviours, record);

    // Logged after the image effects, because they add their count to the record. A camera
    // destroyed during OnPreCull still leaves a record, holding only the frame number.
    Graphics::RecordCameraRender(std::move(record));
    s.currentStack.pop_back();
}

namespace {
// Asked before giving back a texture that an effect may already have released itself, so that it
// is not released twice.
bool isHeld(const RenderTexture* texture) {
    const std::vector<RenderTexture*> held = RenderTexture::heldTemporaries();
    return std::find(held.begin(), held.end(), texture) != held.end();
}
}  // namespace

// Passes the image along a chain in which each effect reads what the last handling one wrote. With
// two known effects, the first reads the frame and writes a temporary, and the second reads that
// and writes the camera's target, which is null for the screen.
void CameraRendering::runImageEffects(Camera* camera, const std::vector<Ref<MonoBehaviour>>& behaviours,
                                      CameraRenderRecord& record) {
    auto& known = detail::imageEffectClasses();
    std::vector<Ref<MonoBehaviour>> candidates;
    for (const Ref<MonoBehaviour>& ref : behaviours)
        if (MonoBehaviour* b = ref.get()) {
            auto it = known.find(std::type_index(typeid(*b)));
            if (it == known.end() || it->second) candidates.push_back(ref);
        }
    // Classes known not to handle the image were dropped above, so once its scripts are all
    // learnt, a camera without effects leaves here and takes no temporary texture.
    if (candidates.empty()) return;

    RenderTexture* finalTarget = camera->targetTexture();
    // An empty viewport still gets a frame of 1 x 1 rather than a texture of size 0.
    const int w = std::max(camera->pixelWidth(), 1), h = std::max(camera->pixelHeight(), 1);
    // The frame the camera rendered, handed to the first effect.
    const RenderTextureFormat frameFormat =
        handsHalfFloatFrame(*camera) ? RenderTextureFormat::DefaultHDR : RenderTextureFormat::Default;
    RenderTexture* source = RenderTexture::GetTemporary(w, h, 24, frameFormat);
    source->setName(camera->name() + " frame");
    if (RenderBackend* backend = RenderBackend::current()) backend->CopyCameraImage(*camera, *source);
    Ref<RenderTexture> sourceRef(source);
    // The temporaries taken here, as opposed to those an effect takes for itself; the loop at the
    // end gives back the ones still held.
    std::vector<Ref<RenderTexture>> ours{sourceRef};

    // A later candidate that might still handle the image decides whether this one writes to a
    // temporary or to the camera's target.
    auto mightHandleLater = [&](std::size_t i) {
        // Reads the map afresh at each call, so what the effects before this one have just taught
        // it already counts.
        for (std::size_t j = i + 1; j < candidates.size(); ++j)
            if (MonoBehaviour* b = candidates[j].get()) {
                auto it = known.find(std::type_index(typeid(*b)));
                if (it == known.end() || it->second) return true;
            }
        return false;
    };

    Ref<RenderTexture> current = sourceRef;
    // The stretch of the blit log written by the last effect that handled the image: from begin up
    // to, but not including, end.
    std::size_t lastHandledBlitBegin = 0, lastHandledBlitEnd = 0;
    Ref<RenderTexture> lastHandledDestination;
    bool lastWroteTemporary = false;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        MonoBehaviour* b = candidates[i].get();
        if (!b || !b->isActiveAndEnabled()) continue;
        const bool toTemporary = mightHandleLater(i);
        RenderTexture* destination = toTemporary ? RenderTexture::GetTemporary(w, h, 24, frameFormat) : finalTarget;
        Ref<RenderTexture> destinationRef(destination);
        if (toTemporary) ours.push_back(destinationRef);

        // Taken after the destination, so neither the engine's textures nor those held by outer
        // code are blamed on the effect.
        const std::vector<RenderTexture*> heldBefore = RenderTexture::heldTemporaries();
        const std::size_t blitBegin = Graphics::blits().size();
        // Cleared just before the call and read just after it: if the flag is set by then, the
        // behaviour's class does not handle the message. It is cleared again so that no later
        // reader sees this answer.
        detail::messageNotHandled = false;
        RenderTexture* src = current.get();
        detail::World::call(b, [&] { b->OnRenderImage(src, destination); });
        const bool handled = !detail::messageNotHandled;
        detail::messageNotHandled = false;
        // Shared by all cameras, so one call settles the question for every behaviour of this
        // class.
        known[std::type_index(typeid(*b))] = handled;

        // What the effect took and did not give back.
        for (RenderTexture* t : RenderTexture::heldTemporaries()) {
            if (std::find(heldBefore.begin(), heldBefore.end(), t) != heldBefore.end()) continue;
            if (t == src || t == destination) continue;
            Debug::LogError(b->typeName() + ".OnRenderImage of '" + b->name() +
                                "' did not release the temporary render texture '" + t->name() +
                                "' it took; give it back with RenderTexture.ReleaseTemporary within the call.",
                            b);
        }
        if (!handled) {
            if (toTemporary && destination) RenderTexture::ReleaseTemporary(destination);
            // The current image stays as it is, so the next candidate reads the same one, and the
            // blit range still belongs to the last effect that handled it.
            continue;
        }
        ++record.imageEffects;
        // The image passed on: the texture it came in is no longer needed.
        if (RenderTexture* previous = current.get(); previous && previous != finalTarget && isHeld(previous))
            RenderTexture::ReleaseTemporary(previous);
        current = destinationRef;
        lastHandledBlitBegin = blitBegin;
        lastHandledBlitEnd = Graphics::blits().size();
        lastHandledDestination = destinationRef;
        lastWroteTemporary = toTemporary;
    }

    // The last effect wrote into a temporary because a later behaviour was not known yet to leave
    // the image alone: its output goes to the camera's target, as if it had been handed that.
    if (lastWroteTemporary && lastHandledDestination) {
        // If the log held 5 blits before the effect and it added 2, entries 5 and 6 are changed.
        // This and the copy below still need the temporary, so both come before the release loop.
        detail::RetargetBlits(lastHandledBlitBegin, lastHandledBlitEnd, lastHandledDestination.get(), finalTarget);
        // Pixels drawn already went to the temporary; they are carried on to the target.
        if (RenderBackend* backend = RenderBackend::current())
            backend->Blit(lastHandledDestination.get(), finalTarget, nullptr, -1);
    }
    // Give back what the engine took, unless an effect already did.
    for (const Ref<RenderTexture>& t : ours)
        if (RenderTexture* rt = t.get())
            if (isHeld(rt)) RenderTexture::ReleaseTemporary(rt);
}

// A renderer marked this frame stays visible and only loses its mark; one that is unmarked but
// still flagged visible is turned invisible and its behaviours are told.
void CameraRendering::finishVisibility() {
    detail::RenderState& s = detail::state();
    // Without any camera render this frame the flags stay as they are (tests may force them).
    if (s.seen.empty() && Graphics::cameraRenders().empty()) return;
    // A copy, since OnBecameInvisible may run code that adds or removes renderers.
    const std::vector<Ref<Renderer>> all = s.registry.renderers;
    for (const Ref<Renderer>& ref : all) {
        Renderer* r = ref.get();
        if (!r) continue;
        if (r->seenThisFrame_) {
            r->seenThisFrame_ = false;
            continue;
        }
        if (!r->visible_) continue;
        r->visible_ = false;
        detail::sendToEnabled(detail::enabledBehaviours(r->gameObject()),
                              [](MonoBehaviour* b) { b->OnBecameInvisible(); });
    }
    // Clears the marks of renderers that were seen but are no longer in the registry, which the
    // loop above does not reach.
    for (const Ref<Renderer>& ref : s.seen)
        if (Renderer* r = ref.get()) r->seenThisFrame_ = false;
}

// Searches from the innermost render outwards and skips cameras destroyed during their own
// callbacks; null when no camera is rendering.
Camera* Camera::current() {
    auto& stack = detail::state().currentStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (Camera* c = it->get()) return c;
    return nullptr;
}

// Only the object has to be active: a disabled camera can be rendered this way. Renderers that
// dropped out of view are not told here but at the next render step.
void Camera::Render() {
    detail::EnsureRenderHooks();
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Camera.Render: the camera's object '" + name() + "' is not active.", this);
        return;
    }
    CameraRendering::render(this);
}

namespace detail {
namespace {

void renderStep() {
    RenderState& s = state();
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& ref : s.registry.cameras)
        if (Camera* c = ref.get())
            if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Cameras drawing into textures first, then by depth; equal ones in the order they were enabled.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        // The target outranks depth: a texture camera at depth 5 goes before screen cameras at
        // depths 0 and 1, which can then show its image in the same frame.
        if (at != bt) return at;
        return a->depth() < b->depth();
    });
    // Turned back into Refs before the first render, because a camera's callbacks may destroy or
    // disable one later in the order; the loop checks each again at its turn.
    std::vector<Ref<Camera>> order(cameras.begin(), cameras.end());
    for (const Ref<Camera>& ref : order)
        if (Camera* c = ref.get())
            if (c->isActiveAndEnabled()) CameraRendering::render(c);
    // Has to wait for the last camera, since a renderer missed by one may be seen by the next.
    CameraRendering::finishVisibility();
}

}  // namespace
}  // namespace detail

}  // namespace engine
