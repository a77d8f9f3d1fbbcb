/*
 * Declares the tour component together with the scene data it needs: positions, textures, sounds
 * and presets are public members with fixed names, filled from outside before the pages use them.
 * The engine calls Start, Update, OnGUI and OnDisable; the private page methods are reached from
 * OnGUI and share their state through demo. Which choice is already in effect is remembered in
 * lastExample for page 2 and in pageSelection_ for other pages, so a selection is applied once and
 * not on every pass. The two free functions at the end fill the textures and presets in bulk.
 */
#pragma once
// The feature tour: seven pages that freeze or free the player, teleport it, pick a weapon and
// apply states and presets to its camera, controller, input and weapon, so that the visitor
// tries one group of features per page. The last page's next arrow loads build index 2.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/TextAsset.h"
#include "framework/time/fp_Timer.h"
#include "utilities/demo/DemoPlayerControl.h"

namespace utilities {

// Example numbers run from 0, the reset, to 10. They index ExampleLabels and select the case in
// ApplyExample, so a new example needs changes in both and in the key handling of Update.
class DemoWalkthrough1 : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DemoWalkthrough1, engine::MonoBehaviour>& c);
    using Preset = engine::Ref<engine::TextAsset>;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;
    // On each camera bob step of example 6.
    void StepReaction();

    static const std::vector<std::string>& ExampleLabels();

    engine::Ref<engine::GameObject> player;
    // Null until Start succeeds. The page methods use it unchecked and rely on OnGUI to test it
    // first.
    std::unique_ptr<DemoPlayerControl> demo;
    // The page 2 example in effect. It changes only after ApplyExample returns, so during that
    // call it still names the previous one.
    int lastExample = 0;
    // Pending end of the wide quake, cancelled when the page is no longer 3.
    fp::fp_Timer::Handle effectTimer;
    // Pending weapon change started by SwitchWeapon.
    fp::fp_Timer::Handle weaponSwitchTimer;
    bool weaponLayerOn = false;

    engine::Vector3 mousePagePosition{-8.093015f, 20.08f, 3.416737f};
    // Shared by the title page, example 7 and pages 5 and 7, so moving it affects all four. Page 5
    // combines it with a rotation of its own.
    engine::Vector3 overviewPosition{1.246535f, 32.08f, 21.43753f};
    // Used on entry to page 2 and again by example 10.
    engine::Vector3 examplesPosition{-18.14881f, 20.08f, -24.16859f};
    engine::Vector3 layerPagePosition{-19.43989f, 16.08f, 2.10474f};
    engine::Vector3 effectsPagePosition{-8.093015f, 20.08f, 3.416737f};
    engine::Vector3 example6Position{0.02941191f, 1.08f, -93.50691f};
    engine::Vector3 example8Position{18.48685f, 21.08f, 24.05441f};
    engine::Vector3 example4Position{0.8841875f, 33.08f, 21.3446f};
    engine::Vector3 example9Position{25.88745f, 0.08f, 23.08822f};
    engine::Vector3 example5Position{20.0f, 20.0f, 16.0f};
    engine::Vector2 mousePageRotation{0.0f, 33.10683f};
    engine::Vector2 overviewRotation{28.89369f, 224.0f};
    engine::Vector2 weaponPageRotation{27.0f, 223.0f};
    engine::Vector2 examplesRotation{0.0f, 0.0f};
    engine::Vector2 layerPageRotation{0.0f, -90.0f};
    engine::Vector2 effectsPageRotation{0.0f, 0.0f};
    engine::Vector2 example6Rotation{0.0f, 180.0f};
    engine::Vector2 example8Rotation{0.0f, -90.0f};
    engine::Vector2 example4Rotation{20.0f, 180.0f};
    engine::Vector2 example9Rotation{0.0f, 180.0f};
    engine::Vector2 example5Rotation{0.0f, 269.5f};

    engine::Ref<engine::Texture> panelTab, panelHint;
    engine::Ref<engine::Texture> mousePanel, effectsPanel, weaponPanel, presetPanel;
    engine::Ref<engine::Texture> previousArrow, nextArrow;
    engine::Ref<engine::Texture> selectionArrowRight, selectionArrowLeft;
    engine::Ref<engine::Texture> toggleArrow;
    // Created by Start on the camera's object, so it does not need to be assigned beforehand.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> thudSound, quakeSound, blastSound;
    engine::Ref<engine::GameObject> blastPrefab;

    Preset effectsCameraPreset, effectsInputPreset, effectsControllerPreset;
    // There is no controller preset for the impact, which uses effectsControllerPreset; only the
    // blast brings its own.
    Preset impactCameraPreset, impactInputPreset, blastControllerPreset;
    Preset mouseCameraPreset0, mouseCameraPreset1, mouseCameraPreset2;
    Preset mouseInputPreset0, mouseInputPreset1, mouseInputPreset2;
    Preset weaponPageCameraPreset, weaponPageInputPreset;
    Preset weaponPreset0, weaponPreset1, weaponPreset2;
    Preset layerPageCameraPreset, layerPageInputPreset, layerPageWeaponPreset;
    Preset presetPageCameraPreset, presetPageInputPreset, presetPageControllerPreset, presetPageWeaponPreset;
    // Applied on top of presetPageWeaponPreset, in the order of the page's buttons.
    Preset presetExample0, presetExample1, presetExample2, presetExample3;

private:
    void TitlePage();
    void ExamplesPage();
    void ApplyExample(int example);
    // The state is set together with the weapon, possibly after a delay; inputOn takes effect at
    // once.
    void SwitchWeapon(int index, std::string_view state, bool inputOn, bool animate);
    void EffectsPage();
    void EffectButton(int button);
    void MousePage();
    void WeaponPage();
    void LayerPage();
    void PresetPage();
    void PlaySound(engine::AudioClip* clip);
    void ApplyPresets(const Preset& camera, const Preset& inputPreset, const Preset& controllerPreset);
    bool FirstFrame();
    void Header(const std::string& title, const std::string& text, bool previous,
                const DemoGuiBase::ButtonCallback& next = {});
    void CornerPanel(const engine::Ref<engine::Texture>& panel);

    int pageSelection_ = 0;  // pages 4, 5 and 7: the example last applied
};

// Scene set-up for a tour drawn with one arrow, one tab and one panel texture, and given one
// preset of each kind for every page that asks for that kind.
void UseOneArtSet(DemoWalkthrough1& tour, engine::Texture* arrow, engine::Texture* tab, engine::Texture* panel);
// Each argument is copied into many members, so later changes to one page's preset do not affect
// the others.
void UseOnePresetPerKind(DemoWalkthrough1& tour, const DemoWalkthrough1::Preset& camera,
                         const DemoWalkthrough1::Preset& input, const DemoWalkthrough1::Preset& controller,
                         const DemoWalkthrough1::Preset& weapon);

}  // namespace utilities
