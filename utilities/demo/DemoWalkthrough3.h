#pragma once
// The free-play tour: a title page showing the frozen player under a swaying camera with the
// scene's TitleHiddenObject hidden, and a play page with free movement; a player who strays more
// than 100 units from the start is put back. The play page's next arrow loads build index 1.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "utilities/demo/DemoPlayerControl.h"

namespace utilities {

// Marks the scene object the free-play title page hides.
class TitleHiddenObject : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TitleHiddenObject, engine::MonoBehaviour>&) {}
};

class DemoWalkthrough3 : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DemoWalkthrough3, engine::MonoBehaviour>& c);

    static constexpr float kStrayDistance = 100.0f;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    engine::Ref<engine::GameObject> player;
    std::unique_ptr<DemoPlayerControl> demo;
    engine::Ref<engine::Component> hiddenObject;
    engine::Ref<engine::Texture> previousArrow, nextArrow;
    engine::Vector3 startPosition{113.0f, 106.0f, -87.0f};
    engine::Vector3 titlePosition{113.0f, 106.0f, -87.0f};
    engine::Vector2 startRotation{13.0f, 153.5f};
    engine::Vector2 titleRotation{13.0f, 153.5f};

private:
    void TitlePage();
    void PlayPage();
};

}  // namespace utilities
