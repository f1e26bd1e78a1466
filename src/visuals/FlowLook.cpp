/*
 * Builds the revive and result panels in code and keeps them in step with the game's own screens.
 * Create makes both hidden; from then on LateUpdate looks up which screen is open and shows, fills
 * or hides the matching panel. Clicks go the other way: the button handlers look the screen up
 * again and call its own action, and Update turns the confirm keys into a press of the replay
 * button. No screen pointer is kept between frames, so a screen that closes simply comes back as
 * null.
 */
#include "visuals/FlowLook.h"

#include <cmath>
#include <string>

#include "audio/UIButtonSound.h"
#include "match/GameManager.h"
#include "match/RankingManager.h"
#include "mob/KestoMob.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameUIManager.h"
#include "screens/ScreenTexts.h"
#include "screens/UIGameResult.h"
#include "screens/UIResurrect.h"
#include "visuals/MenuTexts.h"
#include "visuals/Palette.h"
#include "visuals/UiParts.h"

using platform::Button;
using platform::Image;
using platform::Input;
using platform::KeyCode;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;

namespace {

using UiParts::Element;
using UiParts::Label;
// Distance from one row to the next; a row itself is 8 less, which leaves the gap.
constexpr float kRowStep = 70;
constexpr float kRowsTop = 290;

// Panels take the pointer, so a press on them never grabs the stick or reaches the arena.
GameObject* Panel(const char* name, Transform& parent, Color shade) {
    RectTransform* rt = Element(name, parent, {0, 0}, {0, 0});
    rt->Stretch();
    rt->gameObject().AddComponent<Image>()->color = shade;
    // Hidden until LateUpdate finds the matching screen open.
    rt->gameObject().SetActive(false);
    return &rt->gameObject();
}

Button* MakeButton(Transform& parent, const char* name, Vector2 position, Vector2 size, Color colour,
                   const char* caption, int fontSize) {
    RectTransform* rt = Element(name, parent, position, size);
    rt->gameObject().AddComponent<Image>()->color = colour;
    auto* button = rt->gameObject().AddComponent<Button>();
    rt->gameObject().AddComponent<Kesto::Audio::UIButtonSound>();
    // The caption's box has the button's own size, so the two stay aligned.
    Label(rt->transform(), "Caption", {0, 0}, size, fontSize, Palette::Hex(0x1B1F33))->text = caption;
    return button;
}

bool ConfirmKeyDown() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
}

// The first three places get their own tints; every other rank is white.
Color PlaceColour(int rank) {
    switch (rank) {
        case 1:
            return Palette::Hex(0xFFD84A);
        case 2:
            return Palette::Hex(0xD9E2F0);
        case 3:
            return Palette::Hex(0xF0A868);
        default:
            return Palette::Hex(0xFFFFFF);
    }
}

}  // namespace

