/*
 * Builds the result screen's canvas once and lends its widgets to UIGameResult, which owns the
 * flow. After that, LateUpdate follows the flow's result object: it opens and closes the panel
 * with it, copies its fade and lays the parts out again when the canvas size changes. Clicks and
 * the confirm key both end in OnDouble or OnReplay, which pass them on only while UIGameResult
 * says its buttons are shown.
 */
#include "visuals/ResultLook.h"

#include "mob/KestoMob.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/GameUIManager.h"
#include "screens/ScreenSprites.h"
#include "screens/ScreenTexts.h"
#include "screens/UIFinalRankingElement.h"
#include "screens/UIGameResult.h"
#include "screens/UIPlayerRankInfo.h"
#include "visuals/Palette.h"

using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;

namespace {

const Color kInk = Color(0.06f, 0.07f, 0.12f, 0.9f);
const Color kCard = Color(0.1f, 0.12f, 0.22f, 0.96f);
const Color kGold = Palette::Hex(0xFFD84A);
const Color kWhite = Palette::Hex(0xFFFFFF);
// Shared by the row and its text boxes, so labels centred on the row fill its height.
constexpr float kRowHeight = 52;

RectTransform* Element(const char* name, Transform& parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(RectTransform& rt, int size, Color colour, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* text = rt.gameObject().AddComponent<Text>();
    text->fontSize = size;
    text->alignment = alignment;
    text->color = colour;
    // Text lies on top of the button images; if it took the pointer, it would catch presses meant
    // for the button.
    text->raycastTarget = false;
    text->outlineColor = kInk;
    return text;
}

// Images ignore the pointer unless asked; in this screen MakeButton is the one caller that asks.
Image* Fill(RectTransform& rt, Color colour, bool catchesPointer = false) {
    auto* image = rt.gameObject().AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = catchesPointer;
    return image;
}

platform::Button* MakeButton(RectTransform& rt, Color colour, const char* caption, Text** label = nullptr) {
    Fill(rt, colour, true);
    auto* button = rt.gameObject().AddComponent<platform::Button>();
    // The caption copies the button's size once, so sizeDelta must be set before this call. Layout
    // later moves the buttons but never resizes them, which keeps the caption fitting.
    Text* text = Label(*Element("Caption", rt.transform(), {0, 0}, rt.sizeDelta), 34, Palette::Hex(0x1B1F33));
    // Clears the ink outline that Label sets; the words are dark already.
    text->outlineColor = Color(0, 0, 0, 0);
    text->text = ScreenTexts::Text(caption);
    if (label) *label = text;
    return button;
}

// Builds one parentless row and stores its widgets in UIFinalRankingElement. The columns fit the
// width of 520, which runs from -260 to 260: rank from -250 to -150, name from -140 to 160, star
// from 161 to 189 and the star count from 198 to 258.
GameObject* BuildFinalRow() {
    GameObject* root = GameObject::Create("FinalRow");
    auto* rt = root->AddComponent<RectTransform>();
    rt->sizeDelta = {520, kRowHeight};
    auto* row = root->AddComponent<UIFinalRankingElement>();
    row->background = Fill(*rt, Color(1, 1, 1, 0.07f));
    Transform& t = root->transform();
    row->rank = Label(*Element("Rank", t, {-200, 0}, {100, kRowHeight}), 30, kWhite, TextAnchor::MiddleLeft);
    row->displayName =
        Label(*Element("Name", t, {10, 0}, {300, kRowHeight}), 28, kWhite, TextAnchor::MiddleLeft);
    row->star = Fill(*Element("Star", t, {175, 0}, {28, 28}), kWhite);
    row->star->sprite = ScreenSprites::Get("sprites/star.svg");
    row->starNumber =
        Label(*Element("Stars", t, {228, 0}, {60, kRowHeight}), 28, kGold, TextAnchor::MiddleRight);
    return root;
}

}  // namespace

ResultLook* ResultLook::Create(GameUIManager& ui) {
    // UIGameResult receives only this name, in finalRankElement below, so the builder has to be
    // registered under it before a row is made.
    World::RegisterTemplate(FINAL_ROW, BuildFinalRow);
    GameObject* canvasObject = GameObject::Create("ResultCanvas");
    canvasObject->AddComponent<RectTransform>();
    // Above the flow's stand-in panels, so this is the result screen a person sees and clicks.
    canvasObject->AddComponent<platform::Canvas>()->sortingOrder = 21;
    auto* look = canvasObject->AddComponent<ResultLook>();
    look->_resultObject = ui.resultObject;
    // Both pointers may be null. The canvas is still built, but without a result object the panel
    // never opens, and without a UIGameResult the clicks do nothing.
    look->_result = ui.resultObject ? ui.resultObject->GetComponent<UIGameResult>() : nullptr;

    RectTransform* panel = Element("ResultPanel", canvasObject->transform(), {0, 0}, {0, 0});
    panel->Stretch();
    // Only the buttons take the pointer; the flow's panel underneath keeps the stick from a press.
    Fill(*panel,
         Color(0.04f, 0.05f, 0.1f, 1));  // opaque: the stand-in panel underneath must not show through
    look->_panel = &panel->gameObject();
    look->_panelGroup = panel->gameObject().AddComponent<platform::CanvasGroup>();
    Transform& p = panel->transform();
    look->_card = Element("Card", p, {0, 0}, {640, 900});
    Fill(*look->_card, kCard);

    look->_heading = Element("Heading", p, {0, 400}, {600, 90});
    Image* headingBack = Fill(*look->_heading, Color(1, 1, 1, 0.1f));
    Text* heading = Label(*Element("Text", look->_heading->transform(), {0, 0}, {600, 90}), 56, kGold);

    look->_rankInfo = Element("RankInfo", p, {0, 290}, {520, 80});
    auto* rankInfo = look->_rankInfo->gameObject().AddComponent<UIPlayerRankInfo>();
    Transform& ri = look->_rankInfo->transform();
    RectTransform* icon = Element("Icon", ri, {-225, 0}, {64, 64});
    // Badges are drawn at twice the size they are shown at, so they stay sharp on big screens.
    icon->transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
    rankInfo->rankIcon = Fill(*icon, kWhite);
    RectTransform* track = Element("Track", ri, {40, 8}, {420, 20});
    Fill(*track, kInk);
    auto* slider = track->gameObject().AddComponent<platform::Slider>();
    RectTransform* fill = Element("Fill", track->transform(), {0, 0}, {0, 0});
    fill->Stretch();
    Fill(*fill, kGold);
    slider->fillRect = fill;
    // The bar only displays progress; the player must not be able to drag it.
    slider->interactable = false;
    rankInfo->progress = slider;
    rankInfo->rankExp = Label(*Element("Exp", ri, {40, -24}, {420, 30}), 24, kWhite);

    look->_board = Element("Board", p, {0, -20}, {520, 480});
    look->_double = Element("DoubleButton", p, {-150, -370}, {270, 100});
    Text* doubleCaption = nullptr;
    look->_doubleButton =
        MakeButton(*look->_double, Palette::Hex(0x6EE07A), ScreenTexts::DOUBLE_BONUS, &doubleCaption);
    look->_doubleButton->onClick.Add(look, &ResultLook::OnDouble);
    look->_replay = Element("ReplayButton", p, {150, -370}, {270, 100});
    look->_replayButton = MakeButton(*look->_replay, Palette::Hex(0xFFB020), "b_play_again");
    look->_replayButton->onClick.Add(look, &ResultLook::OnReplay);

    // Hands over plain pointers to the widgets built above, so these nodes must live as long as
    // UIGameResult uses them.
    if (UIGameResult* result = look->_result) {
        result->playerRank = heading;
        result->rankBackground = headingBack;
        result->rankInfo = rankInfo;
        result->board = look->_board;
        result->finalRankElement = FINAL_ROW;
        result->doubleButtonRect = look->_double;
        result->backButtonRect = look->_replay;
        result->doubleButtonText = doubleCaption;
        result->elementPadding = 8;
    }
    // Nothing in this class shows the buttons again; UIGameResult has their rects from the block
    // above.
    look->_double->gameObject().SetActive(false);
    look->_replay->gameObject().SetActive(false);
    // Starting closed makes the first open frame count as a change in LateUpdate, so its opening
    // steps run.
    look->_panel->SetActive(false);
    return look;
}

// Places the parts for one canvas size and remembers that size, so LateUpdate can tell when to
// call it again. Coordinates are measured from the middle of the canvas, and `top` is half the
// card's height.
void ResultLook::Layout(Vector2 canvas) {
    _laidOutFor = canvas;
    // Height alone decides, so a square 1000 by 1000 window still gets one column.
    if (canvas.y >= 900) {
        // One column: place, rank, the rows, the buttons.
        float top = std::min(canvas.y / 2 - 20, 460.0f);
        _card->anchoredPosition = {0, 0};
        // A 720 by 1280 canvas gives top 460 and a card of 660 by 920, with the heading at 390,
        // the board at 0 and the buttons at -385.
        _card->sizeDelta = {std::min(canvas.x - 24, 660.0f), 2 * top};
        _heading->anchoredPosition = {0, top - 70};
        _rankInfo->anchoredPosition = {0, top - 175};
        _board->anchoredPosition = {0, top - 460};
        // Each button is 270 wide, so centres at -145 and 145 leave 20 between them.
        _double->anchoredPosition = {-145, -top + 75};
        _replay->anchoredPosition = {145, -top + 75};
        return;
    }
    // Wide and short: the rows on the left, the rest on the right.
    float top = canvas.y / 2 - 16;
    _card->anchoredPosition = {0, 0};
    // A 1280 by 720 canvas gives top 344 and a card of 1220 by 688.
    _card->sizeDelta = {std::min(canvas.x - 24, 1220.0f), 2 * top};
    _board->anchoredPosition = {-300, 0};
    _heading->anchoredPosition = {300, top - 90};
    _rankInfo->anchoredPosition = {300, top - 210};
    // The right half is too narrow for two buttons side by side, so they are stacked with centres
    // 130 apart.
    _double->anchoredPosition = {300, -top + 230};
    _replay->anchoredPosition = {300, -top + 100};
}

void ResultLook::OnDouble() {
    if (_result && _result->ButtonsShown()) _result->Button_DoubleBonus();
}

void ResultLook::OnReplay() {
    // The confirm key calls this directly without going through the button, so the check has to be
    // here and not only in the button's visibility.
    if (_result && _result->ButtonsShown()) _result->Button_Replay();
}

void ResultLook::Update() {
    // The key is not even polled while the panel is closed.
    if (!_panel->activeSelf()) return;
    if (_confirm.Pressed()) OnReplay();
}

void ResultLook::LateUpdate() {
    // activeInHierarchy also closes the look when a parent of the result object is switched off.
    bool open = _resultObject && _resultObject->activeInHierarchy();
    if (open != _panel->activeSelf()) {
        _panel->SetActive(open);
        if (open) {
            // Runs once per opening and before Update polls the key, since Update skips a closed
            // panel.
            _confirm.Arm();
            // Without a video the button stays, so the attempt is still counted, but it looks off.
            bool video = Kesto::Mob::KestoMob::IsRewardedVdieoAdAvailable(0);
            // Chosen only at the moment of opening; a video that becomes available later does not
            // change the colour until the next opening.
            _doubleButton->GetComponent<Image>()->color =
                video ? Palette::Hex(0x6EE07A) : Palette::Hex(0x8A8F9E);
        }
    }
    if (!open) return;
    // Copied every frame because the fade is still moving while the panel is open.
    if (_result) _panelGroup->alpha = _result->GetCanvasGroup()->alpha;
    auto* canvas = GetComponent<platform::Canvas>();
    Vector2 size = canvas ? canvas->size() : Vector2(720, 1280);
    // The remembered size starts at zero, so the first open frame lays everything out. A resize
    // while closed is caught in the frame that opens the panel.
    if (size.x != _laidOutFor.x || size.y != _laidOutFor.y) Layout(size);
}
