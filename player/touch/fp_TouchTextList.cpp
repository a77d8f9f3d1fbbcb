/*
 * Builds a drop-down from one string and keeps track of the chosen entry. Awake splits the text,
 * makes a row for each distinct option under a container and closes the list; OnTouchRelease
 * toggles it, and a row's own release handler leads to Select. Items links each option's text to
 * its background, which serves both to spot duplicates and to tint the rows on opening.
 */
#include "player/touch/fp_TouchTextList.h"

#include <vector>

#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace fp {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Returns at least one part, so the caller may take the first without a check: an empty text gives
// one empty option, and "A||B" gives "A", an empty part and "B".
std::vector<std::string> SplitOptions(const std::string& text) {
    std::vector<std::string> parts;
    const std::string separator = fp_TouchTextList::kOptionSeparator;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find(separator, start);
        if (cut == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, cut - start));
        start = cut + separator.size();
    }
}

GameObject* MakeChild(const std::string& name, engine::Transform* parent, int layer) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(layer);
    go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(Vector3::zero);
    go->transform()->setLocalScale(Vector3::one);
    return go;
}

}  // namespace

void fp_TouchTextList::Describe(engine::reflection::ClassBuilder<fp_TouchTextList, fp_TouchControl>& c) {
    using C = fp_TouchTextList;
    c.field("OptionsText", &C::OptionsText);
    c.field("Header", &C::Header);
    c.field("Label", &C::Label);
    c.field("ItemTexture", &C::ItemTexture);
    c.field("ItemHeight", &C::ItemHeight);
    c.field("TextInset", &C::TextInset);
    c.field("ItemFont", &C::ItemFont);
    c.method("OnTouchRelease", &C::OnTouchRelease);
}

// Only the settings are copied; the rows, the container and the selection belong to the other list
// and are made by Awake.
fp_TouchTextList::fp_TouchTextList(const fp_TouchTextList& other)
    : fp_TouchControl(other),
      OptionsText(other.OptionsText),
      Header(other.Header),
      Label(other.Label),
      ItemTexture(other.ItemTexture),
      ItemHeight(other.ItemHeight),
      TextInset(other.TextInset),
      ItemFont(other.ItemFont) {}

void fp_TouchTextList::setOpen(bool value) {
    open_ = value;
    if (GameObject* container = ItemContainer.get()) container->SetActive(value);
}

void fp_TouchTextList::Awake() {
    fp_TouchControl::Awake();
    if (!Header || !Label || !ItemFont) {
        engine::Debug::LogError("fp_TouchTextList on '" + gameObject()->name() +
                                    "' needs its Header, Label and ItemFont; it makes no items.",
                                this);
        return;
    }
    const std::vector<std::string> options = SplitOptions(OptionsText);
    SelectedText = options.front();
    Label->setText(SelectedText);
    GameObject* container = MakeChild(kContainerName, transform(), gameObject()->layer());
    ItemContainer = container;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (Items.contains(options[i])) {
            engine::Debug::LogWarning("fp_TouchTextList on '" + gameObject()->name() + "': the option '" + options[i] +
                                          "' is listed twice; the second is left out.",
                                      this);
            continue;
        }
        // The row number is the count of rows made so far and not i, so a skipped duplicate leaves
        // no gap: "A|A|B" puts B in row 1, right below A.
        if (engine::Transform* item = CreateItem(options[i], static_cast<int>(Items.size()))) item->SetParent(container->transform(), false);
    }
    const Vector3 header = Header->localPosition();
    // Half the header plus half a row brings the first row's top edge to the header's bottom edge.
    // With a header 30 high at y = 0 and rows of 20, the container sits at -25 and row 0 spans -15
    // to -35.
    container->transform()->setLocalPosition(
        Vector3(header.x, header.y - (Header->localScale().y * 0.5f + ItemHeight * 0.5f), 0.0f));
    // Closing goes through the container, so it comes after the rows are attached and hides them
    // all at once.
    setOpen(false);
}

