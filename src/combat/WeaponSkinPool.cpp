/*
 * Keeps inactive weapon models on shelves, one shelf for each look, and hands them out again. Take
 * tries the wanted shelf, then a model of another look with the same number of parts, and builds a
 * new one last. Measure records how a look's model is made, and Place puts those values back on a
 * worn one. The shelf index that Take reports must come back with the model in Give.
 */
#include "combat/WeaponSkinPool.h"

#include <algorithm>

#include "combat/CombatTemplates.h"
#include "platform/render/MeshRenderer.h"
#include "progression/ModelRecipe.h"

void WeaponSkinPool::Awake() {
    WorldPool::Awake();
    _shelves.reserve(kLooks);
}

size_t WeaponSkinPool::Waiting() const {
    size_t n = 0;
    for (const Shelf& shelf : _shelves) n += shelf.kept.Count();
    return n;
}

// Finds or adds a shelf and returns its index, not a reference, because adding a shelf can move
// the vector's elements. The recipe flag is part of the key, so a recipe and a template of the
// same name stay apart.
int WeaponSkinPool::ShelfOf(const std::string& name, bool recipe) {
    for (size_t i = 0; i < _shelves.size(); ++i)
        if (_shelves[i].recipe == recipe && _shelves[i].name == name) return static_cast<int>(i);
    Shelf& shelf = _shelves.emplace_back();
    shelf.name = name;
    shelf.recipe = recipe;
    // Giving a model back never grows a shelf in the fight.
    shelf.kept.Reserve(_shelfRoom);
    return static_cast<int>(_shelves.size() - 1);
}

GameObject* WeaponSkinPool::Build(const ModelRecipe* look, const std::string& defaultSkin,
                                  Transform& parent) {
    // A plain template is the whole model, while a recipe is built inside a frame that carries the
    // collider.
    if (!look || look->IsEmpty()) return Instantiate(defaultSkin, &parent);
    GameObject* frame = Instantiate(CombatTemplates::WEAPON_SKIN_FRAME, &parent);
    if (frame) look->Instantiate(&frame->transform());
    return frame;
}

// Runs once per shelf and has to see the model before its wearer scales it or changes its box,
// since Place copies these values onto every model reused from the shelf.
void WeaponSkinPool::Measure(Shelf& shelf, const GameObject& model) {
    if (shelf.measured) return;
    auto* box = model.GetComponent<BoxCollider>();
    shelf.measured = true;
    shelf.size = box ? box->size() : Vector3(1);
    shelf.center = box ? box->center() : Vector3(0);
    shelf.trigger = box ? box->isTrigger() : true;
    shelf.layer = model.layer();
    shelf.position = model.transform().localPosition();
    shelf.rotation = model.transform().localRotation();
    shelf.scale = model.transform().localScale();
}

// Models already waiting count towards the total: with 4 on the shelf and a count of 10, 6 are
// built. A negative count builds none.
void WeaponSkinPool::Fill(const ModelRecipe* look, const std::string& defaultSkin, int count) {
    const bool recipe = look && !look->IsEmpty();
    if (recipe && look->name.empty()) return;
    // Without the templates there is nothing to fill with; a piece that needs one says so.
    if (!World::HasTemplate(recipe ? std::string(CombatTemplates::WEAPON_SKIN_FRAME) : defaultSkin)) return;
    Shelf& shelf = _shelves[static_cast<size_t>(ShelfOf(recipe ? look->name : defaultSkin, recipe))];
    const size_t want = static_cast<size_t>(std::max(count, 0));
    _shelfRoom = std::max(_shelfRoom, want);
    // All shelves get the room, since a model can leave one shelf, be turned into another look and
    // be given back to that look's shelf.
    for (Shelf& each : _shelves) each.kept.Reserve(_shelfRoom);
    // Built under the inactive pool, so their colliders never enter the scene here.
    while (shelf.kept.Count() < want) {
        GameObject* model = Build(look, defaultSkin, transform());
        if (!model) return;
        Measure(shelf, *model);
        model->SetActive(false);
        shelf.kept.Put(*model, true);
    }
}

// The look is the frame's first child not named "top"; null when there is none.
Transform* WeaponSkinPool::LookOf(const GameObject& model) {
    for (Transform* child : model.transform().children())
        if (child->gameObject().name() != "top") return child;
    return nullptr;
}

