/*
 * Declares the components with their tunable public fields, most of which Describe registers by
 * name, and keeps internal state private. The sizer and the texture loader remember what they have
 * done, in a started flag and an owned texture. The radar settles its position, zoom and target
 * once in Start and afterwards reads its fields at each draw. The spawner and the controller hold
 * no reference to each other; they meet through the elements in the scene.
 */
#pragma once
// Interface components: a widget sized around other widgets, a widget texture fetched from an
// address, a square radar of tagged objects, four instruction labels, and the two demo
// components of the navigation-marker kit (spawning elements, and a look-at controller).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/widgetkit/NavigationMarkers.h"

namespace game {

// Nothing here polls the content: after widgets under the root change, call Execute or re-enable
// the component.
class EnclosingWidgetSizer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EnclosingWidgetSizer, engine::MonoBehaviour>& c);
    static constexpr std::string_view kOwnRootError =
        "EnclosingWidgetSizer: the target root is this object itself; it cannot enclose its own widgets";
    static constexpr std::string_view kAncestorError =
        "EnclosingWidgetSizer: the target root is an ancestor of this object; it cannot enclose itself";
    // Sent to this object and its children after the resize.
    static constexpr std::string_view kResizedMessage = "UpdateAnchors";

    void Start() override;
    void OnEnable() override;
    void Execute();

    // Must be neither this object's transform nor an ancestor of it; Execute refuses both.
    engine::Ref<engine::Transform> targetRoot;
    // Signed offsets in the parent's space: negative left and bottom, positive right and top
    // enlarge the rectangle.
    int padLeft = 0, padRight = 0, padBottom = 0, padTop = 0;
    bool ignoreDisabled = true;

private:
    bool started = false;
};

// Outside data: only https addresses, at most kMaxBytes, at most kMaxWaitSeconds; the bytes go
// to the PNG decoder and nowhere else, and any failure keeps the texture the widget has.
class UrlTextureLoader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UrlTextureLoader, engine::MonoBehaviour>& c);
    static constexpr std::string_view kDefaultUrl = "https://example.org/images/banner.png";
    // 8 × 1024 × 1024 = 8388608 bytes.
    static constexpr std::size_t kMaxBytes = 8u * 1024u * 1024u;
    // Keep this a whole number, as the timeout message cuts off the fraction.
    static constexpr float kMaxWaitSeconds = 30.0f;

    void Start() override;
    void OnDestroy() override;

    std::string url{kDefaultUrl};
    // Applied once, after a successful download; a failed one leaves the widget's size alone.
    bool pixelPerfect = true;

private:
    engine::IEnumerator Load();
    // Owned by this component and destroyed with it. Holds downloaded textures alone, so the
    // widget's earlier texture is not destroyed here.
    engine::Ref<engine::Texture2D> downloadedTexture;
};

// One radar layer: the tag and the icon handed to the drawing code together.
struct RadarTagEntry {
    std::string tag;
    engine::Ref<engine::Texture> icon;
};

class TagRadar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TagRadar, engine::MonoBehaviour>& c);
    void Start() override;
    void OnGUI() override;

    // Start overwrites this with the anchored position, passing the configured value in as an
    // argument. Later changes to anchor, offset or mapSize do not recompute it.
    engine::Vector2 mapPosition;
    float mapSize = 400.0f;
    float range = 100.0f;
    std::vector<RadarTagEntry> tagEntries;
    engine::Ref<engine::Texture> targetIcon;
    engine::Ref<engine::Texture> overlayTexture;
    engine::Vector2 offset;
    int anchor = 0;
    // Corrected in Start alone; a value written later reaches the drawing code unchecked.
    float zoom = 1.0f;
    float iconScale = 1.0f;
    bool rotateWithTarget = false;
    // When empty, Start fills in this component's own object.
    engine::Ref<engine::GameObject> target;
    bool visible = true;
    engine::Color tint = engine::Color::white;
};

class InstructionLabels : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<InstructionLabels, engine::MonoBehaviour>& c);
    // Plain text with no link to the input code: the keys are tested in the Update methods of the
    // spawner and the controller, so change both together.
    static constexpr std::array<std::string_view, 4> kTexts{
        "Press Tab to place a marker", "Look at a marker", "E: change its indicator", "1 2 3: radar, compass, indicators"};
    void OnGUI() override;
};

class NavigationElementSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NavigationElementSpawner, engine::MonoBehaviour>& c);
    static constexpr std::string_view kContainerName = "Navigation Elements";
    static constexpr std::string_view kElementName = "Navigation Element";
    // One size per view. If kNavigationViewCount grows, the added entries become zero; if it falls
    // below four, this no longer compiles.
    static constexpr std::array<float, engine::kNavigationViewCount> kIconSizes{8.0f, 22.0f, 16.0f, 16.0f};

    void Start() override;
    void Update() override;

    // Takes precedence over choices when set.
    engine::Ref<engine::NavigationElementPreset> presetReference;
    std::vector<engine::Ref<engine::NavigationIndicatorStyle>> choices;
    engine::Ref<engine::GameObject> container;
};

class NavigationDemoController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NavigationDemoController, engine::MonoBehaviour>& c);
    void Update() override;

    engine::LayerMask layerMask{1};
    float rayLength = 2.0f;
    engine::Ref<engine::NavigationIndicatorStyle> firstChoice;
    // The style the E key compares against; wearing it means the companion light is on.
    engine::Ref<engine::NavigationIndicatorStyle> secondChoice;
    engine::Ref<engine::Graphic> crosshair;
    engine::Ref<engine::Behaviour> aimIndicator;
    // Refilled by each raycast and meaningful only when that raycast reports a hit.
    engine::RaycastHit lastHit;
};

}  // namespace game
