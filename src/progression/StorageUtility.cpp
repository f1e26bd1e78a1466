/*
 * Saving encodes the text, wraps it with its check and saves the store at once; loading undoes
 * these steps in reverse and gives nothing at the first that fails. SaveText and LoadText handle
 * the encoding, while SaveToPrefs and LoadFromPrefs below them deal with the envelope and take its
 * data as it is.
 */
#include "progression/StorageUtility.h"

#include "platform/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/Obfuscator.h"

using platform::PlayerPrefs;

bool StorageUtility::SaveText(const std::string& key, const std::string& text) {
    return SaveToPrefs(key, Obfuscator::Encode(text));
}

std::optional<std::string> StorageUtility::LoadText(const std::string& key) {
    std::optional<StorageData> envelope = LoadFromPrefs(key);
    if (!envelope) return std::nullopt;
    // The check covers the encoded text, so a value can pass it and still fail to decode, for
    // instance when SaveToPrefs was given text that is not Base64.
    std::optional<std::string> text = Obfuscator::Decode(envelope->data);
    if (!text)
        Log::Error("Stored value \"" + key +
                   "\" is damaged (its data is not valid Base64); it is ignored and "
                   "left in place until the next save");
    return text;
}

bool StorageUtility::Contains(const std::string& key) {
    return PlayerPrefs::HasKey(key);
}

void StorageUtility::Delete(const std::string& key) {
    if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
}

bool StorageUtility::SaveToPrefs(const std::string& key, const std::string& text) {
    StorageData envelope;
    envelope.data = text;
    envelope.ComputeCheck();
    PlayerPrefs::SetString(key, envelope.ToJson());
    platform::PrefsResult saved = PlayerPrefs::Save();
    if (!saved) Log::Error("Stored value \"" + key + "\" could not be written: " + saved.message);
    return saved.ok;
}

std::optional<StorageData> StorageUtility::LoadFromPrefs(const std::string& key) {
    // A key that was never stored is a normal case and returns without a log; the damaged cases
    // below log their reason.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    std::string error;
    std::optional<StorageData> envelope = StorageData::FromJson(PlayerPrefs::GetString(key), error);
    if (!envelope) {
        Log::Error("Stored value \"" + key + "\" is damaged (" + error +
                   "); it is ignored and left in place until the next save");
        return std::nullopt;
    }
    if (!envelope->IsValid()) {
        Log::Error("Stored value \"" + key +
                   "\" is damaged (its check does not match its data); it is ignored and left in place "
                   "until the next save");
        return std::nullopt;
    }
    return envelope;
}
