#pragma once
// The entry by which the platform's own code speaks to scripts: a message (object name, method
// name, text) is queued and delivered at the start of the next frame, in the order sent, as
// GameObject::Find(object)->SendMessage(method, text) would, without requiring a receiver. An
// object that cannot be found is reported with a warning naming it; nothing else happens.

#include <cstddef>
#include <string_view>

namespace engine {

class NativeMessages {
public:
    static void Send(std::string_view objectName, std::string_view methodName, std::string_view text);
    // Messages waiting for the next frame.
    static std::size_t pendingCount();
};

}  // namespace engine
