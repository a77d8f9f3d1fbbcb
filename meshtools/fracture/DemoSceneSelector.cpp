/*
 * Start marks the running scene's button, and OnGUI redraws the toolbar and loads the scene whose
 * button was picked.
 */
#include "meshtools/fracture/DemoSceneSelector.h"

#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/scene/SceneManager.h"

namespace meshtools {

void DemoSceneSelector::Start() { sceneIndex_ = engine::SceneManager::GetActiveScene().buildIndex(); }

void DemoSceneSelector::OnGUI() {
    const engine::Rect area(10.0f, static_cast<float>(engine::Screen::height()) - 30.0f,
                            static_cast<float>(engine::Screen::width()) - 20.0f, 20.0f);
    // The button position doubles as build index, so captions and build order must match.
    sceneIndex_ = engine::GUI::Toolbar(area, sceneIndex_, captions_);
    if (engine::GUI::changed()) engine::SceneManager::LoadScene(sceneIndex_);
}

}  // namespace meshtools
