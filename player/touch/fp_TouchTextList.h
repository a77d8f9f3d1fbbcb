#pragma once
// A drop-down list of 3D text in the touch UI: the header shows the selected option; tapping it
// opens a column of items below it, one per option; tapping an item selects it, shows it in the
// header, raises the value-change callback with the list and closes the list. The options are
// one text split on the option separator (empty parts kept); the items are small touch controls
// made at wake. Without its Header, Label or ItemFont it logs one error and makes no items; a
// repeated option is skipped with a warning.

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Font.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "player/touch/fp_TouchControl.h"

namespace fp {

class fp_TouchTextList : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchTextList, fp_TouchControl>& c);

    static constexpr const char* kOptionSeparator = "|";
    static constexpr const char* kDefaultOptions = "Option A|Option B";
    // Names of the made objects: the items' parent, an item's background and its text.
    static constexpr const char* kContainerName = "Items";
    static constexpr const char* kBackgroundName = "Background";
    static constexpr const char* kTextName = "Text";

    std::string OptionsText{kDefaultOptions};
    engine::Ref<engine::Transform> Header;
    engine::Ref<engine::TextMesh> Label;
    engine::Ref<engine::Texture> ItemTexture;
    float ItemHeight = 20.0f;
    engine::Vector2 TextInset{5.0f, 5.0f};
    engine::Ref<engine::Font> ItemFont;
    std::string SelectedText;
    std::map<std::string, engine::Ref<engine::GameObject>> Items;
    engine::Ref<engine::GameObject> ItemContainer;

    fp_TouchTextList() = default;
    fp_TouchTextList(const fp_TouchTextList& other);

    bool Open() const noexcept { return open_; }
    void setOpen(bool value);

    void Awake() override;
    // The header's tap.
    virtual void OnTouchRelease();
    virtual engine::Transform* CreateItem(const std::string& text, int index);
    virtual void Select(const std::string& text);

private:
    bool open_ = true;
};

}  // namespace fp
