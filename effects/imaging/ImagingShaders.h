#pragma once
// The image effects' shaders: their definitions (every property a program reads is declared, so
// the backend binds it) and their full-screen and scene programs. Ensure defines them once.

namespace effects {

class ImagingShaders {
public:
    static void Ensure();
};

}  // namespace effects
