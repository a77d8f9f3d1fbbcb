#pragma once
// Immediate-mode GUI scripts: a round radar of tagged objects around a centre object, a spinner
// in the top-left corner, four fixed labels, and a component with no behaviour that scenes put
// where an object only needs to carry a script.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace game {

// Four labels in the default style: one along the bottom, one at the left, two at the right.
void DrawFourLabels(std::span<const std::string_view, 4> texts);

class RadarHud : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RadarHud, engine::MonoBehaviour>& c);
    void Start() override;
    void OnGUI() override;
    // (0, 0) once the centre object is gone.
    engine::Vector2 WorldToRadar(engine::Vector3 position) const;
    void DrawBlips(std::span<engine::GameObject* const> objects, engine::Texture* texture) const;

    engine::Vector2 Position;
    float Size = 400.0f;
    float Range = 100.0f;
    std::vector<engine::Ref<engine::Texture>> BlipTextures;  // by the index of Tags
    std::vector<std::string> Tags;
    engine::Ref<engine::Texture> CentreIcon;
    engine::Ref<engine::Texture> Background;
    engine::Vector2 Offset;
    int Anchor = 0;
    float Zoom = 1.0f;
    float BlipScale = 1.0f;
    bool RotateWithHeading = false;
    engine::Ref<engine::GameObject> Centre;
    bool Visible = true;
    engine::Color Tint = engine::Color::white;
};

class SpinnerGui : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SpinnerGui, engine::MonoBehaviour>& c);
    static constexpr float kDegreesPerFrame = 2.0f;
    void OnGUI() override;

    engine::Ref<engine::Texture> SpinnerTexture;
    engine::Ref<engine::Texture> FrameTexture;
};

class FixedLabelsGui : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FixedLabelsGui, engine::MonoBehaviour>& c);
    static constexpr std::array<std::string_view, 4> kTexts{
        "Walk with W A S D", "Look with the mouse", "Jump with Space", "Press Escape for the menu"};
    void OnGUI() override;
};

class PlaceholderComponent : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlaceholderComponent, engine::MonoBehaviour>& c);
};

}  // namespace game
