/*
 * Picks a start scene, a render size and a layout from fixed tables when a scene's components
 * start. The lookups in the device namespace are plain functions of the generation number, and the
 * components pass in the current device and act on the answer. An unknown generation or resolution
 * yields None or an empty optional, and then no scene is loaded and no resolution is set. The
 * scene and size tables are independent: generation 30 has a size but no route, 8 a route but no
 * size.
 */
#include "shell/settings/DeviceAdaptation.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "shell/flow/SceneLabels.h"

namespace game {

using namespace engine;

namespace device {

namespace {

bool In(std::initializer_list<int> list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// Generation 16 is tested apart from the standard list because it loads the same scene but keeps
// ObjectToRemove. Numbers in no list, such as 14, fall through to None.
Route RouteOf(int generation) {
    if (In({8, 10, 11, 15}, generation)) return Route::Legacy;
    if (generation == 16) return Route::StandardKeepObject;
    if (In({12, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 35, 37, 38, 39}, generation))
        return Route::Standard;
    return Route::None;
}

std::optional<RenderSize> RenderSizeOf(int generation) {
    struct Row {
        std::initializer_list<int> generations;
        RenderSize size;
    };
    static const Row rows[] = {
        {{13, 17, 18, 21, 22, 25, 26, 29}, {960, 540}},
        {{31, 32, 37, 38}, {1136, 640}},
        {{39}, {1280, 591}},
        {{10}, {768, 576}},
        {{12, 16, 19, 20, 23}, {1024, 768}},
        {{24, 28}, {1280, 960}},
        {{27, 30, 35}, {1400, 1050}},
    };
    // No generation stands in two rows, so the order of the rows does not matter; a number added
    // twice would take the first row's size.
    for (const Row& row : rows)
        if (In(row.generations, generation)) return row.size;
    return std::nullopt;
}

}  // namespace device

void DeviceSceneRouter::Describe(reflection::ClassBuilder<DeviceSceneRouter, MonoBehaviour>& c) {
    c.field("ObjectToRemove", &DeviceSceneRouter::ObjectToRemove);
}

// Where the object is removed, that is requested before the scene load.
void DeviceSceneRouter::Start() {
    switch (device::RouteOf(Device::generation())) {
        case device::Route::Legacy:
            Object::Destroy(ObjectToRemove.get());
            SceneManager::LoadScene(kLegacyDeviceScene);
            break;
        case device::Route::Standard:
            Object::Destroy(ObjectToRemove.get());
            SceneManager::LoadScene(SceneNameOf(SceneLabel::StandardDeviceScene));
            break;
        case device::Route::StandardKeepObject:
            SceneManager::LoadScene(SceneNameOf(SceneLabel::StandardDeviceScene));
            break;
        case device::Route::None:
            break;
    }
}

void RenderResolutionChooser::Start() {
    if (const auto size = device::RenderSizeOf(Device::generation()))
        Screen::SetResolution(size->width, size->height, true, device::kRefreshRate);
}

std::string NativeResolutionOverride::KeyOf(int width, int height) {
    return std::to_string(width) + std::string(kSeparator) + std::to_string(height);
}

// The whole key must match, width first: "2436x1125" gives 1342 by 620, while "1125x2436" finds
// nothing.
std::optional<RenderSize> NativeResolutionOverride::SizeOf(std::string_view key) {
    for (const Entry& entry : kEntries)
        if (entry.key == key) return entry.size;
    return std::nullopt;
}

void NativeResolutionOverride::Start() {
    const Resolution current = Screen::currentResolution();
    if (const auto size = SizeOf(KeyOf(current.width, current.height)))
        Screen::SetResolution(size->width, size->height, true, device::kRefreshRate);
}

void NotchLayoutSwitch::Describe(reflection::ClassBuilder<NotchLayoutSwitch, MonoBehaviour>& c) {
    c.field("standardObject", &NotchLayoutSwitch::standardObject);
    c.field("notchObject", &NotchLayoutSwitch::notchObject);
}

// Sets both objects from one flag, so exactly one is active whatever the scene had saved. Both
// references must be assigned, as neither is tested.
void NotchLayoutSwitch::Start() {
    const bool notch = Device::generation() == device::kNotchGeneration;
    standardObject->SetActive(!notch);
    notchObject->SetActive(notch);
}

}  // namespace game
