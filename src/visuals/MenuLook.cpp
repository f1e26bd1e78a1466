/*
 * Builds the whole menu in code as one tree of UI elements and hands its parts to the components
 * that run it. Create makes the canvas, then the title screen, the skin list, the settings, the
 * new-skin popup and the loading cover, storing pointers in the manager and the screen components
 * and binding the clicks on the way. The helpers before it make the repeated pieces, such as
 * buttons, bars, switches and skin cards. Once built, the only work left here per frame is tinting
 * the switches and refreshing the rank name when the profile changes.
 */
#include "visuals/MenuLook.h"

#include <string>

#include "audio/UIButtonSound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/DataHelper.h"
#include "progression/PlayerData.h"
#include "scenes/GameScene.h"
#include "screens/MenuUIManager.h"
#include "screens/UINewPlayerRank.h"
#include "screens/UINewSkinUnlocked.h"
#include "screens/UIPlayerRankInfo.h"
#include "screens/UISettings.h"
#include "screens/UISkinElement.h"
#include "screens/UISkinList.h"
#include "ui/PoolingScrollRect.h"
#include "ui/UIAnimFade.h"
#include "ui/UIAnimScale.h"
#include "ui/UIBackKey.h"
#include "ui/UIFirstPage.h"
#include "ui/UIToggleButton.h"
#include "visuals/MenuTexts.h"
#include "visuals/Palette.h"
#include "visuals/UiParts.h"

using platform::Button;
using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;

namespace {
// A page over the title grows in from its centre and shrinks away again.
void GrowAndShrink(Kesto::UINavigation::UIAnimationBehaviour& page) {
    using namespace Kesto::UINavigation::DOAnimations;
    // Both animations are components on the page's own object, and the page only gets pointers to
    // them. The duration of the way in and the ease of the way out are set here; everything else
    // keeps the defaults of the components.
    auto* grow = page.gameObject().AddComponent<UIAnimScaleIn>();
    grow->duration = 0.35f;
    auto* shrink = page.gameObject().AddComponent<UIAnimScaleOut>();
    shrink->ease = Ease::InBack;
    page.inAnimation = grow;
    page.outAnimation = shrink;
}

using UiParts::Element;
using UiParts::Label;
// The dark caption colour for bright faces, and the default of MakeButton. A face too dark for it
// needs another colour passed in, as the violet settings button does with kWhite.
const Color kInk = Palette::Hex(0x1B1F33);
const Color kNight = Palette::Hex(0x141A33);
const Color kCard = Palette::Hex(0x232B52);
const Color kGold = Palette::Hex(0xFFD84A);
const Color kOrange = Palette::Hex(0xFF9F1C);
const Color kTeal = Palette::Hex(0x2EC4B6);
const Color kViolet = Palette::Hex(0x9B5DE5);
const Color kWhite = Palette::Hex(0xFFFFFF);

Image* Box(const char* name, Transform& parent, Vector2 position, Vector2 size, Color colour,
           bool catchesPointer = false) {
    // Pointer catching is off unless asked for, so a decorative box laid over a button does not
    // swallow its clicks.
    auto* image = Element(name, parent, position, size)->gameObject().AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = catchesPointer;
    return image;
}

Image* Cover(const char* name, Transform& parent, Color colour, bool catchesPointer) {
    Image* image = Box(name, parent, {0, 0}, {0, 0}, colour, catchesPointer);
    // The zero size given to Box is only a start value: stretching ties the rect to its parent, so
    // a cover needs no size of its own.
    image->GetComponent<RectTransform>()->Stretch();
    return image;
}

// A label with a dark copy a few units down and right, so it reads on any arena behind it.
Text* ShadedLabel(Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                  Color colour, const std::string& words, float depth = 4) {
    // The shade is created first so that the coloured text comes over it. With a depth of 4 it
    // sits 4 units right and 4 down, since y grows upward. Only the front label is returned, so
    // this helper suits words that stay fixed: a later change to the returned text would not reach
    // the shade.
    Text* shade =
        Label(parent, "Shade", position + Vector2(depth, -depth), size, fontSize, Color(0, 0, 0, 0.55f));
    shade->text = words;
    Text* text = Label(parent, name, position, size, fontSize, colour);
    text->text = words;
    return text;
}

// A raised button: a darker slab under a face, the caption on the face.
Button* MakeButton(Transform& parent, const char* name, Vector2 position, Vector2 size, Color face,
                   const std::string& caption, int fontSize, Color captionColour = kInk) {
    // The root carries the parts that react (clear image, Button, sound), while the boxes are
    // children that ignore the pointer, so a press lands on the root. The slab has the size of the
    // face but lies 8 units lower, which leaves an 8-unit lip showing below. On a button 140 high
    // the gloss is 42 high and centred at 35, so it runs from 14 to 56 within a face that ends at
    // 70.
    RectTransform* rt = Element(name, parent, position, size);
    Box("Slab", rt->transform(), {0, -8}, size, Palette::Darken(face, 0.35f));
    Box("Face", rt->transform(), {0, 0}, size, face);
    Box("Gloss", rt->transform(), {0, size.y * 0.25f}, {size.x - 16, size.y * 0.3f}, Color(1, 1, 1, 0.18f));
    // The button's own image takes the pointer; it is clear so the face shows.
    auto* hit = rt->gameObject().AddComponent<Image>();
    hit->color = Color(1, 1, 1, 0);
    auto* button = rt->gameObject().AddComponent<Button>();
    rt->gameObject().AddComponent<Kesto::Audio::UIButtonSound>();
    Label(rt->transform(), "Caption", {0, 0}, size, fontSize, captionColour)->text = caption;
    return button;
}

// A slider used purely as a display: it is not interactable and gets no handle, so its value has
// to come from code. Position and size belong to the outer element, and the area and fill inside
// are stretched to follow it. The slider sizes the fill through fillRect to show its value.
platform::Slider* Bar(Transform& parent, const char* name, Vector2 position, Vector2 size, Color fill) {
    RectTransform* rt = Element(name, parent, position, size);
    rt->gameObject().AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);
    rt->GetComponent<Image>()->raycastTarget = false;
    RectTransform* area = Element("FillArea", rt->transform(), {0, 0}, {0, 0});
    area->Stretch();
    RectTransform* fillRect = Element("Fill", area->transform(), {0, 0}, {0, 0});
    fillRect->Stretch();
    auto* fillImage = fillRect->gameObject().AddComponent<Image>();
    fillImage->color = fill;
    fillImage->raycastTarget = false;
    auto* slider = rt->gameObject().AddComponent<platform::Slider>();
    slider->fillRect = fillRect;
    slider->interactable = false;
    return slider;
}

