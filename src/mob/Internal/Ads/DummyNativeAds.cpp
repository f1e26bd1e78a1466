/*
 * Turns ad requests into timed events or drawn panels. A load starts a coroutine that waits and
 * then raises a loaded or failed event. A popup show records its kind in `_showingPopupAd` and
 * opens the one popup, built on first use and then reused; the button pressed later reads that
 * kind to choose its event. The banner is a separate panel and reports itself shown as soon as it
 * is displayed. `Init` has to run before interstitial, fullscreen video and banner calls, because
 * their events carry the ids from the slots it stores.
 */
#include "mob/Internal/Ads/DummyNativeAds.h"

#include "mob/Internal/Ads/AdsEvents.h"
#include "platform/Engine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kesto::Mob::Internal::Ads {

namespace {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::Vector2;

const Color kWindowColor(0.2f, 0.2f, 0.2f, 1);
// The float divisor matters: 215 / 255 in integers would be 0, while this gives about 0.84.
const Color kSuccessColor(0, 215 / 255.0f, 113 / 255.0f, 0.8f);
const Color kFailureColor(1, 60 / 255.0f, 60 / 255.0f, 0.8f);

// Both anchors sit at the parent's centre, so `position` is an offset from that centre and `size`
// is the full size: {0, -80} lies 80 units below the middle.
RectTransform* Element(const char* name, platform::Transform& parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vector2{0.5f, 0.5f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(platform::Transform& parent, Vector2 size, int fontSize, const std::string& text) {
    auto* label = Element("Text", parent, {0, 0}, size)->gameObject().AddComponent<Text>();
    label->font = platform::Font::Default();
    label->fontSize = fontSize;
    label->text = text;
    label->color = Color(0.95f, 0.95f, 0.95f, 1);
    label->alignment = platform::TextAnchor::MiddleCenter;
    // The text does not take the pointer, so a press on a button's caption reaches the button's
    // image beneath it.
    label->raycastTarget = false;
    return label;
}

// The position given here is only a default: `BuildPopup` moves each button afterwards. The image
// doubles as the button's target graphic.
GameObject* CreateButton(platform::Transform& parent, const char* buttonName, Color buttonColor,
                         const std::string& text) {
    RectTransform* rt = Element(buttonName, parent, {0, -100}, {200, 80});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->color = buttonColor;
    auto* button = rt->gameObject().AddComponent<Button>();
    button->targetGraphic = image;
    Label(rt->transform(), {200, 80}, 28, text);
    return &rt->gameObject();
}

// `kind` indexes the array unchecked, so the lines must keep the order of `LoadKind`: 0 rewarded
// video, 1 interstitial, 2 fullscreen video. `LoadedLine` relies on the same order.
const char* LoadWarning(int kind) {
    static const char* kLines[] = {"[DummyNativeAds] 加载[激励视频]广告假装出错",
                                   "[DummyNativeAds] 加载[插屏]广告假装出错",
                                   "[DummyNativeAds] 加载[全屏视频]广告假装出错"};
    return kLines[kind];
}

const char* LoadedLine(int kind) {
    static const char* kLines[] = {"[DummyNativeAds] 已加载[激励视频]广告",
                                   "[DummyNativeAds] 已加载[插屏]广告",
                                   "[DummyNativeAds] 已加载[全屏视频]广告"};
    return kLines[kind];
}

}  // namespace

// Returns the live instance or creates one on an object that is kept across scene loads. Without a
// current world nothing can be created, so callers must be ready for null.
DummyNativeAds* DummyNativeAds::GetInstance() {
    if (DummyNativeAds* existing = s_instance.Get()) return existing;
    if (!platform::World::Current()) return nullptr;
    GameObject* object = GameObject::Create("DummyNativeAds");
    auto* dummy = object->AddComponent<DummyNativeAds>();
    platform::DontDestroyOnLoad(object);
    return dummy;
}

bool DummyNativeAds::RandomSuccess() {
    // Both ends are included, which makes 20 equally likely values; only a 10 counts as failure,
    // so the rate is 1 / 20, or 5%.
    std::uniform_int_distribution<int> draw(0, 19);
    return draw(s_random) != 10;
}

void DummyNativeAds::Awake() {
    s_instance = this;
}

void DummyNativeAds::Start() {
    EnsureCanvas();
}

// If another instance has since put itself into `s_instance` through its own `Awake`, the handles
// differ and that newer registration is kept.
void DummyNativeAds::OnDestroy() {
    if (s_instance == platform::Ref<DummyNativeAds>(this)) s_instance = nullptr;  // by handle, as it reads empty now
}

// Called from `Start` and again by the popup and banner paths, since a show may arrive before
// `Start` has run. The flag keeps later calls from adding a second transform and canvas.
void DummyNativeAds::EnsureCanvas() {
    if (_canvasReady) return;
    _canvasReady = true;
    gameObject().AddComponent<RectTransform>();
    // Over everything the game draws, and first to take a pointer.
    auto* canvas = gameObject().AddComponent<platform::Canvas>();
    canvas->sortingOrder = 10000;
    // The sizes in the popup and banner builders are laid out for this 720 by 1280 space.
    // `DisplayBannerAd` repeats the 1280, so the two must change together.
    canvas->referenceResolution = {720, 1280};
}

void DummyNativeAds::Init(const AdSlots& adSlots) {
    _adSlots = adSlots;
    _providerName = "Dummy-" + ProviderTypeName(adSlots.Provider);
}

// `adId` is taken by value because the coroutine resumes after the caller has returned; a
// reference parameter could dangle across the wait.
platform::Coroutine DummyNativeAds::FakeLoad(LoadKind kind, std::string adId) {
    co_await platform::WaitForSeconds{_loadWait};
    const int k = static_cast<int>(kind);
    if (!RandomSuccess()) {
        platform::Log::Warning(LoadWarning(k));
        switch (kind) {
            case LoadKind::RewardedVideo:
                AdsEvents::RaiseRewardedVideoFailedToLoadEvent(adId, "Fake error");
                break;
            case LoadKind::Interstitial:
                AdsEvents::RaiseInterstitialFailedEvent(adId, "Fake error");
                break;
            case LoadKind::FullscreenVideo:
                AdsEvents::RaiseFullscreenVideoFailedToLoadEvent(adId, "Fake error");
                break;
        }
        co_return;
    }
    platform::Log::Info(LoadedLine(k));
    switch (kind) {
        case LoadKind::RewardedVideo:
            AdsEvents::RaiseRewardedVideoLoadedEvent(adId);
            break;
        case LoadKind::Interstitial:
            AdsEvents::RaiseInterstitialLoadedEvent(adId);
            break;
        case LoadKind::FullscreenVideo:
            AdsEvents::RaiseFullscreenVideoLoadedEvent(adId);
            break;
    }
}

void DummyNativeAds::LoadRewardedVideoAd(const std::string& adId) {
    StartCoroutine(FakeLoad(LoadKind::RewardedVideo, adId));
}

// Raises no event itself. The id is kept so that the success or failure button can later name the
// ad it reports on.
void DummyNativeAds::ShowRewardedVideoAd(const std::string& adId) {
    FakeShowingPopupAd(PopupAd::RewardedVideo);
    _showingRewardAdId = adId;
}

// The passed id is ignored: the event carries the slot's id, and so a placement created with a
// different id would not recognise it. `LoadFullscreenVideoAd` does the same.
void DummyNativeAds::LoadInterstitialAd(const std::string&) {
    StartCoroutine(FakeLoad(LoadKind::Interstitial, _adSlots.InterstitialAdId));
}

// The shown event is raised before this call returns, so a caller has to reset its own shown state
// first, as `InterstitialAd::Show` does.
void DummyNativeAds::ShowInterstitialAd() {
    FakeShowingPopupAd(PopupAd::Interstitial);
    AdsEvents::RaiseInterstitialShownEvent(_adSlots.InterstitialAdId);
}

void DummyNativeAds::LoadFullscreenVideoAd(const std::string&) {
    StartCoroutine(FakeLoad(LoadKind::FullscreenVideo, _adSlots.FullscreenVideoAdId));
}

void DummyNativeAds::ShowFullscreenVideoAd() {
    FakeShowingPopupAd(PopupAd::FullscreenVideo);
}

void DummyNativeAds::ShowSplashAd(const std::string&) {
    FakeShowingPopupAd(PopupAd::Splash);
}

std::string DummyNativeAds::PopupLabel(PopupAd kind) {
    switch (kind) {
        case PopupAd::None:
            return "None";
        case PopupAd::RewardedVideo:
            return "激励视频广告";
        case PopupAd::Interstitial:
            return "插屏广告";
        case PopupAd::FullscreenVideo:
            return "全屏视频广告";
        case PopupAd::Splash:
            return "开屏广告";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "未处理的类型";
}

// Records the kind, builds the popup if needed, then fits it to the kind: a rewarded video gets
// the success and failure buttons, the others get the single OK button. `None` may build the popup
// but does not open it.
void DummyNativeAds::FakeShowingPopupAd(PopupAd kind) {
    _showingPopupAd = kind;
    EnsureCanvas();
    if (!_popupAdPanel) BuildPopup();
    if (kind != PopupAd::None) {
        if (Text* message = _popupMessage.Get())
            message->text = "模拟弹出广告，广告类型: \n\n" + PopupLabel(kind);
        const bool rewarded = kind == PopupAd::RewardedVideo;
        _okButton->SetActive(!rewarded);
        _successButton->SetActive(rewarded);
        _failureButton->SetActive(rewarded);
        // The banner shares this parent and may have been built later; moving the panel to the end
        // keeps the popup in front of it.
        _popupAdPanel->transform().SetAsLastSibling();
        _popupAdPanel->SetActive(true);
    }
    // The popup's buttons need someone to deliver the pointer to them.
    if (!platform::EventSystem::current()) platform::World::Get().EmplaceSystem<platform::EventSystem>();
}

// Builds a full-screen dimmer with a box, a message and all three buttons. The panel handle is
// what marks the popup as built, and it starts inactive until `FakeShowingPopupAd` has chosen the
// text and buttons.
void DummyNativeAds::BuildPopup() {
    RectTransform* panel = Element("PopupAd", transform(), {0, 0}, {0, 0});
    panel->Stretch();
    panel->gameObject().AddComponent<Image>()->color =
        Color(0, 0, 0, 0.75f);  // takes every touch meant below

    RectTransform* box = Element("Box", panel->transform(), {0, 50}, {480, 360});
    auto* boxImage = box->gameObject().AddComponent<Image>();
    boxImage->color = kWindowColor;
    // Presses on the box between the buttons fall through to the dimming panel behind it, which
    // absorbs them.
    boxImage->raycastTarget = false;

    RectTransform* message = Element("Message", box->transform(), {0, 60}, {400, 120});
    auto* text = message->gameObject().AddComponent<Text>();
    text->font = platform::Font::Default();
    text->fontSize = 32;
    text->color = Color(0.95f, 0.95f, 0.95f, 1);
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    _popupMessage = text;

    auto place = [](GameObject* button, Vector2 at) {
        button->GetComponent<RectTransform>()->anchoredPosition = at;
        return button;
    };
    // Offsets are from the centre of the 480 by 360 box. With buttons 200 wide, the pair at 110
    // and -110 covers 10 to 210 and -210 to -10, leaving a gap of 20 and staying inside the box's
    // 240 on either side. The OK button can overlap both because it is never active together with
    // them.
    _okButton = place(CreateButton(box->transform(), "OkButton", kSuccessColor, "确定"), {0, -80});
    _successButton =
        place(CreateButton(box->transform(), "SuccessButton", kSuccessColor, "看广告成功"), {110, -80});
    _failureButton =
        place(CreateButton(box->transform(), "FailureButton", kFailureColor, "看广告失败"), {-110, -80});
    _okButton->GetComponent<Button>()->onClick.Add(this, &DummyNativeAds::OnOkPressed);
    _successButton->GetComponent<Button>()->onClick.Add(this, &DummyNativeAds::OnSuccessPressed);
    _failureButton->GetComponent<Button>()->onClick.Add(this, &DummyNativeAds::OnFailurePressed);
    _popupAdPanel = &panel->gameObject();
    _popupAdPanel->SetActive(false);
}

// `_showingPopupAd` keeps its value after the popup closes, so the panel's active state decides
// whether that kind still counts.
DummyNativeAds::PopupAd DummyNativeAds::VisiblePopup() const {
    GameObject* panel = _popupAdPanel.Get();
    return panel && panel->activeSelf() ? _showingPopupAd : PopupAd::None;
}

std::string DummyNativeAds::PopupMessage() const {
    Text* message = _popupMessage.Get();
    return message ? message->text : std::string();
}

void DummyNativeAds::HidePopup() {
    if (GameObject* panel = _popupAdPanel.Get()) panel->SetActive(false);
}

// The recorded kind selects the event that ends the show. A kind without a case here just closes
// the popup.
void DummyNativeAds::OnOkPressed() {
    switch (_showingPopupAd) {
        case PopupAd::Splash:
            AdsEvents::RaiseSplashCompletedEvent();
            break;
        case PopupAd::FullscreenVideo:
            AdsEvents::RaiseFullscreenVideoClosedEvent(_adSlots.FullscreenVideoAdId);
            break;
        case PopupAd::Interstitial:
            AdsEvents::RaiseInterstitialClosedEvent(_adSlots.InterstitialAdId);
            break;
        default:
            break;
    }
    HidePopup();
}

void DummyNativeAds::OnSuccessPressed() {
    if (_showingPopupAd == PopupAd::RewardedVideo && _showingRewardAdId) {
        // Taking the id out leaves the member empty, so a further press before the next rewarded
        // show cannot grant the reward twice.
        std::string adId = *std::exchange(_showingRewardAdId, std::nullopt);
        // Hidden first: the reward may open the next screen, which must not sit under a dead popup.
        HidePopup();
        AdsEvents::RaiseRewardedVideoGotRewardEvent(adId);
        return;
    }
    HidePopup();
}

void DummyNativeAds::OnFailurePressed() {
    if (_showingPopupAd == PopupAd::RewardedVideo && _showingRewardAdId) {
        // Uses up the same id as `OnSuccessPressed`, so one show ends in a reward or a failure,
        // not both.
        std::string adId = *std::exchange(_showingRewardAdId, std::nullopt);
        HidePopup();
        AdsEvents::RaiseRewardedVideoFailedToPlayEvent(adId, "Fake error");
        return;
    }
    HidePopup();
}

void DummyNativeAds::BuildBanner() {
    RectTransform* banner = Element("BannerAd", transform(), {0, 0}, {640, 100});
    banner->gameObject().AddComponent<Image>()->color = kWindowColor;
    Text* label = Label(banner->transform(), {640, 100}, 40, "横幅广告");
    label->color = Color(0.95f, 0.95f, 0.95f, 1);
    _bannerPanel = &banner->gameObject();
}

// Builds the panel once, then resizes and moves it on each call, so a repeated call can switch
// edges. The shown event is raised every time, before the call returns, with the slot's banner id.
void DummyNativeAds::DisplayBannerAd(const std::string&, BannerAdPosition adPosition) {
    EnsureCanvas();
    if (!_bannerPanel) BuildBanner();
    const int screenHeight = platform::DeviceInfo::ScreenHeight();
    // Converts a 640 by 100 banner from screen pixels to layout units by height. On a screen 2560
    // high the scale is 0.5 and the banner becomes 320 by 50. A height of 0 falls back to 1
    // instead of dividing by zero.
    const float scale = screenHeight > 0 ? 1280.0f / static_cast<float>(screenHeight) : 1.0f;
    Vector2 size{640 * scale, 100 * scale};
    // Half the layout height less half the banner puts its outer edge on the screen edge: 640 - 25
    // = 615 for the 50-unit banner, negated for the bottom.
    float y = 1280 * 0.5f - size.y * 0.5f;
    if (adPosition == BannerAdPosition::Bottom) y = -y;
    auto* rt = _bannerPanel->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = {0, y};
    _bannerPanel->SetActive(true);
    AdsEvents::RaiseBannerShownEvent(_adSlots.BannerAdId);
}

// The panel is only hidden, so the next display reuses it; nothing happens if no banner was ever
// built.
void DummyNativeAds::RemoveBannerAd() {
    if (GameObject* banner = _bannerPanel.Get()) banner->SetActive(false);
}

}  // namespace Kesto::Mob::Internal::Ads
