/*
 * Builds the pause screen in code and returns its UIPause, ready but hidden. Create nests a
 * full-screen panel in its own canvas, uses the helpers for the heading and the buttons, and hooks
 * the clicks to UIPause before switching the panel off.
 */
#include "visuals/PauseLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTexts.h"
#include "screens/UIPause.h"
#include "visuals/Palette.h"

using platform::RectTransform;

namespace {

RectTransform* Element(const char* name, Transform& parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

platform::Text* Label(RectTransform& rt, int size, Color colour, const char* words) {
    auto* text = rt.gameObject().AddComponent<platform::Text>();
    text->fontSize = size;
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->color = colour;
    text->text = ScreenTexts::Text(words);
    return text;
}

platform::Button* MakeButton(Transform& parent, const char* name, Vector2 position, Color colour,
                             const char* words) {
    // Image and Button share one node, and the caption is a child of the same size, so its centred
    // words sit in the middle of the button.
    RectTransform* rt = Element(name, parent, position, {320, 100});
    rt->gameObject().AddComponent<platform::Image>()->color = colour;
    auto* button = rt->gameObject().AddComponent<platform::Button>();
    Label(*Element("Caption", rt->transform(), {0, 0}, {320, 100}), 40, Palette::Hex(0x1B1F33), words);
    return button;
}

}  // namespace

UIPause* PauseLook::Create() {
    GameObject* canvasObject = GameObject::Create("PauseCanvas");
    canvasObject->AddComponent<RectTransform>();
    // Higher than the result canvas, which uses 21.
    canvasObject->AddComponent<platform::Canvas>()->sortingOrder = 30;
    auto* pause = canvasObject->AddComponent<UIPause>();
    RectTransform* panel = Element("PausePanel", canvasObject->transform(), {0, 0}, {0, 0});
    // The zero size above is only a start; Stretch makes the panel fill the canvas.
    panel->Stretch();
    // Takes every press, so nothing under it moves while the time stands still.
    panel->gameObject().AddComponent<platform::Image>()->color = Color(0.04f, 0.05f, 0.1f, 0.75f);
    Transform& p = panel->transform();
    auto* heading =
        Label(*Element("Heading", p, {0, 170}, {600, 120}), 80, Palette::Hex(0xFFD84A), ScreenTexts::PAUSED);
    heading->outlineColor = Color(0.06f, 0.07f, 0.12f, 0.9f);
    heading->outlineWidth = 4;
    // The centres of the buttons are 130 apart and each is 100 high, which leaves a gap of 30.
    MakeButton(p, "Resume", {0, 20}, Palette::Hex(0x6EE07A), ScreenTexts::RESUME)
        ->onClick.Add(pause, &UIPause::Resume);
    MakeButton(p, "Quit", {0, -110}, Palette::Hex(0xFF8A65), ScreenTexts::QUIT)
        ->onClick.Add(pause, &UIPause::Quit);
    pause->panel = &panel->gameObject();
    // Only the panel is switched off. The canvas object that carries UIPause stays active, and
    // UIPause holds the panel pointer it needs to show it.
    panel->gameObject().SetActive(false);
    return pause;
}