// Builds the switch without a click action; the caller has to add one to the Button on the same
// object. The track is handed over as stateColor, which is also the image SwitchTint recolours.
Kesto::UI::UIToggleButton* Switch(Transform& parent, const char* name, Vector2 position) {
    RectTransform* rt = Element(name, parent, position, {150, 70});
    auto* track = rt->gameObject().AddComponent<Image>();
    track->color = kWhite;
    RectTransform* knob = Element("Knob", rt->transform(), {0, 0}, {62, 62});
    Box("Ring", knob->transform(), {0, 0}, {62, 62}, Palette::Darken(kWhite, 0.25f));
    Box("Cap", knob->transform(), {0, 2}, {54, 54}, kWhite);
    rt->gameObject().AddComponent<Button>();
    rt->gameObject().AddComponent<Kesto::Audio::UIButtonSound>();
    auto* toggle = rt->gameObject().AddComponent<Kesto::UI::UIToggleButton>();
    toggle->stateColor = track;
    toggle->handle = knob;
    // At 40 from the centre the 62-wide knob reaches 40 + 31 = 71, which leaves 4 units to the end
    // of the track at 75. A wider knob or a narrower track needs a new offset.
    toggle->handleOffsetX = 40;
    return toggle;
}

// The switch's track shows its state by colour: plain white pictures tinted green or grey.
class SwitchTint : public Component {
  public:
    // Set by the builder right after the component is added; while it is null the update does
    // nothing.
    Kesto::UI::UIToggleButton* toggle = nullptr;
    void LateUpdate() override {
        // The colour is written again on each update from the current state, so the tint is right
        // whether a click or other code changed the switch.
        if (toggle && toggle->stateColor)
            toggle->stateColor.Get()->color =
                toggle->isOn() ? Palette::Hex(0x3DDC84) : Palette::Hex(0x59617F);
    }
};

