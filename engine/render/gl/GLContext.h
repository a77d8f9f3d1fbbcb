#pragma once
// GLContext: an OpenGL 3.3 core context without any display, on Mesa's software rasteriser
// through EGL's surfaceless platform. Everything is drawn into framebuffer objects, so no
// surface is needed. A window brings its own context instead (GameWindow).

#include <memory>
#include <string>

namespace engine::gl {

class GLContext {
public:
    // A current context, or null with the reason in `whyNot` (no EGL, no driver, no GL 3.3).
    static std::unique_ptr<GLContext> CreateOffscreen(std::string& whyNot);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    void MakeCurrent();

private:
    GLContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::gl
