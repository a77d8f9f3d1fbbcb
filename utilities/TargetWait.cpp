/*
 * Builds and logs the warning for a wait that begins, such as "'Rig': target is not set or was
 * destroyed; waiting for one.", with the owner as its context.
 */
#include "utilities/TargetWait.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "utilities/UtilityNames.h"

namespace utilities {

void TargetWait::Report(const engine::Component& owner, std::string_view field) {
    engine::Debug::LogWarning("'" + owner.gameObject()->name() + "': " + std::string(field) +
                                  std::string(names::kWaitingForTarget),
                              &owner);
}

}  // namespace utilities
