/*
 * Installs an offscreen GL backend as the process's render backend, or leaves the run headless
 * with a recorded reason. EnableFromEnvironment only interprets the variable and leaves the work
 * to EnableOffscreen; failures of both pass through ReportOff, which keeps the text whyOff
 * returns. The backend itself is held by RenderBackend, so it is looked up afresh at each use.
 */
#include "engine/render/gl/Rendering.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include "engine/log/Debug.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLRenderBackend.h"

namespace engine::gl {

namespace {
std::string& lastWhy() {
    static std::string why;
    return why;
}
}  // namespace

void Rendering::ReportOff(const std::string& why) {
    lastWhy() = why;
    // Remembers each distinct reason: a repeated one still replaces lastWhy but is not logged
    // again, while a different one gets its own warning.
    static std::set<std::string> reported;
    if (reported.insert(why).second) Debug::LogWarning("Rendering is off (" + why + "); the run goes on headless.");
}

bool Rendering::EnableOffscreen() {
    if (backend()) return true;
    std::string why;
    std::unique_ptr<GLContext> context = GLContext::CreateOffscreen(why);
    if (!context) {
        ReportOff(why);
        return false;
    }
    lastWhy().clear();
    RenderBackend::Install(std::make_unique<GLRenderBackend>(std::move(context)));
    return true;
}

bool Rendering::EnableFromEnvironment() {
    const char* value = std::getenv(kEnvironmentVariable);
    // A string_view must not be built from a null pointer, so an unset variable is read as empty.
    const std::string_view v = value ? value : "";
    if (v.empty() || v == "off" || v == "0") return false;
    if (v == "offscreen" || v == "1") return EnableOffscreen();
    ReportOff(std::string(kEnvironmentVariable) + "='" + std::string(v) + "' is not 'offscreen' or 'off'");
    return false;
}

void Rendering::Disable() { RenderBackend::Install(nullptr); }

// The cast gives null both when nothing is installed and when the installed backend is of another
// kind.
GLRenderBackend* Rendering::backend() { return dynamic_cast<GLRenderBackend*>(RenderBackend::current()); }

const std::string& Rendering::whyOff() { return lastWhy(); }

Rendering::DrawOnDemandScope::DrawOnDemandScope(bool wanted) {
    GLRenderBackend* b = backend();
    // Returning here leaves backend_ null, which tells the destructor there is nothing to restore.
    if (!wanted || !b || b->presents()) return;
    backend_ = b;
    before_ = b->drawOnDemand();
    b->setDrawOnDemand(true);
}

Rendering::DrawOnDemandScope::~DrawOnDemandScope() {
    // Only the backend the scope changed, if it is still the one installed.
    if (backend_ && backend() == backend_) backend_->setDrawOnDemand(before_);
}

}  // namespace engine::gl
