/*
 * Gives MaskableGraphic an empty reflection description, adding no fields.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/reflection/ClassBuilder.h"

namespace engine {

void MaskableGraphic::Describe(reflection::ClassBuilder<MaskableGraphic, Graphic>&) {}

}  // namespace engine
