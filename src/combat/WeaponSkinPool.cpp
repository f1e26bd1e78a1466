#include "combat/WeaponSkinPool.h"

#include "combat/CombatTemplates.h"
#include "progression/ModelRecipe.h"

WeaponSkinPool& WeaponSkinPool::Get() {
    if (instance && !instance->IsDestroyed()) return *instance;
    GameObject* root = GameObject::Create("WeaponSkinPool");
    root->SetActive(false);
    return *root->AddComponent<WeaponSkinPool>();
}

void WeaponSkinPool::Awake() {
    instance = this;
}

void WeaponSkinPool::OnDestroy() {
    if (instance == this) instance = nullptr;
}

size_t WeaponSkinPool::Waiting() const {
    size_t n = 0;
    for (const Shelf& shelf : _shelves) n += shelf.kept.size();
    return n;
}

int WeaponSkinPool::ShelfOf(const std::string& name, bool recipe) {
    for (size_t i = 0; i < _shelves.size(); ++i)
        if (_shelves[i].recipe == recipe && _shelves[i].name == name) return static_cast<int>(i);
    Shelf& shelf = _shelves.emplace_back();
    shelf.name = name;
    shelf.recipe = recipe;
    return static_cast<int>(_shelves.size() - 1);
}

GameObject* WeaponSkinPool::Build(const ModelRecipe* look, const std::string& defaultSkin, Transform& piece) {
    if (!look || look->IsEmpty()) return Instantiate(defaultSkin, &piece);
    GameObject* frame = Instantiate(CombatTemplates::WEAPON_SKIN_FRAME, &piece);
    if (frame) look->Instantiate(&frame->transform());
    return frame;
}

Transform* WeaponSkinPool::Take(const ModelRecipe* look, const std::string& defaultSkin, Transform& piece,
                                int& shelfIndex) {
    const bool recipe = look && !look->IsEmpty();
    // A recipe is known by its name; one without a name has nothing to be kept under.
    shelfIndex = recipe && look->name.empty() ? -1 : ShelfOf(recipe ? look->name : defaultSkin, recipe);
    if (shelfIndex >= 0 && Reuse(_shelves[static_cast<size_t>(shelfIndex)], piece)) {
        GameObject* model = _shelves[static_cast<size_t>(shelfIndex)].kept.back().model.Get();
        _shelves[static_cast<size_t>(shelfIndex)].kept.pop_back();
        return &model->transform();
    }
    GameObject* model = Build(look, defaultSkin, piece);
    if (!model) {
        shelfIndex = -1;
        return nullptr;
    }
    if (shelfIndex >= 0) {
        Shelf& shelf = _shelves[static_cast<size_t>(shelfIndex)];
        if (!shelf.measured) {
            auto* box = model->GetComponent<BoxCollider>();
            shelf.measured = true;
            shelf.size = box ? box->size() : Vector3(1);
            shelf.center = box ? box->center() : Vector3(0);
            shelf.trigger = box ? box->isTrigger() : true;
            shelf.layer = model->layer();
            shelf.position = model->transform().localPosition();
            shelf.rotation = model->transform().localRotation();
            shelf.scale = model->transform().localScale();
        }
    }
    return &model->transform();
}

// Puts the newest model given back before this frame on `piece`, left at the
// back of the shelf for Take to pick up.
bool WeaponSkinPool::Reuse(Shelf& shelf, Transform& piece) {
    const unsigned long now = Time::frameCount();
    for (size_t i = shelf.kept.size(); i-- > 0;) {
        if (shelf.kept[i].frame >= now) continue;
        GameObject* model = shelf.kept[i].model.Get();
        if (!model || model->IsDestroyed()) {
            shelf.kept.erase(shelf.kept.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        std::swap(shelf.kept[i], shelf.kept.back());
        Transform& t = model->transform();
        t.SetParent(&piece, false);
        t.SetLocalPosition(shelf.position);
        t.SetLocalRotation(shelf.rotation);
        t.SetLocalScale(shelf.scale);
        model->SetLayer(shelf.layer);
        if (auto* box = model->GetComponent<BoxCollider>()) {
            box->SetSize(shelf.size);
            box->SetCenter(shelf.center);
            box->SetIsTrigger(shelf.trigger);
            box->TakeNextCreationOrder();
        }
        model->SetActive(true);
        return true;
    }
    return false;
}

void WeaponSkinPool::Give(Transform& skin, int shelfIndex) {
    GameObject& model = skin.gameObject();
    if (shelfIndex < 0 || static_cast<size_t>(shelfIndex) >= _shelves.size() || model.IsDestroyed()) {
        Destroy(&model);
        return;
    }
    // Out of the scene first, so its contacts end where a destroyed one's would.
    model.SetActive(false);
    skin.SetParent(&transform(), false);
    _shelves[static_cast<size_t>(shelfIndex)].kept.push_back({&model, Time::frameCount()});
}
