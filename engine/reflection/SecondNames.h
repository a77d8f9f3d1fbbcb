#pragma once
// Second names of classes: FindClass (and AddComponent by name) find a class by one more name,
// for a class that other code knows by another name: one class, one description.

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/ClassInfo.h"

namespace engine::reflection {

// Throws std::logic_error when another class holds the name; giving a class a name it already
// has does nothing.
void AddSecondName(const ClassInfo& info, std::string_view name);
// The second names given to the class, in the order given.
std::vector<std::string> SecondNamesOf(const ClassInfo& info);

}  // namespace engine::reflection
