#pragma once
// Messages by name: a method name and an optional argument, delivered to every MonoBehaviour
// of an object that has a method of that name in its class description. Messages reach
// disabled behaviours but not inactive objects. A method without parameters takes any message
// of its name and ignores the argument; a method with one parameter takes an argument of
// exactly its type (for an object parameter: null, or an object of its class).

#include <string_view>

namespace engine {

class GameObject;

enum class SendMessageOptions {
    RequireReceiver = 0,  // log an error when no behaviour answers
    DontRequireReceiver = 1,
};

namespace reflection {
class Value;
}  // namespace reflection

namespace detail {

enum class MessageReach {
    Self,       // the object's behaviours
    Upwards,    // the object's, then each parent's up to the root
    Broadcast,  // the object's, then its active children's, depth first
};

// `argument` null: the message carries none.
void DeliverMessage(GameObject* origin, MessageReach reach, std::string_view methodName,
                    const reflection::Value* argument, SendMessageOptions options);

}  // namespace detail
}  // namespace engine
