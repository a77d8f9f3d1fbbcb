#pragma once
// The table of networked script classes and their channel counts that peers compare.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class NetworkCRC {
public:
    static void RegisterBehaviour(std::string_view name, int channel);
    // Every class registered in this process, by name.
    static const std::map<std::string, int, std::less<>>& scripts();
};

}  // namespace engine
