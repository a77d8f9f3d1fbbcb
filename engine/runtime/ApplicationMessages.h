#pragma once
// The platform's focus and pause changes, as messages to the behaviours. A change is queued (by
// InputInjection::SetApplicationFocus / SetApplicationPause) and delivered at the start of the
// next frame, after input is read and before any Update, in the order the changes came.

namespace engine::detail {

enum class ApplicationMessage { Focus, Pause };

void QueueApplicationMessage(ApplicationMessage message, bool value);

}  // namespace engine::detail
