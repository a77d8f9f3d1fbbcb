/*
 * Chooses a level of detail from how large the object appears to the camera and switches meshes,
 * child objects or both to match. Start checks the setup and applies a first level; from then on
 * Update calls UpdateLevel on the frames its interval selects. UpdateLevel takes the forced level,
 * or else passes ScreenSize through LevelForScreenSize, and hands a changed result to ShowLevel.
 * ScreenSize relies on centerOffset, objectSize and screenScale, which RecalculateBounds caches
 * for the current camera and screen width, so that method has to run first and again when those
 * change.
 */
#include "meshtools/simplify/LodSwitcher.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/GameObjectExtensions.h"

namespace meshtools {

using engine::Mathf;
using engine::Vector3;

void LodSwitcher::Describe(engine::reflection::ClassBuilder<LodSwitcher, engine::MonoBehaviour>& c) {
    using L = LodSwitcher;
    c.field("meshes", &L::meshes);
    c.field("levelObjects", &L::levelObjects);
    c.field("maxDistance", &L::maxDistance);
    c.field("lodCamera", &L::lodCamera);
    c.field("meshFilter", &L::meshFilter);
    c.field("skinnedRenderer", &L::skinnedRenderer);
    c.field("centerOffset", &L::centerOffset);
    c.field("screenScale", &L::screenScale);
    c.field("objectSize", &L::objectSize);
    c.field("forcedLevel", &L::forcedLevel);
    c.field("currentLevel", &L::currentLevel);
    c.field("frameOffset", &L::frameOffset);
    c.field("updateInterval", &L::updateInterval);
    c.method("SetForcedLevel", &L::SetForcedLevel);
    c.method("ClearForcedLevel", &L::ClearForcedLevel);
    c.method("CurrentLevel", &L::CurrentLevel);
    c.method("ShowLevel", &L::ShowLevel);
    c.method("UpdateLevel", &L::UpdateLevel);
    c.method("RecalculateBounds", &L::RecalculateBounds);
}

void LodSwitcher::Start() {
    // Gives instances different offsets, so that objects started together do not all check in the
    // same frame.
    frameOffset = Mathf::RoundToInt(engine::Random::value() * 10.0f);
    int highest = 0;
    if (!meshes.empty()) {
        // highest is the index of the coarsest level and also the number of thresholds needed,
        // since level 0 has none: 3 meshes give 2. With both lists filled, the longer one decides.
        highest = static_cast<int>(meshes.size()) - 1;
    } else if (levelObjects.empty()) {
        engine::Debug::LogWarning(texts::kLodNoLevels + gameObject()->name(), this);
        setEnabled(false);
    }
    if (!levelObjects.empty()) highest = std::max(highest, static_cast<int>(levelObjects.size()) - 1);
    // Absent thresholds fail this check even for a single level, which needs a list that is
    // present but empty. Testing enabled() first avoids a second warning for an object without
    // levels.
    if (enabled() && (!thresholds || static_cast<int>(thresholds->size()) != highest)) {
        engine::Debug::LogWarning(texts::kLodThresholdCount + gameObject()->name() + texts::kLodThresholdCountExpected +
                                      std::to_string(highest),
                                  this);
        // This does not leave Start; the lines below still run.
        setEnabled(false);
    }
    ShowLevel(0);
    RecalculateBounds();
    // With -1 here, UpdateLevel sees a level of 0 or more as a change, so the first one is applied
    // even when it is 0.
    currentLevel = -1;
    UpdateLevel();
}

void LodSwitcher::Update() {
    // Keeps the modulo below from dividing by zero when updateInterval is 0. With interval 10 and
    // offset 3, frames 7, 17 and 27 do the check.
    const int interval = std::max(1, updateInterval);
    if ((engine::Time::frameCount() + frameOffset) % interval == 0) UpdateLevel();
}

int LodSwitcher::MaxLevel() const noexcept { return thresholds ? static_cast<int>(thresholds->size()) : 0; }

// A negative argument becomes 0 and so forces full detail; ClearForcedLevel is the way back to the
// automatic choice.
void LodSwitcher::SetForcedLevel(int level) { forcedLevel = std::max(0, std::min(MaxLevel(), level)); }

void LodSwitcher::ClearForcedLevel() { forcedLevel = -1; }

// The level is the number of thresholds above the size. With 0.6 and 0.3, a size of 0.4 gives 1
// and 0.2 gives 2, while exactly 0.6 still gives 0.
int LodSwitcher::LevelForScreenSize(float size) const {
    if (size < 0.0f) return -1;
    int level = 0;
    if (thresholds)
        for (float t : *thresholds) level += size < t ? 1 : 0;
    return level;
}

void LodSwitcher::UpdateLevel() {
    const int level = forcedLevel >= 0 ? forcedLevel : LevelForScreenSize(ScreenSize());
    if (level != currentLevel) ShowLevel(level);
}

void LodSwitcher::ShowLevel(int level) {
    if (level == currentLevel) return;
    level = std::min(level, MaxLevel());
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (level < 0) {
        if (renderer) renderer->setEnabled(false);
        currentLevel = level;
        return;
    }
    if (!meshes.empty()) {
        // Undoes the hiding that a negative level causes above.
        if (renderer) renderer->setEnabled(true);
        // There may be more level objects than meshes; a level without a mesh leaves the last one
        // in place.
        if (level < static_cast<int>(meshes.size())) {
            if (!skinnedRenderer && !meshFilter) CacheRenderers();
            if (skinnedRenderer)
                skinnedRenderer->setSharedMesh(meshes[level].get());
            else if (meshFilter)
                meshFilter->setSharedMesh(meshes[level].get());
        }
    }
    for (std::size_t i = 0; i < levelObjects.size(); ++i) levelObjects[i]->SetActive(static_cast<int>(i) == level);
    currentLevel = level;
}

engine::Camera* LodSwitcher::ViewCamera() const {
    if (engine::Camera* camera = lodCamera.get()) return camera;
    return engine::Camera::main();
}

// The order matters: the world bounds come first, and a skinned renderer then replaces them with
// its own local bounds. Without a camera the bounds are still updated, but screenScale keeps its
// old value.
void LodSwitcher::RecalculateBounds() {
    const engine::Bounds bounds = GameObjectExtensions::GetWorldBounds(gameObject());
    centerOffset = bounds.center - transform()->position();
    objectSize = bounds.size().magnitude();
    if (!skinnedRenderer && !meshFilter) CacheRenderers();
    if (skinnedRenderer) {
        const engine::Bounds local = skinnedRenderer->localBounds();
        objectSize = local.size().magnitude();
        centerOffset = local.center;
        updateInterval = 1;
    }
    engine::Camera* camera = ViewCamera();
    if (!camera) {
        engine::Debug::LogWarning(texts::kLodNoCamera + gameObject()->name(), this);
        return;
    }
    const float w = static_cast<float>(engine::Screen::width());
    // Projects two points 100 pixels apart at depth 1. If they are 0.2 units apart, a pixel covers
    // 0.002 units and screenScale becomes 500.
    const Vector3 p1 = camera->ScreenToWorldPoint({(w - 100.0f) * 0.5f, 0.0f, 1.0f});
    const Vector3 p2 = camera->ScreenToWorldPoint({(w + 100.0f) * 0.5f, 0.0f, 1.0f});
    screenScale = 1.0f / (Vector3::Distance(p1, p2) / 100.0f);
}

void LodSwitcher::SetCamera(engine::Camera* camera) {
    lodCamera = camera;
    RecalculateBounds();
}

engine::Mesh* LodSwitcher::GetLevelMesh(int level) const {
    if (level < 0 || level >= static_cast<int>(meshes.size())) return nullptr;
    return meshes[level].get();
}

void LodSwitcher::SetLevelMesh(engine::Mesh* mesh, int level) {
    if (level < 0) return;
    if (static_cast<int>(meshes.size()) < level + 1) meshes.resize(level + 1);
    // MaxLevel comes from the threshold count and ShowLevel clamps to it, so the list must grow
    // with the meshes. New entries are 0, which no size from 0 up falls below, so they select
    // nothing until SetLevelThreshold replaces them.
    if (level > 0) {
        if (!thresholds) thresholds.emplace();
        if (static_cast<int>(thresholds->size()) < level) thresholds->resize(level, 0.0f);
    }
    meshes[level] = mesh;
    if (level == currentLevel) {
        // ShowLevel returns early for the level already shown, so the new mesh would not appear
        // without this reset.
        currentLevel = -1;
        ShowLevel(level);
    }
    RecalculateBounds();
}

void LodSwitcher::SetLevelThreshold(int level, float size) {
    if (level < 1) return;
    if (!thresholds) thresholds.emplace();
    std::vector<float>& t = *thresholds;
    if (static_cast<int>(t.size()) < level) t.resize(level, 0.0f);
    // Runs from front to back so that a default can halve an entry filled just before it. Setting
    // level 3 to 0.1 on an empty list gives 0.6, 0.3, 0.1. Nonzero entries of other levels stay as
    // they are.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (static_cast<int>(i) == level - 1)
            t[i] = size;
        else if (t[i] == 0.0f)
            t[i] = i == 0 ? 0.6f : t[i - 1] * 0.5f;
    }
}

