#pragma once
// UIRoot: the top of a widget hierarchy; it decides the height in virtual pixels the interface
// is laid out for. (The stand-in draws nothing, so the root's transform is left as it is.)

#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace engine {

class UIRoot : public MonoBehaviour {
public:
    enum class Scaling { Flexible, Constrained, ConstrainedOnMobiles };

    static void Describe(reflection::ClassBuilder<UIRoot, MonoBehaviour>& c);
    UIRoot() = default;
    UIRoot(const UIRoot&) = default;

    Scaling scalingStyle = Scaling::Flexible;
    int manualHeight = 720;
    int minimumHeight = 320;
    int maximumHeight = 1536;

    // Flexible: the screen's height kept within the minimum and maximum; otherwise manualHeight.
    int activeHeight() const;
    // Virtual pixels per screen pixel.
    float pixelSizeAdjustment() const;

    // Every enabled root, in the order enabled.
    static std::vector<UIRoot*> list();
    // Sends a message to every root's hierarchy (no receiver required).
    static void Broadcast(std::string_view funcName);

protected:
    // Registration, kept out of OnEnable/OnDisable so that subclasses may override those freely.
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
