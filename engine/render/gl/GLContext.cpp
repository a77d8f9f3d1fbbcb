/*
 * Builds an off-screen OpenGL context in steps: display, initialisation, API choice, context, make
 * current. A failing step writes its reason to whyNot, undoes what the steps before it set up and
 * returns null; on success whyNot is left untouched. The GLContext object is made only after every
 * step has worked, so it starts out with both a display and a context.
 */
#include "engine/render/gl/GLContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>

namespace engine::gl {

namespace {

// eglGetError reports on the thread's latest EGL call and resets the code, so this must run
// straight after the failing call and before any eglTerminate.
std::string eglErrorText(const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%x)", what, static_cast<unsigned>(eglGetError()));
    return buffer;
}

}  // namespace

std::unique_ptr<GLContext> GLContext::CreateOffscreen(std::string& whyNot) {
    if (!epoxy_has_egl()) {
        whyNot = "no EGL library";
        return nullptr;
    }
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        whyNot = "EGL has no surfaceless platform";
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        whyNot = eglErrorText("eglGetPlatformDisplay");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        whyNot = eglErrorText("eglInitialize");
        return nullptr;
    }
    // EGL starts each thread on OpenGL ES. The desktop API must be bound before eglCreateContext,
    // or the context would not be a desktop OpenGL one.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        whyNot = eglErrorText("eglBindAPI");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        whyNot = eglErrorText("eglCreateContext (OpenGL 3.3 core, no config)");
        eglTerminate(display);
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        whyNot = eglErrorText("eglMakeCurrent without a surface");
        eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    std::unique_ptr<GLContext> out(new GLContext());
    out->display_ = display;
    out->context_ = context;
    return out;
}

GLContext::~GLContext() {
    if (!display_) return;
    // EGL only marks a context for deletion while it is current, so it is released from the thread
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised for the process: terminating it unloads the driver, which
    // leaves its own allocations behind, and the next context would load it again.
}

void GLContext::MakeCurrent() {
    if (display_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

}  // namespace engine::gl
