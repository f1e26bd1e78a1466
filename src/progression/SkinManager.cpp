/*
 * Keeps the skins in display order, detects skins unlocked during the run and builds one preview
 * stage for each place in that order. ApplySettings has to come before Init, because Init resolves
 * skinIdOrder into a list that is not rebuilt afterwards. Init also records which skins are
 * already owned, and CheckNewSkinUnlock compares against that record. The stages are created on
 * the first Show call and then shown or hidden together by switching the manager's own object.
 */
#include "progression/SkinManager.h"

#include <algorithm>
#include <cmath>

#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "progression/Database.h"

namespace {
// SortedSkins returns a reference, so the empty list it hands out before Init needs static
// lifetime.
const std::vector<const SkinData*> kNoSkins;
}

namespace {

// A display order longer than this, or an id outside it, is a slip: skin ids run from 1 to the count.
constexpr int kMaxSkinId = 1000;
constexpr int kMaxImageSide = 4096;
constexpr float kMaxShowcaseValue = 10'000.0f;

// An absent member is not an error and leaves out as it was; a present one must be fully valid
// before out is written.
bool ReadShowcaseVector(const platform::Json& root, const char* name, Vector3& out, std::string& error) {
    auto it = root.find(name);
    if (it == root.end()) return true;
    std::vector<float> v;
    if (!platform::ReadValue(*it, v) || v.size() != 3 ||
        std::any_of(v.begin(), v.end(), [](float x) { return std::fabs(x) > kMaxShowcaseValue; })) {
        error = std::string(name) + ": expected [x, y, z] within " +
                std::to_string(static_cast<int>(kMaxShowcaseValue));
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

// Follows the same rule as ReadShowcaseVector: absent keeps the old value, and a bad value leaves
// out unchanged.
bool ReadImageSide(const platform::Json& root, const char* name, int& out, std::string& error) {
    if (!root.contains(name)) return true;
    int value = 0;
    if (!platform::ReadMember(root, name, value) || value < 1 || value > kMaxImageSide) {
        error = std::string(name) + ": expected an integer from 1 to " + std::to_string(kMaxImageSide);
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// All or nothing: values are collected in local copies and moved to out only after every check has
// passed. A valid skinIdOrder next to a showcaseImageWidth of 0 therefore changes nothing.
bool SkinManager::ReadSettings(std::string_view text, Settings& out, std::string& error) {
    std::optional<platform::Json> root = platform::ParseJson(text, error);
    if (!root) return false;
    if (!root->is_object()) {
        error = "expected a JSON object";
        return false;
    }
    std::vector<int> order = out.skinIdOrder;
    if (root->contains("skinIdOrder")) {
        if (!platform::ReadMember(*root, "skinIdOrder", order) || order.size() > size_t(kMaxSkinId) ||
            std::any_of(order.begin(), order.end(), [](int id) { return id < 1 || id > kMaxSkinId; })) {
            error = "skinIdOrder: expected a list of skin ids from 1 to " + std::to_string(kMaxSkinId);
            return false;
        }
    }
    Vector3 offset = out.showcaseOffset, scale = out.showcaseGyroScale;
    int width = out.showcaseImageWidth, height = out.showcaseImageHeight;
    std::string prefab = out.showcasePrefab;
    if (!ReadShowcaseVector(*root, "showcaseOffset", offset, error) ||
        !ReadShowcaseVector(*root, "showcaseGyroScale", scale, error) ||
        !ReadImageSide(*root, "showcaseImageWidth", width, error) ||
        !ReadImageSide(*root, "showcaseImageHeight", height, error))
        return false;
    if (root->contains("showcasePrefab") && !platform::ReadMember(*root, "showcasePrefab", prefab)) {
        error = "showcasePrefab: expected a template name";
        return false;
    }
    out.skinIdOrder = std::move(order);
    out.showcaseOffset = offset;
    out.showcaseGyroScale = scale;
    out.showcasePrefab = std::move(prefab);
    out.showcaseImageWidth = width;
    out.showcaseImageHeight = height;
    return true;
}

// False means the current settings stay in force, whether the text could not be loaded or was
// rejected.
bool SkinManager::ApplySettings(std::string_view assetName) {
    std::optional<std::string> text = platform::Resources::LoadText(assetName);
    if (!text) return false;
    std::string error;
    // Seeded with the current values, so that members the asset omits keep them.
    Settings settings{skinIdOrder,    showcaseOffset,     showcaseGyroScale,
                      showcasePrefab, showcaseImageWidth, showcaseImageHeight};
    if (!ReadSettings(*text, settings, error)) {
        Log::Error("SkinManager settings " + std::string(assetName) + " are damaged: " + error);
        return false;
    }
    skinIdOrder = std::move(settings.skinIdOrder);
    showcaseOffset = settings.showcaseOffset;
    showcaseGyroScale = settings.showcaseGyroScale;
    showcasePrefab = std::move(settings.showcasePrefab);
    showcaseImageWidth = settings.showcaseImageWidth;
    showcaseImageHeight = settings.showcaseImageHeight;
    return true;
}

void SkinManager::Awake() {
    instance = this;
    // The stages stay out of sight until the skin list or the new-skin popup asks for them.
    gameObject().SetActive(false);
}

void SkinManager::OnDestroy() {
    // If another manager has registered itself since, its pointer must survive the destruction of
    // this one.
    if (instance == this) instance = nullptr;
}

// Each half runs once, so repeated calls are harmless. The list holds raw pointers, so the skins
// must outlive it.
void SkinManager::Init() {
    if (!_sortedSkins) {
        std::vector<const SkinData*> sorted;
        sorted.reserve(skinIdOrder.size());
        for (int id : skinIdOrder) {
            const SkinData* skin = Database::GetSkinData(id);
            if (!skin)
                Log::Error("SkinManager: skin id " + std::to_string(id) +
                           " of the display order names no skin");
            // An unknown id is kept as a null entry so that positions still match the display
            // order; code walking the list must test for null.
            sorted.push_back(skin);
        }
        _sortedSkins = std::move(sorted);
    }
    // Skins owned when the run starts are not news; only what unlocks during the run is reported.
    if (!_unlockedSkins) {
        _unlockedSkins.emplace();
        for (const SkinData* skin : *_sortedSkins)
            if (skin && skin->unlockStatus && skin->unlockStatus->IsUnlocked())
                _unlockedSkins->insert(skin->skinId);
    }
}

// Reports one skin per call, in display order, so callers repeat it until it returns -1. If skins
// 4 and 7 unlock together, successive calls give 4, 7 and -1. Init should run before progress
// changes: when this call has to run it first, everything unlocked by then counts as already
// owned.
int SkinManager::CheckNewSkinUnlock() {
    if (!_sortedSkins || !_unlockedSkins) Init();
    for (const SkinData* skin : *_sortedSkins) {
        if (!skin || !skin->unlockStatus || !skin->unlockStatus->IsUnlocked()) continue;
        // The insert succeeds only the first time an id is seen, so testing and marking as
        // reported are one step.
        if (_unlockedSkins->insert(skin->skinId).second) return skin->skinId;
    }
    return -1;
}

const std::vector<const SkinData*>& SkinManager::ShowAllSkins() {
    if (!_showcasesCreated) CreateShowcases();
    gameObject().SetActive(true);
    return SortedSkins();
}

// Activates the whole manager object rather than a single stage. The result is null when the id is
// not in the display order.
const SkinData* SkinManager::ShowSingleSkin(int skinId) {
    if (!_showcasesCreated) CreateShowcases();
    gameObject().SetActive(true);
    return FindSkin(skinId);
}

void SkinManager::HideAllSkins() {
    gameObject().SetActive(false);
}

const SkinData* SkinManager::FindSkin(int skinId) const {
    for (const SkinData* skin : SortedSkins())
        if (skin && skin->skinId == skinId) return skin;
    return nullptr;
}

SkinShowcase* SkinManager::FindShowcase(int skinId) const {
    for (const Ref<SkinShowcase>& showcase : _showcases)
        if (showcase && showcase->skinId == skinId) return showcase.Get();
    return nullptr;
}

// Entries can be null where no stage could be made, so the indices still line up with SortedSkins.
std::vector<SkinShowcase*> SkinManager::Showcases() const {
    std::vector<SkinShowcase*> out;
    out.reserve(_showcases.size());
    for (const Ref<SkinShowcase>& showcase : _showcases) out.push_back(showcase.Get());
    return out;
}

const std::vector<const SkinData*>& SkinManager::SortedSkins() const {
    return _sortedSkins ? *_sortedSkins : kNoSkins;
}

void SkinManager::CreateShowcases() {
    if (!_sortedSkins) Init();
    // Set before the loop, so a stage that fails is logged once and not retried, and later Show
    // calls add no second set.
    _showcasesCreated = true;
    for (size_t i = 0; i < _sortedSkins->size(); ++i) {
        const SkinData* skin = (*_sortedSkins)[i];
        // A registered template takes precedence; otherwise the stage is built in code by
        // SkinShowcase::BuildStage.
        GameObject* stage = World::HasTemplate(showcasePrefab)
                                ? World::Get().Instantiate(showcasePrefab)
                                : World::Get().Build(&SkinShowcase::BuildStage);
        SkinShowcase* showcase = stage ? stage->GetComponent<SkinShowcase>() : nullptr;
        if (!showcase) {
            Log::Error("SkinManager: template \"" + showcasePrefab + "\" has no SkinShowcase");
            // The empty placeholder keeps later showcases at the same index as their skins.
            _showcases.emplace_back();
            continue;
        }
        stage->transform().SetParent(&transform(), false);
        // Stages are spaced in a line by index: with an offset of (5, 0, 0) the third one, i = 2,
        // stands at (10, 0, 0).
        stage->transform().SetLocalPosition(static_cast<float>(i) * showcaseOffset);
        // A null skin still gets a stage and a render texture, but no skin data is loaded into it.
        if (skin) showcase->LoadSkinData(*skin, showcaseGyroScale);
        showcase->InitRenderTexture(showcaseImageWidth, showcaseImageHeight);
        _showcases.emplace_back(showcase);
    }
}
