/*
 * Shows one demo object at a time and lets the viewer inspect it or its parts with a smoothed
 * camera. LodDemoSwitcher activates the chosen object and passes it to the main camera's
 * LodInspectCamera through SetRoot, while a click on a LodDemoSelectable reaches the same camera
 * through Focus. That camera keeps two references, root for the whole object and focused for what
 * is being inspected, and takes its mesh counts from focused. Input and Focus move only
 * wantedPosition; Update eases the real camera after it. LodLevelLabel works on its own and draws
 * its switcher's level at its own place in the scene.
 */
#include "utilities/demo/LodDemoScene.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Time.h"
#include "meshtools/extensions/GameObjectExtensions.h"
#include "meshtools/extensions/MeshExtensions.h"
#include "meshtools/simplify/LodSwitcher.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::GameObject;
using engine::GUI;
using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::Rect;
using engine::Vector3;
using meshtools::LodSwitcher;

namespace {

// Null without a main camera or without the component on it; callers then skip the camera step.
LodInspectCamera* MainInspectCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<LodInspectCamera>() : nullptr;
}

// Changes the shared skin, so labels drawn later with that style are black too.
void BlackLabels() { GUI::skin()->label.normal.textColor = engine::Color::black; }

}  // namespace

void LodDemoSwitcher::Describe(engine::reflection::ClassBuilder<LodDemoSwitcher, engine::MonoBehaviour>& c) {
    c.field("objects", &LodDemoSwitcher::objects);
    c.field("objectLabels", &LodDemoSwitcher::objectLabels);
    c.field("current", &LodDemoSwitcher::current);
    c.field("lodChoice", &LodDemoSwitcher::lodChoice);
    c.method("Select", &LodDemoSwitcher::Select);
    c.method("SetLodChoice", &LodDemoSwitcher::SetLodChoice);
}

LodDemoSwitcher::LodDemoSwitcher() {
    // A label's position in the grid is used as the index into objects, so both lists need the
    // same order.
    for (std::string_view label : names::kLodObjectLabels) objectLabels.emplace_back(label);
}

void LodDemoSwitcher::Start() {
    const int levels = static_cast<int>(engine::QualitySettings::names().size());
    // The last quality level is selected: with six names that is index 5. An empty list leaves the
    // setting alone.
    if (levels > 0) engine::QualitySettings::SetQualityLevel(levels - 1, true);
    for (std::size_t i = 1; i < objects.size(); ++i)
        if (GameObject* go = objects[i].get()) go->SetActive(false);
    Select(0);
}

void LodDemoSwitcher::Select(int index) {
    // Checked before anything changes, so a bad index or an empty slot leaves the present object
    // showing.
    if (index < 0 || index >= static_cast<int>(objects.size()) || !objects[static_cast<std::size_t>(index)]) {
        engine::Debug::LogError("LodDemoSwitcher: no demo object at index " + std::to_string(index), this);
        return;
    }
    // Hiding comes before showing so that selecting the current index again still ends with the
    // object active; the other way round it would end hidden.
    if (current >= 0 && current < static_cast<int>(objects.size()))
        if (GameObject* old = objects[static_cast<std::size_t>(current)].get()) old->SetActive(false);
    GameObject* shown = objects[static_cast<std::size_t>(index)].get();
    shown->SetActive(true);
    current = index;
    if (LodInspectCamera* inspect = MainInspectCamera()) inspect->SetRoot(shown);
}

void LodDemoSwitcher::SetLodChoice(int choice) {
    // Remembered even when no object can take it, so the grid still shows the choice.
    lodChoice = choice;
    if (current < 0 || current >= static_cast<int>(objects.size())) return;
    GameObject* shown = objects[static_cast<std::size_t>(current)].get();
    if (!shown) return;
    for (LodSwitcher* s : shown->GetComponentsInChildren<LodSwitcher>(false)) {
        // Choice 0 hands the level back to the switcher, and higher choices are one above the
        // level they force: choice 3 forces level 2.
        if (choice <= 0)
            s->ClearForcedLevel();
        else
            s->SetForcedLevel(choice - 1);
    }
}

void LodDemoSwitcher::OnGUI() {
    BlackLabels();
    GUI::Label(Rect(2, 70, 200, 100), names::kLodObjectHeading);
    const int chosen = GUI::SelectionGrid(Rect(2, 90, 250, 80), current, objectLabels, 1);
    // OnGUI runs several times a frame, so Select is called only when the grid's answer differs.
    if (chosen != current) Select(chosen);
    // The level grid below belongs to this one object; the others end here.
    if (current != kSwitchingObject) return;
    const float w = static_cast<float>(engine::Screen::width());
    GUI::Label(Rect(w - 102, 2, 100, 24), names::kLodLevelHeading);
    static const std::vector<std::string> choices(std::begin(names::kLodChoices), std::end(names::kLodChoices));
    const int level = GUI::SelectionGrid(Rect(w - 102, 24, 100, 110), lodChoice, choices, 1);
    if (level != lodChoice) SetLodChoice(level);
}

