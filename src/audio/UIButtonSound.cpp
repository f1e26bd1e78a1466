/*
 * Ties a button's clicks to the shared sound-effect player. Start subscribes and OnDestroy removes
 * the same object and method pair, so the button holds no callback into a destroyed component.
 */
#include "audio/UIButtonSound.h"

#include "audio/SoundEffectPlayer.h"
#include "platform/ui/Button.h"

namespace Kesto::Audio {

void UIButtonSound::Start() {
    _button = GetComponent<platform::Button>();
    if (platform::Button* button = _button.Get()) button->onClick.Add(this, &UIButtonSound::PlaySound);
}

void UIButtonSound::OnDestroy() {
    if (platform::Button* button = _button.Get()) button->onClick.Remove(this, &UIButtonSound::PlaySound);
}

void UIButtonSound::PlaySound() {
    if (SoundEffectPlayer* player = SoundEffectPlayer::Instance()) player->PlayButtonSound(_overrideSound);
}

}  // namespace Kesto::Audio
