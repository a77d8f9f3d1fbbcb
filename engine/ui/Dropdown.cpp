/*
 * Opens a popup list by copying a template object, and turns a click on one of its items into a
 * new value. The template is checked and given its helper components once, then reused until the
 * template or an item reference is replaced. Show builds the list, its items and a blocker beneath
 * it; a toggle's listener leads to OnSelectItem, which sets the value and calls Hide. The list,
 * blocker and item references exist only for an opened list, while the options and value persist.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Keeps template setup repeatable: running it again reuses the components added the first time.
template <class T>
T* GetOrAdd(GameObject* go) {
    if (T* t = go->GetComponent<T>()) return t;
    return go->AddComponent<T>();
}

// The list sorts at this order and its blocker one below it, to put both above ordinary canvases.
constexpr int kListSortingOrder = 30000;

}  // namespace

// Copies the settings but not the open list, blocker, items or validTemplate_, so a copy starts
// closed and runs its own template setup on its first Show.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      template_(other.template_),
      captionText_(other.captionText_),
      captionImage_(other.captionImage_),
      itemText_(other.itemText_),
      itemImage_(other.itemImage_),
      options_(other.options_),
      value_(other.value_),
      onValueChanged_(other.onValueChanged_),
      alphaFadeSpeed_(other.alphaFadeSpeed_) {}

void Dropdown::Describe(reflection::ClassBuilder<Dropdown, Selectable>& c) {
    c.field("template", &Dropdown::template_);
    c.field("captionText", &Dropdown::captionText_);
    c.field("captionImage", &Dropdown::captionImage_);
    c.field("itemText", &Dropdown::itemText_);
    c.field("itemImage", &Dropdown::itemImage_);
    c.field("value", &Dropdown::value_);
    c.field("onValueChanged", &Dropdown::onValueChanged_);
    c.method("Show", &Dropdown::Show);
    c.method("Hide", &Dropdown::Hide);
}

// Clearing validTemplate_ makes the next Show run SetupTemplate on the new object; a list that is
// already open is not rebuilt.
void Dropdown::setTemplate(RectTransform* value) {
    template_ = Ref<RectTransform>(value);
    validTemplate_ = false;
}

void Dropdown::setCaptionText(Text* value) {
    captionText_ = Ref<Text>(value);
    RefreshShownValue();
}

void Dropdown::setCaptionImage(Image* value) {
    captionImage_ = Ref<Image>(value);
    RefreshShownValue();
}

// The template's DropdownItem holds the old reference until SetupTemplate runs again, hence the
// cleared flag.
void Dropdown::setItemText(Text* value) {
    itemText_ = Ref<Text>(value);
    validTemplate_ = false;
}

void Dropdown::setItemImage(Image* value) {
    itemImage_ = Ref<Image>(value);
    validTemplate_ = false;
}

void Dropdown::setOptions(std::vector<OptionData> value) {
    options_ = std::move(value);
    RefreshShownValue();
}

// With three options, 7 is stored as 2 and -1 as 0; without options the call does nothing. The
// caption is refreshed before the listeners run, so they see the dropdown in its new state.
void Dropdown::setValue(int value) {
    if (value == value_ || options_.empty()) return;
    value_ = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
    onValueChanged_.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.emplace_back(t);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& data) {
    options_.insert(options_.end(), data.begin(), data.end());
    RefreshShownValue();
}

// Resets the value directly, so onValueChanged is not raised.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// A value outside the options leaves the default OptionData in place, which empties the caption
// text and disables the caption image.
void Dropdown::RefreshShownValue() {
    OptionData shown;
    if (value_ >= 0 && value_ < static_cast<int>(options_.size())) shown = options_[value_];
    if (Text* caption = captionText_.get()) caption->setText(shown.text);
    if (Image* image = captionImage_.get()) {
        image->setSprite(shown.image);
        image->setEnabled(shown.image.get() != nullptr);
    }
}

// Checks the template and adds what Show relies on: the item links, a Canvas with its own sorting,
// a raycaster and a group for hiding. The template is left inactive on success and on a failed
// check, and validTemplate_ is set only at the very end.
bool Dropdown::SetupTemplate() {
    validTemplate_ = false;
    RectTransform* tmpl = template_.get();
    if (!tmpl) {
        Debug::LogError(
            "The dropdown template is not assigned. The template needs to be assigned and must have a child "
            "GameObject with a Toggle component serving as the item.",
            this);
        return false;
    }
    GameObject* templateGo = tmpl->gameObject();
    templateGo->SetActive(true);
    Toggle* itemToggle = templateGo->GetComponentInChildren<Toggle>();
    const char* problem = nullptr;
    // This test must come first: the later ones dereference the toggle and its parent, and a
    // toggle strictly below the template is sure to have a parent.
    if (!itemToggle || itemToggle->transform() == tmpl->transform())
        problem =
            "The dropdown template is not valid. The template must have a child GameObject with a Toggle component "
            "serving as the item.";
    else if (!itemToggle->transform()->parent()->gameObject()->GetComponent<RectTransform>())
        problem =
            "The dropdown template is not valid. The child GameObject with a Toggle component (the item) must have "
            "a RectTransform on its parent.";
    else if (itemText_ && !itemText_->transform()->IsChildOf(itemToggle->transform()))
        problem = "The dropdown template is not valid. The Item Text must be on the item GameObject or children of it.";
    else if (itemImage_ && !itemImage_->transform()->IsChildOf(itemToggle->transform()))
        problem =
            "The dropdown template is not valid. The Item Image must be on the item GameObject or children of it.";
    if (problem) {
        Debug::LogError(problem, this);
        templateGo->SetActive(false);
        return false;
    }
    // Show reads these links from each copy of the item to fill in its text, image and toggle.
    DropdownItem* item = GetOrAdd<DropdownItem>(itemToggle->gameObject());
    item->text = itemText_;
    item->image = itemImage_;
    item->toggle = Ref<Toggle>(itemToggle);
    Canvas* popup = GetOrAdd<Canvas>(templateGo);
    popup->setOverrideSorting(true);
    popup->setSortingOrder(kListSortingOrder);
    GetOrAdd<GraphicRaycaster>(templateGo);
    GetOrAdd<CanvasGroup>(templateGo);
    templateGo->SetActive(false);
    validTemplate_ = true;
    return true;
}

// Needs an active, interactable dropdown with no list open and at least one canvas above it. The
// template is active only while it is being copied, so each exit after that point switches it off
// again.
void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || list_) return;
    if (!validTemplate_ && !SetupTemplate()) return;
    std::vector<Canvas*> canvases = GetComponentsInParent<Canvas>();
    if (canvases.empty()) return;
    // The search goes upwards, so the last canvas found is the outermost one, which the blocker
    // has to cover.
    Canvas* rootCanvas = canvases.back();

    GameObject* templateGo = template_->gameObject();
    templateGo->SetActive(true);
    GameObject* list = Object::Instantiate(templateGo);
    list->setName("Dropdown List");
    list->transform()->SetParent(templateGo->transform()->parent(), false);
    list->SetActive(true);
    DropdownItem* itemTemplate = list->GetComponentInChildren<DropdownItem>();
    if (!itemTemplate) {
        Object::Destroy(list);
        templateGo->SetActive(false);
        return;
    }
    RectTransform* itemRect = itemTemplate->rectTransform();
    RectTransform* content = itemRect->parentRect();
    // The item's size and position are read once, before any copies are made, and serve as the
    // base for the whole column.
    const float itemHeight = itemRect->rect().height;
    const Vector2 start = itemRect->anchoredPosition();

    items_.clear();
    // The listeners capture Refs rather than raw pointers and check them when called, since the
    // dropdown or a toggle may be gone by then.
    Ref<Dropdown> self(this);
    Toggle* previous = nullptr;
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        const OptionData& data = options_[i];
        GameObject* go = Object::Instantiate(itemTemplate->gameObject());
        go->transform()->SetParent(content->transform(), false);
        go->SetActive(true);
        go->setName("Item " + std::to_string(i) + ": " + data.text);
        DropdownItem* item = go->GetComponent<DropdownItem>();
        item->dropdown = self;
        // Items stack downwards: with a height of 20 and a start y of -10, item 2 sits at -50.
        item->rectTransform()->setAnchoredPosition(start - Vector2(0.0f, itemHeight * static_cast<float>(i)));
        Toggle* toggle = item->toggle.get();
        if (!toggle) continue;
        // Done without notification and before the listener is added, so marking the current
        // option does not count as a choice.
        toggle->SetIsOnWithoutNotify(value_ == i);
        Ref<Toggle> ref(toggle);
        toggle->onValueChanged().AddListener(EventAction<bool>::Lambda(this, [self, ref](bool) {
            if (Dropdown* d = self.get())
                if (Toggle* t = ref.get()) d->OnSelectItem(t);
        }));
        if (Text* t = item->text.get()) t->setText(data.text);
        if (Image* img = item->image.get()) {
            img->setSprite(data.image);
            img->setEnabled(data.image.get() != nullptr);
        }
        // Up and down move through the items.
        Navigation nav;
        nav.mode = Navigation::Mode::Explicit;
        // Each item is linked to the one before it in both directions. The previous item's
        // navigation is read, extended and written back so that its own link upwards survives.
        if (previous) {
            nav.selectOnUp = Ref<Selectable>(previous);
            nav.selectOnLeft = Ref<Selectable>(previous);
            Navigation prevNav = previous->navigation();
            prevNav.selectOnDown = Ref<Selectable>(toggle);
            prevNav.selectOnRight = Ref<Selectable>(toggle);
            previous->setNavigation(prevNav);
        }
        toggle->setNavigation(nav);
        previous = toggle;
        items_.push_back(ref);
        if (value_ == i) toggle->Select();
    }
    if (content) {
        Vector2 size = content->sizeDelta();
        // Fits the content to all the items: five options of height 20 make it 100 high.
        size.y = itemHeight * static_cast<float>(options_.size());
        content->setSizeDelta(size);
    }
    // The list's own item only served as the pattern for the copies, so it is hidden.
    itemTemplate->gameObject()->SetActive(false);
    templateGo->SetActive(false);
    list_ = Ref<GameObject>(list);

    // A blocker under the list over the whole root canvas closes it when clicked.
    GameObject* blocker = GameObject::Create("Blocker");
    auto* rt = blocker->AddComponent<RectTransform>();
    blocker->transform()->SetParent(rootCanvas->transform(), false);
    // Anchors at opposite corners with a zero size delta stretch the blocker over its whole
    // parent.
    rt->setAnchorMin(Vector2::zero);
    rt->setAnchorMax(Vector2::one);
    rt->setSizeDelta(Vector2::zero);
    rt->setAnchoredPosition(Vector2::zero);
    Canvas* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->setOverrideSorting(true);
    Canvas* listCanvas = list->GetComponent<Canvas>();
    // One below the list, normally 29999, so that clicks on the list reach its items and clicks
    // elsewhere reach the blocker.
    blockerCanvas->setSortingOrder((listCanvas ? listCanvas->sortingOrder() : kListSortingOrder) - 1);
    blocker->AddComponent<GraphicRaycaster>();
    // Invisible, but it gives the raycaster a graphic to hit.
    blocker->AddComponent<Image>()->setColor(Color::clear);
    blocker->AddComponent<Button>()->onClick().AddListener(EventAction<>::Lambda(this, [self] {
        if (Dropdown* d = self.get()) d->Hide();
    }));
    blocker_ = Ref<GameObject>(blocker);
}

// Closes the list and gives the selection back to the dropdown. The blocker is destroyed without a
// delay, so the rest of the UI is usable while the list waits to go.
void Dropdown::Hide() {
    if (GameObject* list = list_.get()) {
        // The list fades out and goes; it takes no input meanwhile.
        if (CanvasGroup* group = list->GetComponent<CanvasGroup>()) {
            group->setAlpha(0.0f);
            group->setInteractable(false);
            group->setBlocksRaycasts(false);
        }
        // alphaFadeSpeed_ serves as the delay before destruction; an inactive dropdown does not
        // wait.
        if (IsActive())
            Object::Destroy(list, alphaFadeSpeed_);
        else
            Object::Destroy(list);
    }
    if (GameObject* blocker = blocker_.get()) Object::Destroy(blocker);
    blocker_.reset();
    Select();
}

// Clicking the option already chosen switches its toggle off, so it is switched back on here and
// the list still closes.
void Dropdown::OnSelectItem(Toggle* toggle) {
    if (!toggle->isOn()) toggle->setIsOn(true);
    int index = -1;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (items_[i].get() == toggle) index = i;
    // A toggle that is not among the open list's items is ignored. Otherwise its position in
    // items_ is taken as the option index.
    if (index < 0) return;
    setValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::uiEnable() {
    Selectable::uiEnable();
    if (Image* image = captionImage_.get()) image->setEnabled(image->sprite() != nullptr);
    // Keeps the template itself out of sight until Show copies it.
    if (RectTransform* t = template_.get(); t && !list_) t->gameObject()->SetActive(false);
    RefreshShownValue();
}

// Removes the list and blocker without a delay and drops the references, so nothing of the popup
// outlasts a disabled dropdown and it can open afresh once enabled.
void Dropdown::uiDisable() {
    if (GameObject* list = list_.get()) Object::Destroy(list);
    list_.reset();
    if (GameObject* blocker = blocker_.get()) Object::Destroy(blocker);
    blocker_.reset();
    items_.clear();
    Selectable::uiDisable();
}

// ---- DropdownItem ----

void DropdownItem::Describe(reflection::ClassBuilder<DropdownItem, UIBehaviour>& c) {
    c.field("text", &DropdownItem::text);
    c.field("image", &DropdownItem::image);
    c.field("toggle", &DropdownItem::toggle);
}

// Hovering moves the selection, so keyboard or gamepad navigation continues from the item under
// the pointer.
void DropdownItem::OnPointerEnter(PointerEventData&) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void DropdownItem::OnCancel(BaseEventData&) {
    Dropdown* d = dropdown.get();
    // The link is set by Show on each copy; an item without one looks for a dropdown among its
    // parents.
    if (!d) d = GetComponentInParent<Dropdown>();
    if (d) d->Hide();
}

}  // namespace engine