// Both panels, their widgets and this component live under the one canvas object, so the raw
// pointers kept here refer to parts of the same tree.
FlowLook* FlowLook::Create() {
    // Above the HUD, so the panels cover the clock and the ranking board.
    GameObject* canvasObject = UiParts::CanvasRoot("FlowCanvas", 20);
    auto* look = canvasObject->AddComponent<FlowLook>();
    Transform& root = canvasObject->transform();
    const Color white = Palette::Hex(0xFFFFFF);

    look->_revivePanel = Panel("RevivePanel", root, Color(0.05f, 0.06f, 0.12f, 0.5f));
    Transform& revive = look->_revivePanel->transform();
    Label(revive, "Heading", {0, 280}, {680, 80}, 48, white)->text = MenuTexts::Get("revive_heading");
    look->_reviveCountdown = Label(revive, "Countdown", {0, 140}, {300, 160}, 130, Palette::Hex(0xFFE066));
    RectTransform* track = Element("Track", revive, {0, 30}, {420, 26});
    auto* trackImage = track->gameObject().AddComponent<Image>();
    trackImage->color = Color(1, 1, 1, 0.2f);
    // The track and bar are only for show, so they do not take the pointer.
    trackImage->raycastTarget = false;
    look->_reviveBar =
        Element("Bar", track->transform(), {0, 0}, {420, 26})->gameObject().AddComponent<Image>();
    // ShowRevive drives the bar through fillAmount, which needs the filled type.
    look->_reviveBar->type = Image::Type::Filled;
    look->_reviveBar->color = Palette::Hex(0x6EE07A);
    look->_reviveBar->raycastTarget = false;
    look->_reviveButton = MakeButton(revive, "ReviveButton", {0, -110}, {360, 130}, Palette::Hex(0x6EE07A),
                                     MenuTexts::Get("b_revive").c_str(), 56);
    look->_reviveButton->onClick.Add(look, &FlowLook::OnRevive);
    look->_reviveNotice = Label(revive, "Notice", {0, -230}, {680, 60}, 30, white);

    look->_resultPanel = Panel("ResultPanel", root, Color(0.05f, 0.06f, 0.12f, 0.6f));
    Transform& result = look->_resultPanel->transform();
    RectTransform* card = Element("Card", result, {0, 20}, {620, 1000});
    card->gameObject().AddComponent<Image>()->color = Color(0.1f, 0.12f, 0.22f, 0.9f);
    look->_resultHeading =
        Label(card->transform(), "Heading", {0, 420}, {600, 100}, 60, Palette::Hex(0xFFE066));
    // Kept because the rows are not made here: RowAt adds them to the card once the ranking has
    // entries.
    look->_rowParent = &card->transform();
    look->_replayButton = MakeButton(card->transform(), "ReplayButton", {0, -400}, {420, 130},
                                     Palette::Hex(0xFFB020), ScreenTexts::Text("b_play_again").c_str(), 56);
    look->_replayButton->onClick.Add(look, &FlowLook::OnReplay);
    return look;
}

// Null when there is no manager, no offer object, one that is not active in the hierarchy, or one
// without the component. Callers treat all of these as no open offer.
UIResurrect* FlowLook::OpenOffer() const {
    GameUIManager* ui = GameUIManager::instance;
    if (!ui || !ui->resurrectObject || !ui->resurrectObject->activeInHierarchy()) return nullptr;
    return ui->resurrectObject->GetComponent<UIResurrect>();
}

// Follows the same rule as OpenOffer, for the result screen.
UIGameResult* FlowLook::ResultScreen() const {
    GameUIManager* ui = GameUIManager::instance;
    if (!ui || !ui->resultObject || !ui->resultObject->activeInHierarchy()) return nullptr;
    return ui->resultObject->GetComponent<UIGameResult>();
}

void FlowLook::OnRevive() {
    // Looked up at the moment of the click, as the offer may have closed since the panel was last
    // refreshed.
    if (UIResurrect* offer = OpenOffer()) offer->Button_Resurrect();
}

void FlowLook::OnReplay() {
    UIGameResult* result = ResultScreen();
    // Repeats the conditions under which ShowResult displays the button, because the panel may be
    // a frame behind and the confirm keys reach this handler too.
    if (_replayPressed || !result || !result->ButtonsShown()) return;
    // Set before the action runs, so a press arriving during it is already refused. Nothing here
    // sets it back, so one FlowLook replays at most once.
    _replayPressed = true;
    result->Button_Replay();
}

void FlowLook::Update() {
    // Goes through the button so that a key takes the same path as a click and meets the checks in
    // OnReplay. The revive offer has no key.
    if (ConfirmKeyDown() && _resultPanel->activeSelf()) _replayButton->Press();
}

void FlowLook::LateUpdate() {
    ShowRevive(OpenOffer());
    ShowResult(ResultScreen());
}

void FlowLook::ShowRevive(UIResurrect* offer) {
    _revivePanel->SetActive(offer != nullptr);
    if (!offer) return;
    // Until the offer's own Start has run (the frame after it opens) its clock still reads zero.
    float remain = offer->RemainTime() > 0 ? offer->RemainTime() : offer->waitingTime;
    // Rounded up, so 2.1 seconds reads 3 and the last second reads 1 rather than 0.
    _reviveCountdown->text = std::to_string(static_cast<int>(std::ceil(remain)));
    _reviveBar->fillAmount = offer->Fill();
    bool videoReady = Kesto::Mob::KestoMob::IsRewardedVdieoAdAvailable(0);
    // The button stays pressable without a video, so the attempt is still reported, but it looks off.
    _reviveButton->normalColor = videoReady ? Color(1, 1, 1, 1) : Color(0.55f, 0.55f, 0.55f, 1);
    // A running video takes precedence over whether another is available, so the notice does not
    // say there is none while one plays. With a video ready and none running the line is empty.
    _reviveNotice->text = offer->WatchingAd() ? MenuTexts::Get("watching_video")
                          : videoReady        ? std::string()
                                              : MenuTexts::Get("no_video");
}