// The item factory of the skin list. It builds the parts for every state of a card at once,
// locked, in use and unlock progress, and gives each group to UISkinElement as a separate object
// that can be shown or hidden alone. No skin is known here, so only fixed words are filled in.
GameObject* SkinCard(Transform& parent) {
    RectTransform* rt = Element("SkinCard", parent, {0, 0}, {380, 600});
    auto* element = rt->gameObject().AddComponent<UISkinElement>();
    Transform& t = rt->transform();
    // The body is 12 units smaller than this box both ways, so a 6-unit rim of the lighter colour
    // stays visible around it.
    Box("Border", t, {0, 0}, {380, 600}, Palette::Lighten(kCard, 0.25f));
    Box("Body", t, {0, 0}, {368, 588}, kCard);
    element->preview =
        Element("Preview", t, {0, 70}, {350, 400})->gameObject().AddComponent<platform::RawImage>();
    element->preview->raycastTarget = false;
    // Same place and size as the preview, so the half-clear shade darkens exactly the skin's
    // picture. The padlock and its text are children and disappear together with this element.
    RectTransform* lockRect = Element("Lock", t, {0, 70}, {350, 400});
    auto* shade = lockRect->gameObject().AddComponent<Image>();
    shade->color = Color(0.03f, 0.04f, 0.1f, 0.55f);
    shade->raycastTarget = false;
    // A padlock drawn from boxes: shackle, body and keyhole.
    Box("Shackle", lockRect->transform(), {0, 40}, {64, 70}, Palette::Hex(0xC9D2E8));
    // The hole is painted dark, not cut out. It leaves bars of 14 units at each side and 12 at the
    // top, and its lower end, at 5, is hidden by the lock body, which reaches up to 22.
    Box("ShackleHole", lockRect->transform(), {0, 34}, {36, 58}, Color(0.1f, 0.12f, 0.2f, 1));
    Box("LockBody", lockRect->transform(), {0, -20}, {104, 84}, kGold);
    Box("Keyhole", lockRect->transform(), {0, -16}, {16, 34}, kInk);
    Label(lockRect->transform(), "LockedText", {0, -110}, {340, 50}, 32, kWhite)->text =
        MenuTexts::Get("locked");
    element->lockObject = &lockRect->gameObject();

    RectTransform* used = Element("InUse", t, {0, 250}, {200, 52});
    used->gameObject().AddComponent<Image>()->color = Palette::Hex(0x3DDC84);
    used->GetComponent<Image>()->raycastTarget = false;
    Label(used->transform(), "InUseText", {0, 0}, {200, 52}, 28, kInk)->text = MenuTexts::Get("in_use");
    element->selectedObject = &used->gameObject();

    RectTransform* unlock = Element("Unlock", t, {0, -210}, {360, 170});
    element->unlockObject = &unlock->gameObject();
    element->unlockCondition = Label(unlock->transform(), "Condition", {0, 40}, {350, 50}, 30, kWhite);
    element->unlockProgress = Bar(unlock->transform(), "Progress", {0, -20}, {300, 26}, kGold);
    // A child of the bar, so hiding the bar's object hides the number as well. Its position counts
    // from the bar's centre, which places it under the bar.
    element->progressText =
        Label(element->unlockProgress->transform(), "ProgressText", {0, -36}, {300, 40}, 26, kGold);
    element->record = Label(unlock->transform(), "Record", {0, -30}, {350, 44}, 30, kGold);
    return &rt->gameObject();
}

}  // namespace

