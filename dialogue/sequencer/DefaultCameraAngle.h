#pragma once
// Names the camera angle that camera commands use for the character whose object carries it, when
// a command asks for the subject's default angle. It does nothing by itself; the sequencer reads
// it through AngleOf.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace dialogue {

class DefaultCameraAngle : public engine::MonoBehaviour {
public:
    // The sequencer's standard camera angle: what a subject without this component gets, and so
    // what an unedited component gives.
    static constexpr std::string_view StandardCameraAngle = "Standard";
    static constexpr std::string_view ComponentMenu = "Dialogue/Actor/Default Camera Angle";

    static void Describe(engine::reflection::ClassBuilder<DefaultCameraAngle, engine::MonoBehaviour>& c);

    std::string cameraAngle{StandardCameraAngle};

    // The cameraAngle of the first component on the subject's object or its active descendants
    // (its own object first, then depth first; enabled or not); the standard angle for a missing
    // or destroyed subject or one without the component.
    static std::string AngleOf(const engine::Ref<engine::Transform>& subject);
};

}  // namespace dialogue