// Needs Header, Label and ItemFont to be set, which Awake checks before calling. The row's root
// stays at the origin and its parts carry the offsets, so Awake can move the root into the
// container without changing the layout.
engine::Transform* fp_TouchTextList::CreateItem(const std::string& text, int index) {
    engine::Transform* header = Header.get();
    const int layer = header->gameObject()->layer();
    GameObject* root = MakeChild(text, transform(), layer);

    GameObject* background = MakeChild(kBackgroundName, root->transform(), layer);
    auto* filter = background->AddComponent<engine::MeshFilter>();
    if (auto* headerFilter = header->GetComponent<engine::MeshFilter>()) filter->setSharedMesh(headerFilter->sharedMesh());
    auto* renderer = background->AddComponent<engine::MeshRenderer>();
    engine::Renderer* headerRenderer = header->GetComponent<engine::Renderer>();
    engine::Material* headerMaterial = headerRenderer ? headerRenderer->sharedMaterial() : nullptr;
    // Each row gets a material of its own, because OnTouchRelease colours the shared material and
    // would otherwise tint all rows alike.
    engine::Material* material = engine::Material::Create(headerMaterial ? headerMaterial->shader() : nullptr);
    material->setMainTexture(ItemTexture.get());
    material->setColor(Color::white);
    renderer->setSharedMaterial(material);
    renderer->setShadowCastingMode(engine::ShadowCastingMode::Off);
    renderer->setReceiveShadows(false);
    const Vector3 h = header->localPosition();
    const Vector3 backScale(header->localScale().x, ItemHeight, 1.0f);
    // Rows go downwards: index 2 with a height of 20 lies at y = -40.
    const Vector3 backPosition(h.x, -(ItemHeight * static_cast<float>(index)), h.z - 20.0f);
    background->transform()->setLocalScale(backScale);
    background->transform()->setLocalPosition(backPosition);

    GameObject* label = MakeChild(kTextName, root->transform(), layer);
    auto* textRenderer = label->AddComponent<engine::MeshRenderer>();
    textRenderer->setSharedMaterial(ItemFont->material());
    auto* mesh = label->AddComponent<engine::TextMesh>();
    mesh->setText(text);
    mesh->setFont(ItemFont.get());
    mesh->setFontSize(32);
    mesh->setColor(Color::black);
    mesh->setAnchor(engine::TextAnchor::MiddleLeft);
    const Vector3 textScale = Label->transform()->localScale() * 0.75f;
    label->transform()->setLocalScale(textScale);
    // Starts at the row's left edge plus the inset: a row 200 wide centred on x = 0 with an inset
    // of 5 puts the text at -95. Its z differs from the background's by 1, so the two do not share
    // a plane.
    label->transform()->setLocalPosition(Vector3(TextInset.x + backPosition.x - backScale.x * 0.5f,
                                                 backPosition.y + textScale.y * 0.5f - TextInset.y, h.z - 21.0f));

    auto* box = root->AddComponent<engine::BoxCollider>();
    box->setSize(Vector3(backScale.x, backScale.y, 1.0f));
    // The collider is on the root, which is at the origin, so its centre has to be moved to cover
    // the background.
    box->setCenter(backPosition);
    auto* control = root->AddComponent<fp_TouchControl>();
    // The text is captured by value because the parameter is a reference that may be gone by the
    // time the row is tapped.
    control->OnRelease += Callback::Lambda(this, [this, text] { Select(text); });
    Items[text] = background;
    return root->transform();
}

void fp_TouchTextList::Select(const std::string& text) {
    if (Label) Label->setText(text);
    SelectedText = text;
    // Raised after SelectedText and the label are set, so the callback reads the new choice, and
    // before the list closes, so Open() is still true for a tapped row.
    if (OnValueChange) OnValueChange(this);
    setOpen(false);
}

void fp_TouchTextList::OnTouchRelease() {
    setOpen(!open_);
    if (!open_) return;
    // The tints are worked out at each opening and not in Select, so a choice made in between
    // shows as the darker row the next time.
    for (auto& [text, background] : Items) {
        engine::Renderer* r = background ? background->GetComponent<engine::Renderer>() : nullptr;
        if (r && r->sharedMaterial())
            r->sharedMaterial()->setColor(text == SelectedText ? Color(0.8f, 0.8f, 0.8f, 1.0f) : Color(0.9f, 0.9f, 0.9f, 1.0f));
    }
}

}  // namespace fp
