#pragma once
// A toolbar at the bottom of the screen that loads one of the three demo scenes by build index.

#include <array>
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace meshtools {

class DemoSceneSelector : public engine::MonoBehaviour {
public:
    void Start() override;
    void OnGUI() override;

    int sceneIndex() const noexcept { return sceneIndex_; }
    const std::array<std::string, 3>& captions() const noexcept { return captions_; }

private:
    int sceneIndex_ = 0;
    std::array<std::string, 3> captions_{"Fracture", "Mouse tools", "Triangulator"};
};

}  // namespace meshtools
