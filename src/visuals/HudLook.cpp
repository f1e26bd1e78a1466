#include "visuals/HudLook.h"

#include <string>

#include "match/GameManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameUIManager.h"
#include "screens/ScreenTexts.h"
#include "screens/UICountDown.h"
#include "screens/UITimer.h"
#include "visuals/Palette.h"

using platform::RectTransform;

namespace {

RectTransform* Element(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

platform::Text* Label(RectTransform& rt, int size, Color colour) {
    auto* text = rt.gameObject().AddComponent<platform::Text>();
    text->fontSize = size;
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->horizontalOverflow = platform::Text::HorizontalWrap::Overflow;
    text->color = colour;
    text->raycastTarget = false;
    return text;
}

}  // namespace

HudLook* HudLook::Create() {
    GameObject* canvasObject = GameObject::Create("HudCanvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<platform::Canvas>()->sortingOrder = 5;
    auto* hud = canvasObject->AddComponent<HudLook>();
    Transform& root = canvasObject->transform();

    RectTransform* pill = Element("ClockPill", root, {0.5f, 1}, {0, -70}, {220, 76});
    hud->_pill = pill->gameObject().AddComponent<platform::Image>();
    hud->_pill->color = Color(0.1f, 0.12f, 0.2f, 0.55f);
    hud->_pill->raycastTarget = false;
    hud->_clock = Label(*Element("Clock", pill->transform(), {0.5f, 0.5f}, {0, 0}, {220, 76}), 44,
                        Palette::Hex(0xFFFFFF));
    hud->_alive = Label(*Element("Alive", root, {0.5f, 1}, {0, -135}, {300, 40}), 26, Palette::Hex(0xFFFFFF));
    hud->_countdown =
        Label(*Element("Countdown", root, {0.5f, 0.5f}, {0, 160}, {400, 220}), 150, Palette::Hex(0xFFE066));
    return hud;
}

void HudLook::LateUpdate() {
    GameUIManager* ui = GameUIManager::instance;
    GameManager* gm = GameManager::instance;
    bool playing = gm && gm->CurrentState() == GameState::GameStarted;
    bool showClock = ui && ui->timer && ui->timer->isActiveAndEnabled() && !ui->timer->timeText.empty();
    _clock->text = showClock ? ui->timer->timeText : std::string();
    _pill->SetEnabled(showClock);
    _alive->text =
        playing && gm->AliveGyroCount() > 0 ? std::to_string(gm->AliveGyroCount()) + " left" : std::string();
    UICountDown* countdown = ui && ui->countDownObject && ui->countDownObject->activeInHierarchy()
                                 ? ui->countDownObject->GetComponent<UICountDown>()
                                 : nullptr;
    _countdown->text = countdown ? ScreenTexts::English(countdown->Content()) : std::string();
}