// The number of parts must match exactly, because Relook rewrites existing nodes and neither adds
// nor removes any.
GameObject* WeaponSkinPool::TakeWithParts(Shelf& shelf, size_t parts) {
    return shelf.kept.TakeReady([parts](const GameObject& model) {
        const Transform* look = LookOf(model);
        return look && look->children().size() == parts;
    });
}

void WeaponSkinPool::Relook(GameObject& model, const ModelRecipe& look) {
    Transform* root = LookOf(model);
    if (!root) return;
    root->gameObject().SetName(look.name);
    const auto& nodes = root->children();
    for (size_t i = 0; i < nodes.size() && i < look.parts.size(); ++i) {
        const ModelPart& part = look.parts[i];
        GameObject& node = nodes[i]->gameObject();
        node.SetName(part.shape);
        node.transform().SetLocalPosition(part.position);
        node.transform().SetLocalEulerAngles(part.rotation);
        node.transform().SetLocalScale(part.scale);
        // Meshes of the old look go; the renderer dresses the new one.
        if (auto* mesh = node.GetComponent<platform::MeshRenderer>()) Destroy(mesh);
    }
}

// Undoes what the last wearer did to the frame: scale, layer, box size and trigger flag all return
// to the measured values. Activation comes last, when the model already has its new parent and
// shape.
void WeaponSkinPool::Place(GameObject& model, const Shelf& made, Transform& piece) {
    Transform& t = model.transform();
    t.SetParent(&piece, false);
    t.SetLocalPosition(made.position);
    t.SetLocalRotation(made.rotation);
    t.SetLocalScale(made.scale);
    model.SetLayer(made.layer);
    if (auto* box = model.GetComponent<BoxCollider>()) {
        box->SetSize(made.size);
        box->SetCenter(made.center);
        box->SetIsTrigger(made.trigger);
        box->TakeNextCreationOrder();
    }
    model.SetActive(true);
}

Transform* WeaponSkinPool::Take(const ModelRecipe* look, const std::string& defaultSkin, Transform& piece,
                                int& shelfIndex) {
    const bool recipe = look && !look->IsEmpty();
    // A recipe is known by its name; one without a name has nothing to be kept under.
    shelfIndex = recipe && look->name.empty() ? -1 : ShelfOf(recipe ? look->name : defaultSkin, recipe);
    if (shelfIndex >= 0) {
        Shelf& shelf = _shelves[static_cast<size_t>(shelfIndex)];
        if (GameObject* model = shelf.kept.TakeReady()) {
            Place(*model, shelf, piece);
            return &model->transform();
        }
        // Another look made of as many parts serves once its parts are turned
        // into this one's; a hand-built model stands as it is.
        if (recipe && !World::HasTemplate(look->name)) {
            // Both looks must be recipes without a template of their own, and the other shelf must
            // be measured, as Place needs its values.
            for (Shelf& other : _shelves) {
                if (&other == &shelf || !other.recipe || !other.measured || World::HasTemplate(other.name))
                    continue;
                if (GameObject* model = TakeWithParts(other, look->parts.size())) {
                    Relook(*model, *look);
                    Place(*model, other, piece);
                    // Measured after Place, so the wanted shelf takes over the restored frame
                    // values and not those left by the last wearer.
                    Measure(shelf, *model);
                    return &model->transform();
                }
            }
        }
    }
    GameObject* model = Build(look, defaultSkin, piece);
    if (!model) {
        // With no model there is nothing to give back, so the index says "not kept".
        shelfIndex = -1;
        return nullptr;
    }
    if (shelfIndex >= 0) Measure(_shelves[static_cast<size_t>(shelfIndex)], *model);
    return &model->transform();
}

void WeaponSkinPool::Give(Transform& skin, int shelfIndex) {
    GameObject& model = skin.gameObject();
    // An index of -1 marks a model that Take did not put under any shelf.
    if (shelfIndex < 0 || static_cast<size_t>(shelfIndex) >= _shelves.size() || model.IsDestroyed()) {
        Destroy(&model);
        return;
    }
    // Out of the scene first, so its contacts end where a destroyed one's would.
    model.SetActive(false);
    skin.SetParent(&transform(), false);
    _shelves[static_cast<size_t>(shelfIndex)].kept.Put(model);
}
