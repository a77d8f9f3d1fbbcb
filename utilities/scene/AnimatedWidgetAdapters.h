#pragma once
// Fields an animation clip can drive, copied every late update into the widget kit's widget (and
// panel) on the same object, whose own properties a clip cannot reach.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class UIPanel;
class UIWidget;
}  // namespace engine

namespace utilities {

class AnimatedWidgetAlpha : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatedWidgetAlpha, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void LateUpdate() override;
    float alpha = 1.0f;

private:
    void Apply();
    engine::Ref<engine::UIWidget> widget_;
    engine::Ref<engine::UIPanel> panel_;
};

class AnimatedWidgetColor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatedWidgetColor, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void LateUpdate() override;
    engine::Color color = engine::Color::white;

private:
    void Apply();
    engine::Ref<engine::UIWidget> widget_;
};

class AnimatedWidgetSize : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatedWidgetSize, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void LateUpdate() override;
    float width = 1.0f;
    float height = 1.0f;

private:
    void Apply();
    engine::Ref<engine::UIWidget> widget_;
};

}  // namespace utilities