void LodInspectCamera::Describe(engine::reflection::ClassBuilder<LodInspectCamera, engine::MonoBehaviour>& c) {
    c.field("moveSpeed", &LodInspectCamera::moveSpeed);
    c.field("zoomSpeed", &LodInspectCamera::zoomSpeed);
    c.field("yawSpeed", &LodInspectCamera::yawSpeed);
    c.field("pitchSpeed", &LodInspectCamera::pitchSpeed);
    c.field("minPitch", &LodInspectCamera::minPitch);
    c.field("maxPitch", &LodInspectCamera::maxPitch);
    c.field("rotationSmoothing", &LodInspectCamera::rotationSmoothing);
    c.field("startPosition", &LodInspectCamera::startPosition);
    c.field("wantedPosition", &LodInspectCamera::wantedPosition);
    c.field("root", &LodInspectCamera::root);
    c.field("focused", &LodInspectCamera::focused);
    c.field("triangleCount", &LodInspectCamera::triangleCount);
    c.field("subMeshCount", &LodInspectCamera::subMeshCount);
    c.field("lodLevel", &LodInspectCamera::lodLevel);
    c.field("yaw", &LodInspectCamera::yaw);
    c.field("pitch", &LodInspectCamera::pitch);
    c.method("SetRoot", &LodInspectCamera::SetRoot);
    c.method("Focus", &LodInspectCamera::Focus);
    c.method("RefreshStats", &LodInspectCamera::RefreshStats);
}

void LodInspectCamera::Start() {
    // With both positions equal the camera rests where the scene put it until there is input or a
    // focus. startPosition is also where a reset returns to.
    startPosition = wantedPosition = transform()->position();
    // The method is looked up by name, so the string has to match the one registered in Describe.
    InvokeRepeating("RefreshStats", 0.1f, 1.0f);
}

// Keeps the viewer on the same part when the object changes. If a part was focused, the child of
// the same name in the new object takes over and the camera moves to it. If the whole object was
// focused, only the references change and the camera stays on its course.
void LodInspectCamera::SetRoot(GameObject* newRoot) {
    GameObject* part = focused.get();
    if (part && part != root.get() && newRoot) {
        const std::string name = part->name();
        root = engine::Ref<GameObject>(newRoot);
        GameObject* same = meshtools::GameObjectExtensions::FindChildByName(newRoot, name);
        // Without a part of that name the whole new object takes the focus.
        Focus(same ? same : newRoot);
        return;
    }
    root = engine::Ref<GameObject>(newRoot);
    focused = engine::Ref<GameObject>(newRoot);
}

void LodInspectCamera::Focus(GameObject* target) {
    if (!target) {
        // A null target sends the camera home but leaves focused as it is, so the statistics still
        // describe the previous target.
        wantedPosition = startPosition;
    } else {
        focused = engine::Ref<GameObject>(target);
        const engine::Bounds b = meshtools::GameObjectExtensions::GetWorldBounds(target);
        // Backs away from the centre against the present view direction, so the viewing angle is
        // kept. The length of the extents is the radius of a sphere around the box: a 2 by 2 by 2
        // box gives about 1.73, and with the margin a distance of 2.23.
        wantedPosition = b.center + transform()->rotation() * (Vector3::back * (b.extents.magnitude() + 0.5f));
    }
    RefreshStats();
}

void LodInspectCamera::RefreshStats() {
    triangleCount = 0;
    subMeshCount = 0;
    // Minus one means there is no level to report, and StatsText then leaves that part out.
    lodLevel = -1;
    GameObject* target = focused.get();
    if (!target) return;
    if (auto meshes = meshtools::GameObjectExtensions::GetSharedMeshes(target, false)) {
        for (const engine::Mesh* mesh : *meshes) {
            if (!mesh) continue;
            subMeshCount += mesh->subMeshCount();
            triangleCount += meshtools::MeshExtensions::TriangleCount(mesh);
        }
    }
    // A level is reported only for a focused part that carries a switcher itself, not for the
    // whole object.
    if (target != root.get())
        if (LodSwitcher* s = target->GetComponent<LodSwitcher>()) lodLevel = s->CurrentLevel();
}

