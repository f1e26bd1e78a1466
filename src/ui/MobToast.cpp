/*
 * Shows one short message at a time on a canvas of its own, built in code on first use. ShowToast
 * gets the single view through Ensure and passes it text and duration; Show sizes and reveals the
 * panel, and Update counts down until Hide. The panel and label are held as references and
 * checked, so a destroyed one makes the calls do nothing.
 */
#include "ui/MobToast.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kesto {
namespace {

constexpr float kMaxWidth = 620;
constexpr float kPadding = 28;
constexpr float kBottom = 170;
constexpr int kFontSize = 30;
const std::string kNone;

}  // namespace

void MobToast::ShowToast(const std::string& message, bool isLong) {
    MobToastView::Ensure()->Show(message, isLong ? LONG_SECONDS : SHORT_SECONDS);
}

void MobToast::HideToast() {
    // Uses Instance rather than Ensure, so hiding never builds a view.
    if (MobToastView* view = MobToastView::Instance()) view->Hide();
}

MobToastView* MobToastView::Ensure() {
    if (s_instance) return s_instance;
    GameObject* root = GameObject::Create("MobToast");
    // The view outlives scene changes, so a message can stay up across a load.
    DontDestroyOnLoad(root);
    return root->AddComponent<MobToastView>();
}

void MobToastView::Awake() {
    s_instance = this;
    if (!GetComponent<platform::RectTransform>()) gameObject().AddComponent<platform::RectTransform>();
    auto* canvas = gameObject().AddComponent<platform::Canvas>();
    canvas->sortingOrder = 30000;  // over every screen and popup

    GameObject* panel = GameObject::Create("Toast", &transform());
    auto* rect = panel->AddComponent<platform::RectTransform>();
    // Anchor and pivot sit at bottom centre, so the lower edge stays 170 units up and taller
    // messages grow upwards.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, kBottom};
    auto* backing = panel->AddComponent<platform::Image>();
    backing->color = Color(0.1f, 0.1f, 0.12f, 0.85f);
    backing->raycastTarget = false;  // a message never takes a touch meant for the game

    GameObject* labelObject = GameObject::Create("Message", &panel->transform());
    auto* labelRect = labelObject->AddComponent<platform::RectTransform>();
    labelRect->Stretch();
    labelRect->SetOffsetMin({kPadding, 0});
    labelRect->SetOffsetMax({-kPadding, 0});
    auto* label = labelObject->AddComponent<platform::Text>();
    label->fontSize = kFontSize;
    label->alignment = platform::TextAnchor::MiddleCenter;
    label->color = Color(1, 1, 1, 1);
    label->supportRichText = false;
    label->raycastTarget = false;

    panel->SetActive(false);
    _panel = panel;
    _label = label;
}

void MobToastView::OnDestroy() {
    // Lets the next Ensure build a new view instead of returning a destroyed one.
    if (s_instance == this) s_instance = nullptr;
}

void MobToastView::Show(const std::string& message, float seconds) {
    GameObject* panel = _panel.Get();
    platform::Text* label = _label.Get();
    if (!panel || !label) return;
    label->text = message;
    auto* rect = panel->GetComponent<platform::RectTransform>();
    // Wrap long messages at the maximum width; short ones get a snug backing.
    rect->sizeDelta = {kMaxWidth, 0};
    // Text 200 wide gives 200 + 56 = 256; text 600 wide would need 656 and is held at 620.
    const float width = std::min(kMaxWidth, label->preferredWidth() + 2 * kPadding);
    rect->sizeDelta = {width, 0};
    // The height is asked for only after the final width is set, because wrapping depends on it.
    rect->sizeDelta = {width, label->preferredHeight() + kPadding};
    panel->SetActive(true);
    // A new message replaces the one on show and restarts the time.
    _remaining = seconds;
}

void MobToastView::Hide() {
    _remaining = 0;
    if (GameObject* panel = _panel.Get()) panel->SetActive(false);
}

bool MobToastView::IsShowing() const {
    GameObject* panel = _panel.Get();
    return panel && panel->activeSelf();
}

const std::string& MobToastView::Message() const {
    platform::Text* label = _label.Get();
    return label ? label->text : kNone;
}

void MobToastView::Update() {
    if (_remaining <= 0) return;
    // Unscaled time lets the message expire while the game is paused.
    _remaining -= Time::unscaledDeltaTime();
    if (_remaining <= 0) Hide();
}

}  // namespace Kesto
