/*
 * Runs six scene components from engine callbacks. One measures other widgets and resizes its own
 * around them. The texture loader is a coroutine that passes an address check, a timed wait, an
 * error check and a size check before it touches the widget. The radar and the labels gather
 * values and hand them to drawing functions on each GUI call. The spawner creates navigation
 * elements, the controller looks for such elements with a raycast and also edits the settings
 * shared through NavigationKit. The spawner's Start has to run before its Update, which parents
 * new elements to the container made there.
 */
#include "shell/scene/InterfaceScripts.h"

#include <cctype>

#include "engine/coroutines/Waits.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/networking/DownloadRequest.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgetkit/NGUIMath.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UITexture.h"
#include "engine/widgetkit/UIWidget.h"
#include "shell/scene/GuiScripts.h"
#include "shell/scene/RadarDrawing.h"

namespace game {

using namespace engine;

// ---- Enclosing widget sizer -------------------------------------------------------------------

void EnclosingWidgetSizer::Describe(reflection::ClassBuilder<EnclosingWidgetSizer, MonoBehaviour>& c) {
    c.field("targetRoot", &EnclosingWidgetSizer::targetRoot);
    c.field("padLeft", &EnclosingWidgetSizer::padLeft);
    c.field("padRight", &EnclosingWidgetSizer::padRight);
    c.field("padBottom", &EnclosingWidgetSizer::padBottom);
    c.field("padTop", &EnclosingWidgetSizer::padTop);
    c.field("ignoreDisabled", &EnclosingWidgetSizer::ignoreDisabled);
    c.method("Execute", &EnclosingWidgetSizer::Execute);
}

void EnclosingWidgetSizer::Start() {
    // Until this is set, OnEnable does nothing, so the first resize comes from Start and later
    // ones from each re-enable.
    started = true;
    Execute();
}

void EnclosingWidgetSizer::OnEnable() {
    if (started) Execute();
}

void EnclosingWidgetSizer::Execute() {
    if (!targetRoot) {
        Debug::LogError("EnclosingWidgetSizer: no target root is set", this);
        return;
    }
    if (targetRoot.get() == transform()) {
        Debug::LogError(kOwnRootError, this);
        return;
    }
    // A root above this object would count this widget in its own measurement, and each resize
    // would then feed the next one.
    if (NGUITools::IsChild(targetRoot.get(), transform())) {
        Debug::LogError(kAncestorError, this);
        return;
    }
    const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(transform()->parent(), targetRoot.get(), !ignoreDisabled);
    // The pads are added with their sign on all four sides, so a negative left or bottom pad grows
    // the rectangle. Content from x -50 to 50 with padLeft -10 and padRight 10 gives x0 = -60, x1
    // = 60 and a width of 120.
    const float x0 = b.min().x + static_cast<float>(padLeft), y0 = b.min().y + static_cast<float>(padBottom);
    const float x1 = b.max().x + static_cast<float>(padRight), y1 = b.max().y + static_cast<float>(padTop);
    Ref<UIWidget> widget = GetComponent<UIWidget>();
    widget->SetRect(x0, y0, x1 - x0, y1 - y0);
    // Sent after SetRect so that receivers work from the new rectangle; objects without a handler
    // are accepted. The collider is updated last, once the receivers have run.
    gameObject()->BroadcastMessage(kResizedMessage, SendMessageOptions::DontRequireReceiver);
    NGUITools::UpdateWidgetCollider(gameObject());
}

// ---- Texture from an address ------------------------------------------------------------------

namespace {

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    // tolower is undefined for negative values, which a plain char above 127 can be; hence the
    // cast to unsigned char.
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

void UrlTextureLoader::Describe(reflection::ClassBuilder<UrlTextureLoader, MonoBehaviour>& c) {
    c.field("url", &UrlTextureLoader::url);
    c.field("pixelPerfect", &UrlTextureLoader::pixelPerfect);
}

void UrlTextureLoader::Start() { StartCoroutine(Load()); }

// Each failure path logs and leaves before the widget is touched, which is how the current texture
// survives.
IEnumerator UrlTextureLoader::Load() {
    if (!IsHttps(url)) {
        Debug::LogError("UrlTextureLoader: '" + url + "' is not an https address; the texture is kept", this);
        co_return;
    }
    // The request is held by this coroutine across the frames it waits.
    std::shared_ptr<DownloadRequest> request = DownloadRequest::Get(url);
    float waited = 0.0f;
    while (!request->isDone()) {
        if (waited >= kMaxWaitSeconds) {
            Debug::LogError("UrlTextureLoader: '" + url + "' did not answer within " +
                                std::to_string(static_cast<int>(kMaxWaitSeconds)) + " s; the texture is kept",
                            this);
            co_return;
        }
        co_await nullptr;
        // Unscaled time keeps the timeout running when the game's time scale is zero. The sum
        // grows once per resumed frame, so the limit can be passed by up to one frame.
        waited += Time::unscaledDeltaTime();
    }
    if (const std::string error = request->error(); !error.empty()) {
        Debug::LogError("UrlTextureLoader: '" + url + "' failed (" + error + "); the texture is kept", this);
        co_return;
    }
    // Checked before texture() is asked for, so an oversized answer is turned away first. Exactly
    // kMaxBytes still passes.
    if (request->bytesDownloaded() > kMaxBytes) {
        Debug::LogError("UrlTextureLoader: '" + url + "' sent " + std::to_string(request->bytesDownloaded()) +
                            " bytes, over the limit of " + std::to_string(kMaxBytes) + "; the texture is kept",
                        this);
        co_return;
    }
    Texture2D* decoded = request->texture();
    if (!decoded) {
        Debug::LogError("UrlTextureLoader: '" + url + "' is no PNG image; the texture is kept", this);
        co_return;
    }
    // Releases an earlier download of this component, not a texture the widget was given
    // elsewhere. No co_await lies between here and setMainTexture, so the coroutine does not pause
    // with the widget on the old texture.
    if (downloadedTexture) Object::Destroy(downloadedTexture.get());
    downloadedTexture = decoded;
    Ref<UITexture> widget = GetComponent<UITexture>();
    widget->setMainTexture(decoded);
    if (pixelPerfect) widget->MakePixelPerfect();
}

void UrlTextureLoader::OnDestroy() {
    if (downloadedTexture) Object::Destroy(downloadedTexture.get());
}

// ---- Square radar -----------------------------------------------------------------------------

void TagRadar::Describe(reflection::ClassBuilder<TagRadar, MonoBehaviour>& c) {
    c.field("mapPosition", &TagRadar::mapPosition);
    c.field("mapSize", &TagRadar::mapSize);
    c.field("range", &TagRadar::range);
    c.field("targetIcon", &TagRadar::targetIcon);
    c.field("overlayTexture", &TagRadar::overlayTexture);
    c.field("offset", &TagRadar::offset);
    c.field("anchor", &TagRadar::anchor);
    c.field("zoom", &TagRadar::zoom);
    c.field("iconScale", &TagRadar::iconScale);
    c.field("rotateWithTarget", &TagRadar::rotateWithTarget);
    c.field("target", &TagRadar::target);
    c.field("visible", &TagRadar::visible);
    c.field("tint", &TagRadar::tint);
}

void TagRadar::Start() {
    if (!target) target = gameObject();
    // Written as a negated comparison so that NaN falls back to 1 along with zero and negative
    // values.
    if (!(zoom > 0.0f)) zoom = 1.0f;
    // This radar's top-centre anchor sits one radar height below the top edge.
    mapPosition = RadarAnchorPosition(anchor, offset, mapSize, mapSize, mapPosition);
}

void TagRadar::OnGUI() {
    if (!visible) return;
    // Rebuilt on each call, in the order of tagEntries, so changes to the entries show at the next
    // draw.
    std::vector<RadarLayer> layers;
    layers.reserve(tagEntries.size());
    for (const RadarTagEntry& entry : tagEntries) layers.push_back({entry.tag, entry.icon.get()});
    RadarPass pass;
    pass.frame = {mapPosition, mapSize, range, zoom, iconScale};
    pass.centre = target.get();
    // The heading is this object's own y angle, while the centre is the target, which may be
    // another object.
    pass.heading = transform()->eulerAngles().y;
    pass.rotateWithHeading = rotateWithTarget;
    pass.tint = tint;
    pass.background = overlayTexture.get();
    pass.centreIcon = targetIcon.get();
    DrawRadar(pass, layers);
}

void InstructionLabels::Describe(reflection::ClassBuilder<InstructionLabels, MonoBehaviour>&) {}

void InstructionLabels::OnGUI() { DrawFourLabels(kTexts); }

// ---- Navigation-marker demo -------------------------------------------------------------------

void NavigationElementSpawner::Describe(reflection::ClassBuilder<NavigationElementSpawner, MonoBehaviour>& c) {
    c.field("presetReference", &NavigationElementSpawner::presetReference);
    c.field("choices", &NavigationElementSpawner::choices);
    c.field("container", &NavigationElementSpawner::container);
}

// Replaces whatever the container field held before.
void NavigationElementSpawner::Start() { container = GameObject::Create(std::string(kContainerName)); }

void NavigationElementSpawner::Update() {
    if (!Input::GetKeyDown(KeyCode::Tab)) return;
    GameObject* go = GameObject::Create(std::string(kElementName));
    // Parented first and positioned afterwards, so the random point is set as a position in its
    // own right and not altered by the parenting.
    go->transform()->SetParent(container->transform());
    const float x = Random::Range(-25.0f, 25.0f), z = Random::Range(-25.0f, 25.0f);
    const float y = Random::Range(0.5f, 25.0f);
    go->transform()->setPosition(Vector3(x, y, z));
    NavigationElement* element = go->AddComponent<NavigationElement>();
    // With a preset the element gets nothing else here: style, sizes, colours and flags below are
    // skipped.
    if (presetReference) {
        element->preset = presetReference;
        return;
    }
    // The int arguments select the integer Range, and the index relies on it leaving out the upper
    // bound: three choices give 0, 1 or 2. With no choices the element keeps its default style.
    if (!choices.empty()) element->indicatorStyle = choices[static_cast<std::size_t>(Random::Range(0, static_cast<int>(choices.size())))];
    element->iconSizes = kIconSizes;
    const Color colour(Random::value(), Random::value(), Random::value(), 1.0f);
    // One random opaque colour is shared by all the element's views.
    element->iconColours.fill(colour);
    element->showIndicator = true;
    element->showDistance = true;
}

void NavigationDemoController::Describe(reflection::ClassBuilder<NavigationDemoController, MonoBehaviour>& c) {
    c.field("rayLength", &NavigationDemoController::rayLength);
    c.field("firstChoice", &NavigationDemoController::firstChoice);
    c.field("secondChoice", &NavigationDemoController::secondChoice);
    c.field("crosshair", &NavigationDemoController::crosshair);
    c.field("aimIndicator", &NavigationDemoController::aimIndicator);
}

void NavigationDemoController::Update() {
    NavigationElement* element = nullptr;
    const bool hit = Physics::Raycast(transform()->position(), transform()->forward(), lastHit, rayLength, layerMask);
    // Null on a miss, so the stale contents of lastHit are not read. A non-null element therefore
    // implies a non-null hitObject, which the E branch depends on.
    GameObject* hitObject = hit && lastHit.collider ? lastHit.collider->gameObject() : nullptr;
    if (hitObject) element = hitObject->GetComponentInChildren<NavigationElement>();

    if (Input::GetKeyDown(KeyCode::E) && element) {
        // The marked object's light shows which indicator it wears.
        Light* companion = hitObject->GetComponent<Light>();
        // Any style other than secondChoice counts as the first state, so an element spawned with
        // some third style moves to secondChoice on the first press and to firstChoice on the
        // next.
        if (element->indicatorStyle.get() != secondChoice.get()) {
            element->indicatorStyle = secondChoice;
            if (companion) companion->setEnabled(true);
        } else {
            element->indicatorStyle = firstChoice;
            if (companion) companion->setEnabled(false);
        }
        NavigationKit::Refresh(*element);
    }

    const bool aiming = element != nullptr;
    if (crosshair) {
        RectTransform* rect = crosshair->rectTransform();
        const Vector2 goal = aiming ? Vector2(20.0f, 20.0f) : Vector2(5.0f, 5.0f);
        // Covers a fraction of the remaining distance each frame, so the change slows as it nears
        // the goal. At 60 frames a second the fraction is 8/60, and a size of 5 heading for 20
        // becomes 7 after one frame.
        rect->setSizeDelta(Vector2::Lerp(rect->sizeDelta(), goal, Time::deltaTime() * 8.0f));
    }
    if (aimIndicator) aimIndicator->setEnabled(aiming);

    NavigationSettings& kit = NavigationKit::settings();
    // One step per frame while a key is held, and one branch per frame: C wins over V, B and N
    // until its limit is reached. The limit is tested before the step, so a zoom of 4.99 still
    // becomes 5.0075.
    if (Input::GetKey(KeyCode::C) && kit.radarZoom < 5.0f)
        kit.radarZoom += 0.0175f;
    else if (Input::GetKey(KeyCode::V) && kit.radarZoom > 0.1f)
        kit.radarZoom -= 0.0175f;
    else if (Input::GetKey(KeyCode::B) && kit.indicatorScale < 0.9f)
        kit.indicatorScale += 0.01f;
    else if (Input::GetKey(KeyCode::N) && kit.indicatorScale > 0.035f)
        kit.indicatorScale -= 0.01f;

    // GetKeyDown makes each press flip a switch once, however long the key is held.
    if (Input::GetKeyDown(KeyCode::Alpha1))
        kit.radarEnabled = !kit.radarEnabled;
    else if (Input::GetKeyDown(KeyCode::Alpha2))
        kit.compassBarEnabled = !kit.compassBarEnabled;
    else if (Input::GetKeyDown(KeyCode::Alpha3))
        kit.indicatorsEnabled = !kit.indicatorsEnabled;
}

}  // namespace game
