#pragma once
// UIPanel: groups the widgets below it: their alpha is multiplied by the panel's (and its parent
// panels'), the panel's depth orders them against other panels, and the clipping region limits
// what shows.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Transform;

class UIPanel : public MonoBehaviour {
public:
    enum class Clipping { None, TextureMask, SoftClip, ConstrainButDontClip };

    static void Describe(reflection::ClassBuilder<UIPanel, MonoBehaviour>& c);
    UIPanel() = default;
    UIPanel(const UIPanel&) = default;

    float alpha() const noexcept { return alpha_; }
    void setAlpha(float value);  // clamped to 0..1
    float finalAlpha() const;
    int depth() const noexcept { return depth_; }
    void setDepth(int value) noexcept { depth_ = value; }

    Clipping clipping = Clipping::None;
    // (centre x, centre y, width, height) of the clip region in the panel's space, before the offset.
    Vector4 baseClipRegion = Vector4(0.0f, 0.0f, 300.0f, 200.0f);
    Vector2 clipOffset;
    Vector2 clipSoftness = Vector2(4.0f, 4.0f);

    bool hasClipping() const noexcept { return clipping == Clipping::SoftClip || clipping == Clipping::TextureMask; }
    // The clip region with the offset applied.
    Vector4 finalClipRegion() const;
    // A world point within the clip region (always, without clipping).
    bool IsVisible(const Vector3& worldPosition) const;

    static std::vector<UIPanel*> list();
    // The nearest panel at or above `start`. Without one, and with `createIfMissing`, a panel is
    // added to the kit's root above it (else to the hierarchy's root), with a warning naming the
    // object that needed it.
    static UIPanel* Find(Transform* start, bool createIfMissing = false);

protected:
    // Registration, kept out of OnEnable/OnDisable so that subclasses may override those freely.
    void onEnabled() override;
    void onDisabled() override;

private:
    float alpha_ = 1.0f;
    int depth_ = 0;
};

}  // namespace engine
