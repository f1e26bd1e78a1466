/*
 * Builds the no-network notice in code and keeps track of the one copy on screen. RegisterTemplate
 * hands BuildNotice to the world under TEMPLATE, SetPrefab picks a template by name, and ShowUI
 * clones the picked one into s_instance, so a template must be registered and picked before ShowUI
 * can show anything. The clone's Start fills in the texts and stops game time; its OnDestroy sets
 * the time scale to 1.
 */
#include "mob/Internal/UI/UINoInternet.h"

#include "platform/device/DeviceInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kesto::Mob::Internal::UI {
namespace {

using platform::Image;
using platform::RectTransform;
using platform::Text;

RectTransform* Element(const char* name, Transform& parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rt = object->AddComponent<RectTransform>();
    // Both anchors sit at the parent's middle, so the position counts from there and the size does
    // not stretch with the parent.
    rt->anchorMin = rt->anchorMax = Vector2{0.5f, 0.5f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(Transform& parent, const char* name, Vector2 position, float height, int fontSize, Color colour) {
    auto* text = Element(name, parent, position, {620, height})->gameObject().AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = colour;
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

// A signal meter with its upper bars gone dark: "no network" without a word.
void SignalIcon(Transform& parent) {
    RectTransform* icon = Element("Signal", parent, {0, 200}, {160, 120});
    const Color lit = Color::FromHex(0xFFB020);
    const Color dark(0.25f, 0.27f, 0.34f, 1);
    for (int bar = 0; bar < 4; ++bar) {
        const float height = 30.0f + 30.0f * bar;
        // Heights run 30, 60, 90, 120, and the bars stand 40 apart from -60 to 60. Adding half the
        // height to -60 keeps their feet level: bar 0 is centred at -45 and bar 3 at 0, and both
        // reach down to -60.
        RectTransform* rt =
            Element("Bar", icon->transform(), {-60.0f + 40.0f * bar, -60 + height / 2}, {26, height});
        auto* image = rt->gameObject().AddComponent<Image>();
        image->color = bar == 0 ? lit : dark;
        image->raycastTarget = false;
    }
}

GameObject* BuildNotice() {
    GameObject* root = GameObject::Create("UINoInternet");
    root->AddComponent<RectTransform>();
    // Over every screen of the game, and it takes every touch: nothing underneath may be played.
    root->AddComponent<platform::Canvas>()->sortingOrder = 1000;
    RectTransform* shade = Element("Shade", root->transform(), {0, 0}, {0, 0});
    shade->Stretch();
    shade->gameObject().AddComponent<Image>()->color = Color(0.05f, 0.06f, 0.1f, 0.92f);
    SignalIcon(root->transform());

    auto* notice = root->AddComponent<UINoInternet>();
    notice->tips1 = Label(root->transform(), "Tips1", {0, 40}, 120, 44, Color(1, 1, 1, 1));
    notice->tips2 = Label(root->transform(), "Tips2", {0, -80}, 100, 32, Color(0.8f, 0.84f, 0.92f, 1));
    // Start fills tips1 and tips2 but not this label, which is built without being given a text.
    notice->iosTips = Label(root->transform(), "IosTips", {0, -180}, 80, 26, Color(0.6f, 0.64f, 0.72f, 1));
    return root;
}

}  // namespace

void UINoInternet::RegisterTemplate() {
    World::RegisterTemplate(TEMPLATE, BuildNotice);
}

void UINoInternet::SetPrefab(const std::string& templateName) {
    s_prefab = templateName;
}

void UINoInternet::ShowUI() {
    // The watch asks again on each unreachable sample, so a notice already up is kept instead of
    // stacking a second one.
    if (IsShowingUI()) return;
    if (s_prefab.empty() || !World::HasTemplate(s_prefab)) {
        // Sampling goes on every 2 seconds; one line says it all.
        if (!s_warnedNoPrefab) Log::Warning("[KestoMob] No network, and no notice template to show it with.");
        s_warnedNoPrefab = true;
        return;
    }
    s_instance = World::Get().Instantiate(s_prefab, Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0});
}

bool UINoInternet::IsShowingUI() {
    return static_cast<bool>(s_instance);
}

void UINoInternet::HideUIIfNeeds() {
    if (!IsShowingUI()) return;
    Destroy(s_instance.Get());
    // Cleared here rather than left to OnDestroy, so IsShowingUI answers false at once.
    s_instance = nullptr;
}

UINoInternet::Tips UINoInternet::TipsFor(const std::string& systemLanguage) {
    // A Chinese locale that names no script is read as simplified, the script of most such devices.
    if (systemLanguage == "ChineseSimplified" || systemLanguage == "Chinese")
        return {"貌似你没有网络啊亲~", "稍后连上网络再回来玩吧，等你呦~"};
    if (systemLanguage == "ChineseTraditional")
        return {"貌似你沒有網路啊親~", "稍後連上網路再回來玩吧，等你呦~"};
    // Any other language name, an empty one included, gets English. The texts are string literals,
    // so the returned pointers stay valid.
    return {"Oops, looks like you have no internet.",
            "Connect to the Internet and come back later, waiting for you~"};
}

void UINoInternet::Start() {
    Tips tips = TipsFor(platform::DeviceInfo::SystemLanguageName());
    // A notice cloned from another template may leave these pointers null.
    if (tips1) tips1->text = tips.tips1;
    if (tips2) tips2->text = tips.tips2;
    Time::SetTimeScale(0);
}

void UINoInternet::OnDestroy() {
    // Covers a notice destroyed by something other than HideUIIfNeeds, which has already emptied
    // the handle.
    if (s_instance.Get() == &gameObject()) s_instance = nullptr;
    Time::SetTimeScale(1);
}

}  // namespace Kesto::Mob::Internal::UI
