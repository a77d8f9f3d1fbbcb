/*
 * Counts collection requests in one process-wide integer; Collect itself frees nothing.
 */
#include "engine/runtime/GC.h"

namespace engine {
namespace {
int collections = 0;
}  // namespace

void GC::Collect() { ++collections; }

int GC::collectCount() noexcept { return collections; }

void GC::Reset() noexcept { collections = 0; }

}  // namespace engine