MenuUIManager* MenuLook::Create() {
    // Above the match's HUD; the flow panels of the match sit higher still.
    GameObject* canvasObject = UiParts::CanvasRoot("MenuCanvas", 15);
    // The manager, the back key and this component sit on the canvas object itself, not on the
    // menu element below, so they stay active when menuObject is switched off.
    auto* manager = canvasObject->AddComponent<MenuUIManager>();
    // Every screen over the title is on the page or popup navigation, so its back key is the menu's.
    canvasObject->AddComponent<Kesto::UINavigation::UIBackKey>();
    auto* look = canvasObject->AddComponent<MenuLook>();
    Transform& root = canvasObject->transform();

    // The menu's own element: everything but the loading cover.
    RectTransform* menuRect = Element("Menu", root, {0, 0}, {0, 0});
    menuRect->Stretch();
    manager->menuObject = &menuRect->gameObject();
    Transform& menu = menuRect->transform();

    // Dark bands at the top and the bottom frame the arena waiting in the middle.
    RectTransform* top = Box("TopBand", menu, {0, 0}, {0, 470}, Color(0.05f, 0.06f, 0.14f, 0.78f))
                             ->GetComponent<RectTransform>();
    // Anchors at x 0 and 1 tie the band to both side edges, so a width of 0 in sizeDelta means the
    // full canvas width. Anchors and pivot at y 1 hang it from the top with a fixed height of 470.
    // sizeDelta is measured against the anchors, which is why it is set after them.
    top->anchorMin = {0, 1};
    top->anchorMax = {1, 1};
    top->pivot = {0.5f, 1};
    top->sizeDelta = {0, 470};
    // Half of the height of 470 below the band's centre is its lower edge. The line does not
    // follow the height by itself, so both numbers change together; the bottom band pairs 560 with
    // 280 in the same way.
    Box("TopEdge", top->transform(), {0, -235}, {2000, 6}, Palette::WithAlpha(kGold, 0.85f));
    RectTransform* bottom = Box("BottomBand", menu, {0, 0}, {0, 560}, Color(0.05f, 0.06f, 0.14f, 0.8f))
                                ->GetComponent<RectTransform>();
    bottom->anchorMin = {0, 0};
    bottom->anchorMax = {1, 0};
    bottom->pivot = {0.5f, 0};
    bottom->sizeDelta = {0, 560};
    Box("BottomEdge", bottom->transform(), {0, 280}, {2000, 6}, Palette::WithAlpha(kGold, 0.85f));

    ShadedLabel(menu, "Title", {0, 530}, {700, 130}, 100, kGold, MenuTexts::Get("game_title"), 6);
    Label(menu, "Hint", {0, 445}, {700, 44}, 28, Palette::Hex(0xC9D2E8))->text = MenuTexts::Get("menu_hint");

    // The rank: icon, name, and how far the experience has come; the last match's stars fly in from
    // the start button.
    RectTransform* rank = Element("Rank", menu, {0, 325}, {600, 130});
    rank->gameObject().AddComponent<Image>()->color = Palette::WithAlpha(kCard, 0.95f);
    rank->GetComponent<Image>()->raycastTarget = false;
    auto* rankInfo = rank->gameObject().AddComponent<UIPlayerRankInfo>();
    RectTransform* icon = Element("RankIcon", rank->transform(), {-230, 0}, {100, 100});
    rankInfo->rankIcon = icon->gameObject().AddComponent<Image>();
    rankInfo->rankIcon->raycastTarget = false;
    look->_rankName =
        Label(rank->transform(), "RankName", {40, 28}, {420, 50}, 36, kWhite, TextAnchor::MiddleLeft);
    rankInfo->progress = Bar(rank->transform(), "RankBar", {40, -24}, {420, 26}, kGold);
    // Takes the same position and size as the bar and is created after it, so the number reads on
    // top of the fill.
    rankInfo->rankExp = Label(rank->transform(), "RankExp", {40, -24}, {420, 26}, 22, kWhite);
    RectTransform* star = Element("FlyStar", rank->transform(), {0, 0}, {56, 56});
    // Turning the node by 45 degrees turns both squares inside it into diamonds, a gold one with a
    // white core.
    star->transform().SetLocalEulerAngles({0, 0, 45});
    Box("Glow", star->transform(), {0, 0}, {56, 56}, kGold);
    Box("Core", star->transform(), {0, 0}, {30, 30}, kWhite);
    star->gameObject().SetActive(false);
    rankInfo->flyStar = star;
    // Counted from the Rank element, not from the screen: the start button is at y -380 and the
    // rank at 325, so the way is -380 - 325 = -705. Moving either of them means working this out
    // again.
    rankInfo->starInitPosition = {0, -705};
    manager->rankInfo = rankInfo;

    RectTransform* banner = Element("NewPlayerRank", menu, {0, 200}, {680, 90});
    banner->gameObject().AddComponent<Image>()->color = Palette::WithAlpha(kGold, 0.95f);
    banner->GetComponent<Image>()->raycastTarget = false;
    auto* newRank = banner->gameObject().AddComponent<UINewPlayerRank>();
    newRank->tips = Label(banner->transform(), "Tips", {0, 0}, {660, 80}, 38, kInk);
    // Starts hidden, but the manager still gets the component, so the banner can be switched on
    // later.
    banner->gameObject().SetActive(false);
    manager->newPlayerRank = newRank;

    RectTransform* title = Element("TitleButtons", menu, {0, 0}, {0, 0});
    title->Stretch();
    // One group over the buttons and the name field lets the manager fade or block them together,
    // while the bands, the title and the rank are outside it and keep their look.
    manager->titleButtons = title->gameObject().AddComponent<platform::CanvasGroup>();
    manager->menu = title;
    // The bottom of the page history: the settings go on above it and Escape stops here.
    title->gameObject().AddComponent<Kesto::UINavigation::UIPageBehaviour>();
    title->gameObject().AddComponent<Kesto::UINavigation::UIFirstPage>();
    Transform& buttons = title->transform();

    // The name field.
    Label(buttons, "NameLabel", {0, -175}, {480, 40}, 26, Palette::Hex(0xC9D2E8))->text =
        MenuTexts::Get("your_name");
    RectTransform* field = Element("NameField", buttons, {0, -235}, {480, 76});
    field->gameObject().AddComponent<Image>()->color = Color(1, 1, 1, 0.92f);
    Box("Underline", field->transform(), {0, -36}, {480, 4}, kOrange);
    auto* input = field->gameObject().AddComponent<platform::InputField>();
    Text* typed = Label(field->transform(), "Text", {0, 0}, {450, 70}, 36, kInk);
    // A name is shown as written: tags in it are letters, not markup.
    typed->supportRichText = false;
    input->textComponent = typed;
    input->characterLimit = 12;
    manager->nameText = input;

    manager->startButton =
        MakeButton(buttons, "StartButton", {0, -380}, {470, 140}, kOrange, MenuTexts::Get("start_game"), 64);
    // Start is bound to a static function of the scene; the other buttons call methods of the
    // manager or of a screen component. The manager also keeps this button's pointer.
    manager->startButton->onClick.Add([] { GameScene::PressStart(); });
    Button* skins =
        MakeButton(buttons, "SkinButton", {-125, -540}, {220, 92}, kTeal, MenuTexts::Get("t_skins"), 36);
    skins->onClick.Add(manager, &MenuUIManager::Button_ShowSkinList);
    Button* gear = MakeButton(buttons, "SettingsButton", {125, -540}, {220, 92}, kViolet,
                              MenuTexts::Get("t_settings"), 36, kWhite);
    gear->onClick.Add(manager, &MenuUIManager::Button_ShowSettings);

    // The skin list.
    RectTransform* listRect = Element("SkinList", menu, {0, 0}, {0, 0});
    listRect->Stretch();
    // The backdrop catches the pointer, so a tap beside the list's controls does not reach the
    // title buttons behind it. It is fully opaque here, while the one of the settings, at 0.7,
    // lets the menu show through.
    Cover("Backdrop", listRect->transform(), Color(0.04f, 0.05f, 0.12f, 1), true);
    ShadedLabel(listRect->transform(), "Heading", {0, 520}, {700, 100}, 68, kGold, MenuTexts::Get("t_skins"));
    RectTransform* view = Element("Scroll", listRect->transform(), {0, 40}, {720, 660});
    view->gameObject().AddComponent<platform::RectMask2D>();
    // An image with no alpha gives the view a surface for drags to start on without anything being
    // seen. The mask beside it cuts off cards that reach past the view.
    view->gameObject().AddComponent<Image>()->color = Color(1, 1, 1, 0.0f);
    auto* scroll = view->gameObject().AddComponent<platform::ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    RectTransform* content = Element("Content", view->transform(), {0, 0}, {720, 660});
    // With anchors and pivot at the left edge and half height, an x of 0 puts the start of the
    // content at the start of the view, and a longer list grows to the right only.
    content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
    scroll->content = content;
    auto* pooling = view->gameObject().AddComponent<Kesto::UI::PoolingScrollRect>();
    pooling->_layoutDirection = Kesto::UI::PoolingScrollRect::LayoutDirection::Horizontal;
    pooling->_snapCenterItemInViewWhenStop = true;
    pooling->_itemPadding = 10;
    pooling->_itemPrefab = [](Transform& parent) { return SkinCard(parent); };
    // Called by hand after the direction, snapping, padding, item factory and scroll content are
    // in place, so that it can rely on them. A new setting belongs before this call.
    pooling->Awake();
    auto* list = listRect->gameObject().AddComponent<UISkinList>();
    GrowAndShrink(*list);
    list->poolingScroll = pooling;
    Button* back = MakeButton(listRect->transform(), "BackButton", {-175, -470}, {280, 100},
                              Palette::Hex(0xC9D2E8), MenuTexts::Get("back"), 40);
    back->onClick.Add(manager, &MenuUIManager::Button_HideSkinList);
    // The list holds this button, while the click goes to the manager, which carries out the
    // selection.
    list->selectButton = MakeButton(listRect->transform(), "SelectButton", {175, -470}, {280, 100},
                                    Palette::Hex(0x3DDC84), MenuTexts::Get("select_skin"), 36);
    list->selectButton->onClick.Add(manager, &MenuUIManager::Button_SelectCurrentSkin);
    // Switched off only after all its components are added and wired, so the screen starts hidden
    // but complete.
    listRect->gameObject().SetActive(false);
    manager->skinList = list;

    // The settings.
    RectTransform* settingsRect = Element("Settings", menu, {0, 0}, {0, 0});
    settingsRect->Stretch();
    Cover("Backdrop", settingsRect->transform(), Color(0.04f, 0.05f, 0.12f, 0.7f), true);
    RectTransform* card = Element("Card", settingsRect->transform(), {0, 40}, {580, 700});
    card->gameObject().AddComponent<Image>()->color = Palette::Lighten(kCard, 0.2f);
    card->GetComponent<Image>()->raycastTarget = false;
    // Leaves 6 units of the lighter card colour as a rim on each side, like the border of a skin
    // card.
    Box("Inner", card->transform(), {0, 0}, {568, 688}, kCard);
    ShadedLabel(card->transform(), "Heading", {0, 280}, {540, 90}, 60, kGold, MenuTexts::Get("t_settings"));
    auto* settings = settingsRect->gameObject().AddComponent<UISettings>();
    GrowAndShrink(*settings);
    // Ties a text key to the UISettings field that receives the switch and to the method its click
    // calls. Holding the address of the field lets one loop fill separate pointers.
    struct Row {
        const char* key;
        Kesto::UI::UIToggleButton** toggle;
        void (UISettings::*action)();
    };
    const Row rows[] = {{"music", &settings->musicToggle, &UISettings::Button_ToggleMusic},
                        {"sound", &settings->audioToggle, &UISettings::Button_ToggleAudio},
                        {"vibration", &settings->vibrationToggle, &UISettings::Button_ToggleVibration}};
    // Rows go down in steps of 120: 150, 30 and -90. Each line lies 60 lower, at 90, -30 and -150,
    // halfway to the next row, and the last one closes the block above the version text at -200. A
    // fourth row, at -210, would run into that text.
    float y = 150;
    for (const Row& row : rows) {
        Box("Line", card->transform(), {0, y - 60}, {480, 2}, Color(1, 1, 1, 0.12f));
        Label(card->transform(), row.key, {-90, y}, {300, 60}, 38, kWhite, TextAnchor::MiddleLeft)->text =
            MenuTexts::Get(row.key);
        *row.toggle = Switch(card->transform(), row.key, {170, y});
        (*row.toggle)->gameObject().AddComponent<SwitchTint>()->toggle = *row.toggle;
        (*row.toggle)->GetComponent<Button>()->onClick.Add(settings, row.action);
        y -= 120;
    }
    settings->version = Label(card->transform(), "Version", {0, -200}, {500, 40}, 26, Palette::Hex(0x8A93AD));
    Button* close = MakeButton(card->transform(), "CloseButton", {0, -280}, {300, 96}, kOrange,
                               MenuTexts::Get("close"), 40);
    close->onClick.Add(manager, &MenuUIManager::Button_HideSettings);
    settingsRect->gameObject().SetActive(false);
    manager->settings = settings;

    // The new-skin popup.
    RectTransform* popupRect = Element("NewSkinUnlocked", root, {0, 0}, {0, 0});
    popupRect->Stretch();
    // The popup hangs on the canvas root, not on the menu element, so it can show even while the
    // menu is hidden.
    auto* popup = popupRect->gameObject().AddComponent<UINewSkinUnlocked>();
    popup->inAnimation =
        popupRect->gameObject().AddComponent<Kesto::UINavigation::DOAnimations::UIAnimFadeIn>();
    popup->outAnimation =
        popupRect->gameObject().AddComponent<Kesto::UINavigation::DOAnimations::UIAnimFadeOut>();
    popup->blocker =
        &Cover("Blocker", popupRect->transform(), Color(0.02f, 0.03f, 0.08f, 0.78f), true)->gameObject();
    RectTransform* light = Element("Light", popupRect->transform(), {0, 80}, {10, 10});
    // Bars turned by 0, 45, 90 and 135 degrees through one centre look like eight rays, as each
    // reaches out both ways. They share one small parent, so turning or scaling bgLight moves them
    // as one.
    for (int i = 0; i < 4; ++i) {
        Image* ray = Box("Ray", light->transform(), {0, 0}, {900, 90}, Palette::WithAlpha(kGold, 0.16f));
        ray->transform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
    }
    popup->bgLight = &light->transform();
    RectTransform* box = Element("Box", popupRect->transform(), {0, 40}, {580, 820});
    box->gameObject().AddComponent<Image>()->color = Palette::Lighten(kCard, 0.2f);
    Box("Inner", box->transform(), {0, 0}, {568, 808}, kCard);
    ShadedLabel(box->transform(), "Heading", {0, 340}, {560, 90}, 50, kGold, MenuTexts::Get("t_new_skin"));
    popup->image = Element("Image", box->transform(), {0, 40}, {350, 400})
                       ->gameObject()
                       .AddComponent<platform::RawImage>();
    popup->image->raycastTarget = false;
    popup->box = &box->transform();
    Button* closePopup = MakeButton(box->transform(), "CloseButton", {-140, -320}, {240, 96},
                                    Palette::Hex(0xC9D2E8), MenuTexts::Get("close"), 38);
    closePopup->onClick.Add(popup, &UINewSkinUnlocked::Button_Close);
    popup->closeButton = closePopup;
    Button* use = MakeButton(box->transform(), "UseButton", {140, -320}, {240, 96}, Palette::Hex(0x3DDC84),
                             MenuTexts::Get("use_now"), 38);
    use->onClick.Add(popup, &UINewSkinUnlocked::Button_Use);
    popupRect->gameObject().SetActive(false);
    manager->newSkinUnlocked = popup;

    // The loading cover, until the match manager reports the arena ready.
    RectTransform* loading = Element("Loading", root, {0, 0}, {0, 0});
    // Unlike the sub-screens and the popup, this element is left active, so the cover is there
    // from the start. As the last child of the root it comes over everything built before it.
    loading->Stretch();
    loading->gameObject().AddComponent<Image>()->color = kNight;
    ShadedLabel(loading->transform(), "Title", {0, 80}, {700, 130}, 100, kGold, MenuTexts::Get("game_title"),
                6);
    manager->loadingObject = &loading->gameObject();
    return manager;
}

void MenuLook::LateUpdate() {
    ShowRank();
}

// Compares before it writes, so a frame without a change costs two comparisons and no string work.
// The remembered values start at -1, so a profile with a rank of 0 or more gets its name written
// on the first call.
void MenuLook::ShowRank() {
    const PlayerData& profile = PlayerData::Instance();
    if (profile.rank == _shownRank && profile.kingStars == _shownStars) return;
    _shownRank = profile.rank;
    _shownStars = profile.kingStars;
    const PlayerRankEntry& entry = DataHelper::GetPlayerRankEntry(profile.rank);
    std::string name = MenuTexts::Chinese() ? entry.name : entry.name_en;
    // Stars are added only at the highest rank and only from one upward: with 3 of them the name
    // is followed by two spaces, the 3 and the star text. Otherwise the name stands alone.
    if (profile.kingStars > 0 && profile.rank >= DataHelper::GetMaxPlayerRank())
        name += "  " + std::to_string(profile.kingStars) + MenuTexts::Get("rank_star");
    _rankName->text = name;
}
