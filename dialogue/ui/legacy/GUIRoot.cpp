/*
 * Starts the drawing of the whole control tree on each GUI event, setting the skin first so that
 * the controls draw with it.
 */
#include "dialogue/ui/legacy/GUIRoot.h"

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void GUIRoot::Describe(engine::reflection::ClassBuilder<GUIRoot, GUIControl>& c) {
    c.method("ManualRefresh", &GUIRoot::ManualRefresh);
}

void GUIRoot::OnGUI() {
    if (guiSkin) engine::GUI::setSkin(guiSkin.get());
    // Edit mode has no screen-size change to wait for.
    if (!engine::Application::isPlaying()) ManualRefresh();
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // Input measures y from the bottom of the screen and the GUI from the top: on a screen 1080
    // high, a mouse y of 1000 becomes 80.
    Draw(engine::Vector2(mouse.x, static_cast<float>(engine::Screen::height()) - mouse.y));
}

void GUIRoot::ManualRefresh() {
    Refresh(engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
}

}  // namespace dialogue
