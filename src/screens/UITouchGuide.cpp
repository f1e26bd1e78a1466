/*
 * Shows the first tip from Start on, and once the player's weapons are first seen not defending,
 * runs GuideSequence, a timed chain of ShowText and Hide calls. _shownKey links the two sides:
 * while it is non-empty a tip is due, and Update brings the box back after a covering panel
 * closes. The end of the sequence sets _done, which stops Update.
 */
#include "screens/UITouchGuide.h"

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "match/GameManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameUIManager.h"
#include "screens/ScreenTexts.h"

void UITouchGuide::Start() {
    _tipsRect = tips ? tips->rectTransform() : nullptr;
    Gyro* player = GameManager::instance ? GameManager::instance->PlayerGyro() : nullptr;
    _playerWeapon = player ? player->weaponControl : nullptr;
    _playerMoved = false;
    ShowText(_contentArray[0]);
}

namespace {
bool Open(const GameObject* panel) {
    return panel && panel->activeInHierarchy();
}
}  // namespace

bool UITouchGuide::Covered() {
    const GameUIManager* ui = GameUIManager::instance;
    return ui && (Open(ui->resurrectObject) || Open(ui->resultObject));
}

void UITouchGuide::ShowText(const char* key) {
    _shownKey = key;
    if (tips) tips->text = ScreenTexts::Text(key);
    _boxDirty = true;
    if (!box) return;
    box->transform().SetLocalScale(Vector3(0, 0, 0));
    box->gameObject().SetActive(!Covered());
    DOScale(box->transform(), 1.0f, 0.25f);
}

void UITouchGuide::Hide() {
    // Cleared at once, so Update does not reopen the box after the shrink has switched it off.
    _shownKey = "";
    if (!box) return;
    // The box may be destroyed before the tween ends, hence the Ref.
    Ref<GameObject> boxObject(&box->gameObject());
    DOScale(box->transform(), 0.0f, 0.25f).OnComplete([boxObject] {
        if (GameObject* o = boxObject.Get()) o->SetActive(false);
    });
}

void UITouchGuide::Update() {
    if (_done) return;
    // The revive offer and the result sit over the player's marker: a tip left showing there
    // read as part of their buttons. The tip comes back if the match goes on after a revive.
    if (box) {
        bool covered = Covered();
        GameObject& boxObject = box->gameObject();
        if (covered && boxObject.activeSelf()) {
            boxObject.SetActive(false);
        } else if (!covered && *_shownKey != '\0' && !boxObject.activeSelf()) {
            box->transform().SetLocalScale(Vector3(1, 1, 1));
            boxObject.SetActive(true);
        }
    }
    if (_boxDirty && box && tips) {
        // Both rectangles become 40 units wider than the text: a preferred width of 200 gives 240.
        float width = tips->preferredWidth() + 40;
        box->sizeDelta.x = width;
        if (auto* rt = tips->rectTransform()) rt->sizeDelta.x = width;
        _boxDirty = false;
    }
    if (!_playerMoved && _playerWeapon && !_playerWeapon->IsDefending()) {
        // Set before the start so that the sequence runs only once, however often the player
        // defends again.
        _playerMoved = true;
        StartCoroutine(GuideSequence());
    }
}

// Adding up the waits: the first tip goes at 8 seconds, guide_release shows at 9, guide_defend
// replaces it at 11 and goes at 15, and guide_attack shows from 20 to 25.
Coroutine UITouchGuide::GuideSequence() {
    co_await WaitForSeconds{8};
    Hide();
    co_await WaitForSeconds{1};
    ShowText(_contentArray[1]);
    co_await WaitForSeconds{2};
    ShowText(_contentArray[2]);
    co_await WaitForSeconds{4};
    Hide();
    co_await WaitForSeconds{5};
    ShowText(_contentArray[3]);
    co_await WaitForSeconds{5};
    Hide();
    _done = true;
}
