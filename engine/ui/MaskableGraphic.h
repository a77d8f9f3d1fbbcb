#pragma once
// A graphic that masks above it can cut away (Image, RawImage, Text).

#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
public:
    static void Describe(reflection::ClassBuilder<MaskableGraphic, Graphic>& c);

    bool maskable() const noexcept { return maskable_; }
    void setMaskable(bool value) noexcept { maskable_ = value; }

protected:
    MaskableGraphic() = default;
    MaskableGraphic(const MaskableGraphic&) = default;

private:
    bool maskable_ = true;
};

}  // namespace engine