void LodInspectCamera::Update() {
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    // Covers a share of the remaining distance each frame, so the camera slows as it arrives: a
    // frame of 0.02 seconds covers 6 percent.
    t->setPosition(Vector3::Lerp(t->position(), wantedPosition, dt * 3.0f));
    const float move = Input::GetAxis(names::kVertical) * moveSpeed;
    const float strafe = Input::GetAxis(names::kHorizontal) * moveSpeed * 0.8f;
    // The mouse turns the view only while the viewer moves or holds the left button, so the
    // pointer can travel to the GUI without swinging the camera.
    if (move != 0.0f || Input::GetMouseButton(0) || strafe != 0.0f) {
        yaw += Input::GetAxis(names::kLookX) * yawSpeed;
        pitch = Mathf::Clamp(pitch + Input::GetAxis(names::kLookY) * pitchSpeed, minPitch, maxPitch);
    }
    t->setRotation(Quaternion::Slerp(t->rotation(), Quaternion::Euler(-pitch, yaw, 0.0f), rotationSmoothing * dt));
    // Read back after the smoothing, so movement follows the view on screen and not the angles it
    // is still turning towards.
    const Quaternion r = t->rotation();
    wantedPosition += r * Vector3::forward * (move + Input::GetAxis(names::kScrollWheel) * zoomSpeed);
    wantedPosition += r * Vector3::right * strafe;
    // Limits the target height to -1, which keeps the camera from being steered far below the
    // scene.
    wantedPosition.y = std::max(wantedPosition.y, -1.0f);
}

std::string LodInspectCamera::StatsText() const {
    const GameObject* target = focused.get();
    std::string text = !target ? std::string(names::kLodNothingFocused)
                       : target == root.get() ? std::string(names::kLodWholeObject)
                                              : target->name();
    text += std::string(names::kLodSubmeshes) + std::to_string(subMeshCount) + std::string(names::kLodTriangles) +
            std::to_string(triangleCount);
    if (lodLevel >= 0)
        text += std::string(names::kLodLevelOpen) + std::string(names::kLodLevelText) + std::to_string(lodLevel) +
                std::string(names::kLodLevelClose);
    return text;
}

void LodInspectCamera::ResetView() {
    // Only targets are set here; Update then glides the camera back and turns it level.
    wantedPosition = startPosition;
    focused = root;
    yaw = pitch = 0.0f;
}

void LodInspectCamera::OnGUI() {
    BlackLabels();
    GUI::Label(Rect(2, 2, 200, 100), StatsText());
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (GUI::Button(Rect(w - 97, h - 27, 95, 25), names::kLodResetView)) ResetView();
}

void LodDemoSelectable::Describe(engine::reflection::ClassBuilder<LodDemoSelectable, engine::MonoBehaviour>& c) {
    c.field("highlight", &LodDemoSelectable::highlight);
    c.field("resetsView", &LodDemoSelectable::resetsView);
}

void LodDemoSelectable::Start() {
    if (engine::Behaviour* h = highlight.get()) h->setEnabled(false);
}

void LodDemoSelectable::OnMouseEnter() {
    if (engine::Behaviour* h = highlight.get()) h->setEnabled(true);
}

void LodDemoSelectable::OnMouseExit() {
    if (engine::Behaviour* h = highlight.get()) h->setEnabled(false);
}

void LodDemoSelectable::OnMouseUp() {
    // With resetsView set, a click passes null, which Focus treats as a return to the start
    // position.
    if (LodInspectCamera* inspect = MainInspectCamera()) inspect->Focus(resetsView ? nullptr : gameObject());
}

void LodLevelLabel::Describe(engine::reflection::ClassBuilder<LodLevelLabel, engine::MonoBehaviour>& c) {
    c.field("switcher", &LodLevelLabel::switcher);
    c.field("heightOffset", &LodLevelLabel::heightOffset);
}

void LodLevelLabel::OnGUI() {
    LodSwitcher* s = switcher.get();
    engine::Camera* camera = engine::Camera::main();
    if (!s || !camera) return;
    const Vector3 p = camera->WorldToScreenPoint(transform()->position() + Vector3(0.0f, heightOffset, 0.0f));
    // A point behind the camera still projects to screen coordinates, so without this test its
    // label would appear in front.
    if (p.z <= 0.0f) return;
    // A copy, so the colour and alignment set here do not reach the shared skin.
    engine::GUIStyle style = GUI::skin()->label;
    style.normal.textColor = engine::Color::black;
    style.alignment = engine::TextAnchor::LowerCenter;
    // Screen y counts from the bottom and GUI y from the top, hence the subtraction. At height
    // 1080 and p.y 300 the box runs from 760 to 780, so its lower edge, where the text sits, meets
    // the projected point.
    GUI::Label(Rect(p.x - 50, static_cast<float>(engine::Screen::height()) - p.y - 20, 100, 20),
               std::string(names::kLodLevelLabel) + std::to_string(s->CurrentLevel()), style);
}

}  // namespace utilities
