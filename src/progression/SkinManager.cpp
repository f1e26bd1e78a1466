#include "progression/SkinManager.h"

#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "progression/Database.h"

namespace {
const std::vector<const SkinData*> kNoSkins;
}

bool SkinManager::ApplySettings(std::string_view assetName) {
    std::optional<std::string> text = platform::Resources::LoadText(assetName);
    if (!text) return false;
    std::string error;
    std::optional<platform::Json> root = platform::ParseJson(*text, error);
    if (root && !root->is_object()) error = "expected a JSON object";
    auto readVector = [&](const char* name, Vector3& out) {
        auto it = root->find(name);
        if (it == root->end()) return true;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            error = std::string(name) + ": expected [x, y, z]";
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return true;
    };
    std::vector<int> order = skinIdOrder;
    Vector3 offset = showcaseOffset, scale = showcaseGyroScale;
    if (root && root->is_object() && root->contains("skinIdOrder") &&
        !platform::ReadMember(*root, "skinIdOrder", order))
        error = "skinIdOrder: expected a list of skin ids";
    if (!error.empty() || !readVector("showcaseOffset", offset) || !readVector("showcaseGyroScale", scale)) {
        Log::Error("SkinManager settings " + std::string(assetName) + " are damaged: " + error);
        return false;
    }
    skinIdOrder = std::move(order);
    showcaseOffset = offset;
    showcaseGyroScale = scale;
    platform::ReadMember(*root, "showcasePrefab", showcasePrefab);
    platform::ReadMember(*root, "showcaseImageWidth", showcaseImageWidth);
    platform::ReadMember(*root, "showcaseImageHeight", showcaseImageHeight);
    return true;
}

void SkinManager::Awake() {
    instance = this;
    // The stages stay out of sight until the skin list or the new-skin popup asks for them.
    gameObject().SetActive(false);
}

void SkinManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SkinManager::Init() {
    if (!_sortedSkins) {
        std::vector<const SkinData*> sorted;
        sorted.reserve(skinIdOrder.size());
        for (int id : skinIdOrder) {
            const SkinData* skin = Database::GetSkinData(id);
            if (!skin)
                Log::Error("SkinManager: skin id " + std::to_string(id) +
                           " of the display order names no skin");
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

int SkinManager::CheckNewSkinUnlock() {
    if (!_sortedSkins || !_unlockedSkins) Init();
    for (const SkinData* skin : *_sortedSkins) {
        if (!skin || !skin->unlockStatus || !skin->unlockStatus->IsUnlocked()) continue;
        if (_unlockedSkins->insert(skin->skinId).second) return skin->skinId;
    }
    return -1;
}

const std::vector<const SkinData*>& SkinManager::ShowAllSkins() {
    if (!_showcasesCreated) CreateShowcases();
    gameObject().SetActive(true);
    return SortedSkins();
}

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
    _showcasesCreated = true;
    for (size_t i = 0; i < _sortedSkins->size(); ++i) {
        const SkinData* skin = (*_sortedSkins)[i];
        GameObject* stage = World::HasTemplate(showcasePrefab)
                                ? World::Get().Instantiate(showcasePrefab)
                                : World::Get().Build(&SkinShowcase::BuildStage);
        SkinShowcase* showcase = stage ? stage->GetComponent<SkinShowcase>() : nullptr;
        if (!showcase) {
            Log::Error("SkinManager: template \"" + showcasePrefab + "\" has no SkinShowcase");
            _showcases.emplace_back();
            continue;
        }
        stage->transform().SetParent(&transform(), false);
        stage->transform().SetLocalPosition(static_cast<float>(i) * showcaseOffset);
        if (skin) showcase->LoadSkinData(*skin, showcaseGyroScale);
        showcase->InitRenderTexture(showcaseImageWidth, showcaseImageHeight);
        _showcases.emplace_back(showcase);
    }
}
