#pragma once
// Models that weapon pieces no longer wear, kept inactive for the next piece
// that needs the same look: collecting and dropping pieces then builds no
// model and dresses no mesh in the middle of a fight.
//
// A kept model comes back as a new one would be: its collider takes the next
// creation order (contacts are ordered by it) and its frame is reset to how
// the template made it. A model given back waits for the next frame, since
// the contacts of the step that let it go still name its collider and must
// find it gone, as they would a destroyed one.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "utilities/pooling/KeptObjects.h"
#include "utilities/pooling/WorldPool.h"

class ModelRecipe;

class WeaponSkinPool : public Kesto::Pooling::WorldPool<WeaponSkinPool> {
  public:
    static constexpr const char* kRootName = "WeaponSkinPool";

    // A model of `look` (the template `defaultSkin` when `look` is null or
    // empty) placed under `piece`; `shelf` tells Give where it goes back,
    // -1 for a model that is not kept.
    Transform* Take(const ModelRecipe* look, const std::string& defaultSkin, Transform& piece, int& shelf);
    // Takes a model off its piece; one that is not kept is destroyed.
    void Give(Transform& skin, int shelf);

    // Builds models of `look` until `count` of them wait in the pool, out of
    // the scene: filled when a match loads, a fight takes them instead of
    // building (a look of as many parts serves the others too).
    void Fill(const ModelRecipe* look, const std::string& defaultSkin, int count);

    // Models waiting to be worn again, of every look.
    size_t Waiting() const;

    void Awake() override;

  private:
    // One look and how its template makes a model.
    struct Shelf {
        std::string name;
        bool recipe = false;
        bool measured = false;
        Vector3 size{1}, center{0};
        bool trigger = true;
        int layer = 0;
        Vector3 position{0}, scale{1};
        Quaternion rotation{1, 0, 0, 0};
        Kesto::Pooling::KeptObjects kept;
    };

    int ShelfOf(const std::string& name, bool recipe);
    static GameObject* Build(const ModelRecipe* look, const std::string& defaultSkin, Transform& parent);
    static void Measure(Shelf& shelf, const GameObject& model);
    // A ready model whose look has `parts` parts.
    static GameObject* TakeWithParts(Shelf& shelf, size_t parts);
    static Transform* LookOf(const GameObject& model);
    // Turns a recipe model of another look into `look`, part for part.
    static void Relook(GameObject& model, const ModelRecipe& look);
    static void Place(GameObject& model, const Shelf& made, Transform& piece);

    // Room for the looks of a full match (eight tops and the loose model) and a few more.
    static constexpr size_t kLooks = 16;
    std::vector<Shelf> _shelves;
    size_t _shelfRoom = 64;
};