float LodSwitcher::ScreenSize() const {
    const engine::Camera* camera = ViewCamera();
    if (!camera) throw engine::NullReferenceException(texts::kLodNoCameraError);
    const float d = Vector3::Distance(camera->transform()->position(), transform()->position() + centerOffset);
    if (maxDistance > 0.0f && d > maxDistance) return -1.0f;
    // At the centre the size has no bound: the most detailed level, never culled.
    if (!(d > 1e-6f)) return std::numeric_limits<float>::max();
    const float width = static_cast<float>(engine::Screen::width());
    // With objectSize 2, screenScale 500, distance 5 and width 2000 the share is 0.1. At distance
    // 5.2 it is about 0.096, which rounds back to 0.1, so small camera moves do not change the
    // level.
    return Mathf::Round(objectSize * screenScale / d / width * 40.0f) * 0.025f;
}

Vector3 LodSwitcher::CameraPositionForLevel(int level) {
    RecalculateBounds();
    engine::Camera* camera = ViewCamera();
    if (!camera) throw engine::NullReferenceException(texts::kLodNoCameraError);
    if (level >= 1 && level <= MaxLevel()) {
        // Solves the ScreenSize formula for the distance, without its rounding: 2 * 500 / 2000 /
        // 0.1 = 5. The threshold is a divisor and must not be 0.
        const float d = objectSize * screenScale / static_cast<float>(engine::Screen::width()) / (*thresholds)[level - 1];
        // Steps back from the bounds centre along the camera's own view direction, so a camera
        // moved there with its rotation unchanged looks straight at the centre.
        return transform()->position() + centerOffset + camera->transform()->rotation() * (Vector3::back * d);
    }
    return camera->transform()->position();
}

// The MeshFilter is looked up only when there is no skinned renderer, matching the precedence in
// ShowLevel.
void LodSwitcher::CacheRenderers() {
    skinnedRenderer = GetComponent<engine::SkinnedMeshRenderer>();
    if (!skinnedRenderer) meshFilter = GetComponent<engine::MeshFilter>();
}

}  // namespace meshtools
