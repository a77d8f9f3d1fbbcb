/*
 * Makes a readable class name from the type's runtime name.
 */
#include "engine/scene/ObjectType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ObjectType::name() const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info_->name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : info_->name();
    // Searching back from the first '<' skips template arguments: a::Box<b::C> gives Box<b::C>.
    const std::size_t cut = full.rfind("::", full.find('<'));
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace engine