// Creates rows up to `index` on demand and reuses them afterwards. The reference points into the
// vector, so it must not be kept across a call that may add a row.
FlowLook::Row& FlowLook::RowAt(int index) {
    while (static_cast<int>(_rows.size()) <= index) {
        // Taken from the number of rows so far: the first is at 290, the next at 220, then 150.
        float y = kRowsTop - kRowStep * static_cast<float>(_rows.size());
        RectTransform* rt = Element("Row", *_rowParent, {0, y}, {560, kRowStep - 8});
        Row row;
        row.background = rt->gameObject().AddComponent<Image>();
        row.background->raycastTarget = false;
        Transform& t = rt->transform();
        row.rank = Label(t, "Rank", {-215, 0}, {110, 60}, 36, Palette::Hex(0xFFFFFF), TextAnchor::MiddleLeft);
        row.name = Label(t, "Name", {-10, 0}, {300, 60}, 34, Palette::Hex(0xFFFFFF), TextAnchor::MiddleLeft);
        row.bonus =
            Label(t, "Bonus", {205, 0}, {130, 60}, 34, Palette::Hex(0xFFE066), TextAnchor::MiddleRight);
        _rows.push_back(row);
    }
    return _rows[index];
}

void FlowLook::ShowResult(UIGameResult* result) {
    _resultPanel->SetActive(result != nullptr);
    if (!result) return;
    RankingManager* ranking = RankingManager::instance;
    // Without a ranking the place is 0, which selects the general heading below instead of a
    // numbered one.
    int place = ranking ? ranking->PlayerRank() : 0;
    _resultHeading->text = place > 0 ? ScreenTexts::Format("result_full_no", place)
                                     : ScreenTexts::Text(ScreenTexts::MATCH_OVER_KEY);
    // Read every frame: places decided after the player's defeat fill in while the panel is open.
    _rowsShown = 0;
    if (ranking) {
        for (const RankingEntry& entry : ranking->Result()) {
            // The old count is the row's index, and after the loop the count equals the number of
            // entries shown.
            Row& row = RowAt(_rowsShown++);
            // The row may have been hidden by the loop at the end during an earlier refresh with
            // fewer entries.
            row.background->gameObject().SetActive(true);
            row.rank->text = ScreenTexts::English("result_no") + std::to_string(entry.rank);
            row.rank->color = PlaceColour(entry.rank);
            row.name->color = PlaceColour(entry.rank);
            // An undecided place keeps only its number.
            static const std::string kYou = "You", kNone;
            // "You" stands in only for the player's own missing name; another entry with an empty
            // name stays blank.
            const std::string& name = !entry.isValid                                ? kNone
                                      : entry.displayName.empty() && entry.isPlayer ? kYou
                                                                                    : entry.displayName;
            // Assigned only when it changes: the panel is refreshed every frame it is open.
            if (row.name->text != name) row.name->text = name;
            // Cleared for an undecided place, since the row may still hold text from an earlier
            // refresh.
            row.bonus->text = entry.isValid ? std::to_string(entry.GetBonusNubmer()) + " XP" : std::string();
            row.background->color =
                entry.isValid && entry.isPlayer ? Color(1, 0.85f, 0.3f, 0.28f) : Color(1, 1, 1, 0.06f);
        }
    }
    // Rows left over from a longer list are hidden, not destroyed, so RowAt can use them again.
    for (int i = _rowsShown; i < static_cast<int>(_rows.size()); ++i)
        _rows[i].background->gameObject().SetActive(false);
    // Appears only once the result screen offers its own buttons, and goes away after the press.
    _replayButton->gameObject().SetActive(result->ButtonsShown() && !_replayPressed);
}
