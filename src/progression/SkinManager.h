#pragma once
// The skins in display order, the report of newly unlocked skins, and the preview stages of the skin
// list. One per game scene.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "progression/SkinData.h"
#include "progression/SkinShowcase.h"

class SkinManager : public Component {
  public:
    static inline SkinManager* instance = nullptr;

    std::vector<int> skinIdOrder;
    Vector3 showcaseOffset{10, 0, 0};
    Vector3 showcaseGyroScale{0.9f, 0.9f, 0.9f};
    // Template of a stage; the built-in stage is used when no such template is registered.
    std::string showcasePrefab = SkinShowcase::TEMPLATE_NAME;
    int showcaseImageWidth = 350;
    int showcaseImageHeight = 400;

    static constexpr const char* SETTINGS_ASSET = "SkinManager.json";

    // Takes the editor values present in a settings asset (skinIdOrder, showcaseOffset,
    // showcaseGyroScale, showcasePrefab, showcaseImageWidth, showcaseImageHeight); false, with the values
    // unchanged and the asset named in the log, when it is missing or damaged.
    bool ApplySettings(std::string_view assetName = SETTINGS_ASSET);
    // The values of a settings asset, read from its text over the values `out` holds; `out` is left
    // untouched unless every value present is sound.
    struct Settings {
        std::vector<int> skinIdOrder;
        Vector3 showcaseOffset;
        Vector3 showcaseGyroScale;
        std::string showcasePrefab;
        int showcaseImageWidth = 0;
        int showcaseImageHeight = 0;
    };
    static bool ReadSettings(std::string_view text, Settings& out, std::string& error);

    void Awake() override;
    void OnDestroy() override;

    void Init();
    // The id of the first skin in display order that became unlocked since the run's first Init, once
    // per skin and run; -1 when there is none.
    int CheckNewSkinUnlock();

    const std::vector<const SkinData*>& ShowAllSkins();
    const SkinData* ShowSingleSkin(int skinId);
    void HideAllSkins();

    const SkinData* FindSkin(int skinId) const;
    SkinShowcase* FindShowcase(int skinId) const;
    std::vector<SkinShowcase*> Showcases() const;

    // The skins in display order; empty until Init.
    const std::vector<const SkinData*>& SortedSkins() const;

    // Forgets which skins this run already reported.
    static void ResetForTests() { _unlockedSkins.reset(); }

  private:
    void CreateShowcases();

    std::optional<std::vector<const SkinData*>> _sortedSkins;
    std::vector<Ref<SkinShowcase>> _showcases;
    bool _showcasesCreated = false;
    static inline std::optional<std::set<int>> _unlockedSkins;
};
