#pragma once
// OcclusionPortal: a gap that the engine's occlusion culling treats as see-through while open.
// Nothing is culled here; every change of `open` is recorded for tests and the demo to read.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class OcclusionPortal;

struct OcclusionPortalRecord {
    int frame = 0;
    float time = 0.0f;  // Time.time of the change
    Ref<OcclusionPortal> portal;
    std::string objectName;
    bool open = true;
};

class OcclusionPortal final : public Component {
public:
    static void Describe(reflection::ClassBuilder<OcclusionPortal, Component>& c);
    OcclusionPortal() = default;
    OcclusionPortal(const OcclusionPortal&) = default;

    bool open() const noexcept { return open_; }
    // Records each write, also one that leaves the value as it was.
    void setOpen(bool value);

    // Every write of `open` this run, in order.
    static const std::vector<OcclusionPortalRecord>& log();
    static void ClearLog();

private:
    bool open_ = true;
};

}  // namespace engine
