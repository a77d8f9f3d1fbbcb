#pragma once
// A character's bark as text floating over it, drawn with the immediate-mode GUI by its
// companion UnityBarkUIOnGUI. The text fades out at the end and hides while something blocks the
// line between it and the camera. Counts down and fades on game time.

#include <string>

#include "dialogue/quests/IBarkUI.h"
#include "dialogue/ui/legacy/UnityBarkUIOnGUI.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace dialogue {

class UnityBarkUI : public engine::MonoBehaviour, public IBarkUI {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityBarkUI, engine::MonoBehaviour>& c);

    // When set, the text sits at this transform (plus the companion's offset); else over the head.
    engine::Ref<engine::Transform> textPosition;
    // None: the legacy dialogue UI's skin, else the current one.
    engine::Ref<engine::GUISkin> guiSkin;
    // Blank: the skin's label style.
    std::string guiStyleName;
    bool includeName = false;
    // Seconds a bark stays; 0: the dialogue manager's text duration.
    float duration = 4.0f;
    float fadeDuration = 0.5f;
    TextStyle textStyle = TextStyle::Shadow;
    engine::Color textStyleColor = engine::Color::black;
    // 0: the dialogue manager's NPC-subtitle setting; 1: always; any other: never.
    int textDisplaySetting = 0;
    // Keep the text until the bark's end message instead of hiding it after the duration.
    bool waitUntilSequenceEnds = false;
    bool checkLineOfSight = true;
    engine::LayerMask lineOfSightLayerMask{1};

    void Bark(const Subtitle& subtitle) override;
    void Hide() override;
    bool IsPlaying() const override { return secondsLeft > 0.0f; }
    void OnBarkEnd(engine::Transform* actor);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool ShouldShowText() const;
    void FindCamera();
    void CheckLineOfSight();

    UnityBarkUIOnGUI* Companion() const { return barkUIOnGUI.get(); }
    float SecondsLeft() const { return secondsLeft; }

    static constexpr std::string_view NoCameraWarning = "{0} Unity Bark UI on {1} can't find a main camera to place the bark.";

private:
    UnityBarkUIOnGUI* EnsureCompanion();

    engine::Ref<UnityBarkUIOnGUI> barkUIOnGUI;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Collider> cameraCollider;
    float secondsLeft = 0.0f;
};

}  // namespace dialogue
