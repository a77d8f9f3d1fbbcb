/*
 * Keeps a portal's open flag and appends a record to one list shared by all portals on each write
 * through setOpen().
 */
#include "engine/render/OcclusionPortal.h"

#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

std::vector<OcclusionPortalRecord>& records() {
    // First use registers the reset hook once, together with creating the list. The list is never
    // deleted, so it stays usable while other statics are destroyed.
    static std::vector<OcclusionPortalRecord>* list = [] {
        detail::FrameHooks::AddReset([] { OcclusionPortal::ClearLog(); });
        return new std::vector<OcclusionPortalRecord>();
    }();
    return *list;
}

}  // namespace

void OcclusionPortal::Describe(reflection::ClassBuilder<OcclusionPortal, Component>& c) {
    c.property("open", &OcclusionPortal::open, &OcclusionPortal::setOpen);
}

void OcclusionPortal::setOpen(bool value) {
    open_ = value;
    records().push_back({Time::frameCount(), Time::time(), Ref<OcclusionPortal>(this), name(), value});
}

const std::vector<OcclusionPortalRecord>& OcclusionPortal::log() { return records(); }
void OcclusionPortal::ClearLog() { records().clear(); }

}  // namespace engine
