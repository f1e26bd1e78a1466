/*
 * Builds the match's widgets in code and wires them to the components that drive them. Create
 * first lets Dress turn the scene's GameUIManager objects into one canvas, with the new components
 * stored back in the manager, then makes a second canvas for the clock, the alive count and the
 * countdown. Markers, ranking rows and effect icons are registered as templates, and the
 * components receive only their names. LateUpdate polls the two managers and rewrites a label only
 * when its value has changed.
 */
#include "visuals/HudLook.h"

#include <string>

#include "effects/StatusEffect.h"
#include "match/GameManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameUIManager.h"
#include "screens/ScreenTexts.h"
#include "screens/UIBuffElement.h"
#include "screens/UIBuffHud.h"
#include "screens/UICountDown.h"
#include "screens/UIGameHud.h"
#include "screens/UIJoining.h"
#include "screens/UIKillCount.h"
#include "screens/UIKillInfo.h"
#include "screens/UIPlayerHud.h"
#include "screens/UIRealtimeRankingBoard.h"
#include "screens/UIRealtimeRankingElement.h"
#include "screens/UITimer.h"
#include "screens/UITouchGuide.h"
#include "visuals/Palette.h"

using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;

namespace {

// Used both for the ring around text and for the dark strips behind it, so a change here alters
// both.
const Color kInk = Color(0.06f, 0.07f, 0.12f, 0.9f);
const Color kGold = Palette::Hex(0xFFD84A);
const Color kWhite = Palette::Hex(0xFFFFFF);

// Anchors to a single point of the parent, so the size is absolute and the position is an offset
// from that point, with y pointing up: anchor {0.5, 1} and position {0, -70} centre the element 70
// units below the parent's top edge.
RectTransform* Element(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(RectTransform& rt, int size, Color colour, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* text = rt.gameObject().AddComponent<Text>();
    text->fontSize = size;
    text->alignment = alignment;
    // Words run past the element's edge instead of wrapping; a caller that needs wrapping sets it
    // afterwards, as the ranking row does.
    text->horizontalOverflow = Text::HorizontalWrap::Overflow;
    text->color = colour;
    // Labels and fills stay out of pointer hits, so the HUD does not swallow touches meant for
    // what lies under it.
    text->raycastTarget = false;
    // Pale words on cream, pink and ice floors vanish without a dark ring.
    text->outlineColor = kInk;
    // Large lettering gets the thicker ring: the countdown at 150 and the victory text at 96 take
    // 4, the clock at 44 takes 2.
    text->outlineWidth = size >= 60 ? 4 : 2;
    return text;
}

Image* Fill(RectTransform& rt, Color colour) {
    auto* image = rt.gameObject().AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

// An existing scene object made a stretched UI element, so its children can be laid out in it.
RectTransform* Stretched(GameObject* o) {
    // Null passes through here and through Placed, which is how Dress leaves out a widget whose
    // scene object is not set.
    if (!o) return nullptr;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

// Uses Stretched only to get the RectTransform; the point anchor and the fixed size then replace
// the stretch.
RectTransform* Placed(GameObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rt = Stretched(o);
    if (!rt) return nullptr;
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// Tint for an effect whose icon has no sprite, shown together with the text from EffectLetter.
// Types without a case get white and a question mark.
Color EffectColour(StatusEffectType type) {
    switch (type) {
        case StatusEffectType::SpeedUp:
            return Palette::Hex(0x4FC3F7);
        case StatusEffectType::LandMines:
            return Palette::Hex(0xFF7043);
        case StatusEffectType::WeaponCircle:
            return Palette::Hex(0x9CCC65);
        case StatusEffectType::Stunned:
            return Palette::Hex(0xB39DDB);
        default:
            return kWhite;
    }
}

const char* EffectLetter(StatusEffectType type) {
    switch (type) {
        case StatusEffectType::SpeedUp:
            return ">>";
        case StatusEffectType::LandMines:
            return "M";
        case StatusEffectType::WeaponCircle:
            return "O";
        case StatusEffectType::Stunned:
            return "Z";
        default:
            return "?";
    }
}

// Builds both kinds of marker. The player's has larger type, gold in place of white, a pointer,
// the touch guide and the effect icons; for a bot touchGuide is not set here, so code that uses it
// has to allow for that.
GameObject* BuildMarker(bool player) {
    GameObject* root = GameObject::Create(player ? "PlayerMarker" : "BotMarker");
    auto* rt = root->AddComponent<RectTransform>();
    rt->sizeDelta = {10, 10};
    auto* hud = root->AddComponent<UIPlayerHud>();
    Transform& t = root->transform();

    // OnScreen and OffScreen are separate children of the root, so either can be shown without the
    // other.
    RectTransform* on = Element("OnScreen", t, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hud->onScreen = &on->gameObject();
    RectTransform* name = Element("Name", on->transform(), {0.5f, 0.5f}, {20, 80}, {260, 36});
    hud->playerName = Label(*name, player ? 30 : 22, player ? kGold : Palette::WithAlpha(kWhite, 0.9f));
    // Hangs from the left edge of the name's box. That box is 260 wide and centred at x 20, so it
    // starts at -110 and the badge is centred at -150.
    RectTransform* badge = Element("Badge", name->transform(), {0, 0.5f}, {-40, 0}, {36, 36});
    hud->badge = Fill(*badge, kWhite);
    if (player) {
        // A bot may wear the player's colours; the pointer over the player's own top never changes.
        RectTransform* pointer = Element("Pointer", on->transform(), {0.5f, 0.5f}, {0, 128}, {60, 50});
        Label(*pointer, 44, kGold)->text = "\xE2\x96\xBC";
    }

    RectTransform* off =
        Element("OffScreen", t, {0.5f, 0.5f}, {0, 0}, player ? Vector2(44, 44) : Vector2(30, 30));
    Fill(*off, kWhite);
    off->gameObject().SetActive(false);
    hud->offScreen = &off->gameObject();
    // The dot wears the top's colour; the arrow on it shows which way the top is.
    RectTransform* arrow = Element("Arrow", off->transform(), {0.5f, 0.5f}, {0, 0}, off->sizeDelta);
    hud->edgeArrow = Label(*arrow, player ? 30 : 20, player ? kGold : kWhite);

    RectTransform* stun = Element("Stunned", on->transform(), {0.5f, 0.5f}, {0, 50}, {60, 30});
    Label(*stun, 24, Palette::Hex(0xB39DDB))->text = "zzz";
    hud->stunned = &stun->gameObject();
    stun->gameObject().SetActive(false);

    if (player) {
        // The speech box under a new player's top, below the effect icons: above it, a wide window
        // put it over the clock.
        RectTransform* guideRoot = Element("TouchGuide", on->transform(), {0.5f, 0.5f}, {0, -170}, {10, 10});
        auto* guide = guideRoot->gameObject().AddComponent<UITouchGuide>();
        guide->box = Element("Box", guideRoot->transform(), {0.5f, 0.5f}, {0, 0}, {300, 56});
        // Dark like the other strips: a white box vanished on the pale floors.
        Fill(*guide->box, kInk);
        guide->tips =
            Label(*Element("Tips", guide->box->transform(), {0.5f, 0.5f}, {0, 0}, {300, 56}), 26, kWhite);
        // The box and the guide around it both start hidden, so both have to be activated before a
        // tip can be seen.
        guide->box->gameObject().SetActive(false);
        guideRoot->gameObject().SetActive(false);
        hud->touchGuide = &guideRoot->gameObject();

        // A child of the marker's root and not of OnScreen, so hiding OnScreen does not hide the
        // effect icons.
        RectTransform* buffs = Element("Buffs", t, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* buffHud = buffs->gameObject().AddComponent<UIBuffHud>();
        buffHud->elementPrefab = HudLook::BUFF_ELEMENT;
        // With a sprite, the icon is drawn in white so that its own colours show, and the letter
        // is blanked. Without one, the type's colour and letter take over.
        buffHud->dress = [](UIBuffElement& element, const StatusEffect& effect) {
            StatusEffectType type = effect.GetStatusEffectType();
            // A colour and a letter stand in only when an effect's icon file is missing or broken.
            bool drawn = element.icon && element.icon->sprite;
            if (element.icon) element.icon->color = drawn ? kWhite : EffectColour(type);
            // Finds the one Text that BuildBuffElement makes, under Letter. Another Text placed
            // ahead of it would be picked up instead.
            if (auto* letter = element.gameObject().GetComponentInChildren<Text>()) {
                const char* wanted = drawn ? "" : EffectLetter(type);
                if (letter->text != wanted) letter->text = wanted;
            }
        };
    }
    return root;
}

GameObject* BuildRankingRow() {
    GameObject* root = GameObject::Create("RankingRow");
    auto* rt = root->AddComponent<RectTransform>();
    rt->sizeDelta = {210, 30};
    auto* row = root->AddComponent<UIRealtimeRankingElement>();
    Fill(*rt, Color(0.05f, 0.06f, 0.12f, 0.45f));
    row->dot = Fill(*Element("Dot", root->transform(), {0, 0.5f}, {14, 0}, {16, 16}), kWhite);
    row->displayName = Label(*Element("Name", root->transform(), {0, 0.5f}, {95, 0}, {130, 30}), 20, kWhite,
                             TextAnchor::MiddleLeft);
    // Keeps a long name out of the count. In the 210 wide row the name's box covers 30 to 160 and
    // the count's 170 to 206.
    row->displayName->horizontalOverflow = Text::HorizontalWrap::Wrap;
    row->weaponCount = Label(*Element("Count", root->transform(), {1, 0.5f}, {-22, 0}, {36, 30}), 20, kGold,
                             TextAnchor::MiddleRight);
    return root;
}

GameObject* BuildBuffElement() {
    GameObject* root = GameObject::Create("BuffElement");
    auto* rt = root->AddComponent<RectTransform>();
    rt->sizeDelta = {56, 56};
    auto* element = root->AddComponent<UIBuffElement>();
    Fill(*rt, kInk);
    element->icon = Fill(*Element("Icon", root->transform(), {0.5f, 0.5f}, {0, 4}, {48, 40}), kWhite);
    // The sprite keeps its proportions within the 48 by 40 box.
    element->icon->preserveAspect = true;
    // Shares the icon's rectangle and is created after it, so the letter is drawn on top.
    Label(*Element("Letter", root->transform(), {0.5f, 0.5f}, {0, 4}, {48, 40}), 24, kWhite);
    element->progressBar = Fill(*Element("Time", root->transform(), {0.5f, 0}, {0, 5}, {48, 6}), kGold);
    // A filled image draws only the part given by its fill amount, so the bar can run down without
    // being resized.
    element->progressBar->type = Image::Type::Filled;
    return root;
}

}  // namespace

// Has to run before anything clones these names, which is why Dress calls it first.
void HudLook::RegisterTemplates() {
    World::RegisterTemplate(PLAYER_HUD, [] { return BuildMarker(true); });
    World::RegisterTemplate(BOT_HUD, [] { return BuildMarker(false); });
    World::RegisterTemplate(RANKING_ROW, BuildRankingRow);
    World::RegisterTemplate(BUFF_ELEMENT, BuildBuffElement);
}

// The play area, kill feed, winner banner and joining list are each optional, and a null one only
// leaves out its own widgets. Call it once per manager: a second call would create the markers,
// the banner and their components again.
void HudLook::Dress(GameUIManager& ui) {
    RegisterTemplates();
    GameObject& canvasObject = ui.gameObject();
    if (!canvasObject.GetComponent<RectTransform>()) canvasObject.AddComponent<RectTransform>();
    // A canvas already on the object keeps its sorting order. A new one gets 4, below the 5 of
    // HudCanvas, so the clock and countdown are drawn over the markers and banners.
    if (!canvasObject.GetComponent<platform::Canvas>())
        canvasObject.AddComponent<platform::Canvas>()->sortingOrder = 4;
    const Vector2 centre{0.5f, 0.5f};

    if (RectTransform* play = Stretched(ui.gamePlayObject)) {
        // Markers first, so the board and the banners are drawn over them.
        RectTransform* markers = Element("Markers", play->transform(), centre, {0, 0}, {0, 0});
        // Replaces the zero size given to Element, so the marker layer covers the whole play area.
        markers->Stretch();
        markers->transform().SetSiblingIndex(0);
        ui.gameHud = markers->gameObject().AddComponent<UIGameHud>();
        ui.gameHud->playerHudPrefab = PLAYER_HUD;
        ui.gameHud->botHudPrefab = BOT_HUD;
        if (ui.timer) Stretched(&ui.timer->gameObject());
        if (ui.rankingBoard) {
            // Measured from the parent's top left corner: 122 less half of 210 leaves a margin of
            // 17 at the side, and 150 less half of 270 leaves 15 at the top.
            Placed(&ui.rankingBoard->gameObject(), {0, 1}, {122, -150}, {210, 270});
            ui.rankingBoard->elementPrefab = RANKING_ROW;
            if (ui.rankingBoard->viewport) Stretched(&ui.rankingBoard->viewport->gameObject());
        }
        GameObject* banner = GameObject::Create("KillCount", &play->transform());
        RectTransform* bannerRect = Placed(banner, centre, {0, 190}, {480, 84});
        auto* count = banner->AddComponent<UIKillCount>();
        count->canvasGroup = banner->AddComponent<platform::CanvasGroup>();
        // The tint fills the whole 480 by 84 banner and the background covers 460 by 64 of it, so
        // a 10 unit frame of tint shows. tintPadding holds the same margin and has to agree with
        // these sizes.
        count->tint = Fill(*bannerRect, kWhite);
        count->tintPadding = 10;
        count->background =
            Fill(*Element("Background", banner->transform(), centre, {0, 0}, {460, 64}), kInk);
        count->killText = Label(*Element("Text", banner->transform(), centre, {0, 0}, {460, 64}), 44, kGold);
        banner->SetActive(false);
        ui.killCount = count;
    }

    if (RectTransform* feed = Placed(ui.killInfoObject, {1, 1}, {-200, -215}, {380, 54})) {
        // The mask and the strip are both 380 by 54, so the strip shows whole at rest and is cut
        // off wherever it moves outside the feed's box.
        feed->gameObject().AddComponent<platform::RectMask2D>();
        auto* info = feed->gameObject().AddComponent<UIKillInfo>();
        RectTransform* strip = Element("Strip", feed->transform(), centre, {0, 0}, {380, 54});
        info->infoObject = &strip->gameObject();
        info->band = Fill(*strip, kInk);
        info->killerText = Label(*Element("Killer", strip->transform(), {0, 0.5f}, {105, 0}, {200, 50}), 22,
                                 kWhite, TextAnchor::MiddleLeft);
        // The killer's box covers 5 to 205 of the strip and this one 215 to 375, so the two do not
        // overlap.
        info->deadText = Label(*Element("Dead", strip->transform(), {1, 0.5f}, {-85, 0}, {160, 50}), 22,
                               kWhite, TextAnchor::MiddleRight);
        ui.killInfo = info;
    }

    if (RectTransform* winner = Placed(ui.winnner, centre, {0, 110}, {560, 150})) {
        // Starts transparent and at half size. Nothing in HudLook raises either value, so the
        // reveal belongs to the code that announces the winner.
        winner->gameObject().AddComponent<platform::CanvasGroup>()->alpha = 0;
        winner->transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
        Fill(*winner, Color(0.05f, 0.06f, 0.12f, 0.6f));
        Label(*Element("Text", winner->transform(), centre, {0, 0}, {540, 140}), 96, kGold)->text =
            ScreenTexts::Text("victory");
    }

    if (RectTransform* joining = Stretched(ui.playerJoiningObject)) {
        // Unlike the other widgets, this one needs its component on the scene object already;
        // without a UIJoining no part of the list is built.
        if (auto* list = joining->GetComponent<UIJoining>()) {
            RectTransform* line = Element("JoinLine", joining->transform(), centre, {0, 0}, {640, 44});
            list->joinInfoTemplate = Label(*line, 30, kWhite);
            list->joinStartY = -40;
            list->joinEndY = 140;
            list->progress =
                Label(*Element("Progress", joining->transform(), centre, {0, -160}, {300, 50}), 34, kGold);
            RectTransform* track = Element("Track", joining->transform(), centre, {0, -210}, {420, 18});
            Fill(*track, kInk);
            // Four units smaller than the track each way, which leaves a dark rim of 2 around the
            // bar.
            list->slider = Fill(*Element("Bar", track->transform(), centre, {0, 0}, {416, 14}), kGold);
            list->slider->type = Image::Type::Filled;
        }
    }
}

// The manager is used only for dressing and is not kept. LateUpdate reads GameUIManager::instance,
// so the labels also work when null is passed here.
HudLook* HudLook::Create(GameUIManager* ui) {
    if (ui) Dress(*ui);
    GameObject* canvasObject = GameObject::Create("HudCanvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<platform::Canvas>()->sortingOrder = 5;
    auto* hud = canvasObject->AddComponent<HudLook>();
    Transform& root = canvasObject->transform();

    RectTransform* pill = Element("ClockPill", root, {0.5f, 1}, {0, -70}, {220, 76});
    hud->_pill = Fill(*pill, Color(0.1f, 0.12f, 0.2f, 0.55f));
    hud->_clock = Label(*Element("Clock", pill->transform(), {0.5f, 0.5f}, {0, 0}, {220, 76}), 44, kWhite);
    // Covers 115 to 155 below the top edge, just under the pill, which ends at 108. On a canvas
    // 720 tall the countdown's box starts at 205, below both.
    hud->_alive = Label(*Element("Alive", root, {0.5f, 1}, {0, -135}, {300, 40}), 28, kWhite);
    // Below the clock's pill in a landscape window too, where the canvas is only 720 units tall.
    hud->_countdown = Label(*Element("Countdown", root, {0.5f, 0.5f}, {0, 60}, {400, 190}), 150, kGold);
    return hud;
}

void HudLook::LateUpdate() {
    GameUIManager* ui = GameUIManager::instance;
    GameManager* gm = GameManager::instance;
    bool playing = gm && gm->CurrentState() == GameState::GameStarted;
    // The label copies the scene's timer. When the timer is missing, disabled or has no text, the
    // label is cleared and the pill hidden with it.
    bool showClock = ui && ui->timer && ui->timer->isActiveAndEnabled() && !ui->timer->timeText.empty();
    if (showClock) {
        if (_clock->text != ui->timer->timeText) _clock->text = ui->timer->timeText;
    } else if (!_clock->text.empty()) {
        _clock->text.clear();
    }
    _pill->SetEnabled(showClock);
    // Outside GameStarted the count is 0, which blanks the label. _shownAlive starts at -1, so the
    // first frame writes the label even when the count is 0.
    int alive = playing ? gm->AliveGyroCount() : 0;
    if (alive != _shownAlive) {
        _shownAlive = alive;
        _alive->text = alive > 0 ? ScreenTexts::Format("left_count", alive) : std::string();
    }
    UICountDown* countdown = ui && ui->countDownObject && ui->countDownObject->activeInHierarchy()
                                 ? ui->countDownObject->GetComponent<UICountDown>()
                                 : nullptr;
    // Stands for having no countdown, so the comparison below also clears the label once the
    // countdown object is hidden or gone.
    static const std::string kNone;
    const std::string& content = countdown ? countdown->Content() : kNone;
    if (content != _shownCountdown) {
        _shownCountdown = content;
        // The content is a key for ScreenTexts, not the words shown. The key is what gets
        // remembered, so the lookup runs only when it changes.
        _countdown->text = content.empty() ? std::string() : ScreenTexts::Text(content);
    }
}
