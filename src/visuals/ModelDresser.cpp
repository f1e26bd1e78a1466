/*
 * Dresses skin models by name. FindSkinOf walks the skin table for the recipe a model is named
 * after, and DressRecipeModel pairs that recipe's parts with the model's children to give them
 * meshes and colours. AddShape builds single extra nodes for looks no recipe describes.
 */
#include "visuals/ModelDresser.h"

#include "progression/Database.h"
#include "progression/ModelRecipe.h"
#include "progression/SkinData.h"
#include "visuals/LookLibrary.h"
#include "visuals/Palette.h"

const SkinData* ModelDresser::FindSkinOf(std::string_view modelName, const ModelRecipe** recipe) {
    if (modelName.empty()) return nullptr;
    // Skin ids run from 1 without gaps.
    for (int id = 1;; ++id) {
        const SkinData* skin = Database::GetSkinData(id);
        // The first missing id ends the search, so a gap in the table would hide the skins after
        // it.
        if (!skin) return nullptr;
        for (const ModelRecipe* r : {&skin->gyroPrefab, &skin->monsterPrefab, &skin->weaponSkinPrefab})
            if (r->name == modelName) {
                if (recipe) *recipe = r;
                return skin;
            }
    }
}

bool ModelDresser::IsDressed(const Transform& node) {
    return node.gameObject().GetComponent<platform::MeshRenderer>() != nullptr;
}

bool ModelDresser::DressRecipeModel(Transform& model, float tint) {
    const ModelRecipe* recipe = nullptr;
    const SkinData* skin = FindSkinOf(model.gameObject().name(), &recipe);
    if (!skin) return false;
    const auto& children = model.children();
    // The first child stands for the whole model: once it has a renderer, nothing is added again.
    if (children.empty() || IsDressed(*children.front())) return false;
    // Child i takes the colour of part i; children beyond the recipe's parts stay without a mesh.
    size_t count = std::min(children.size(), recipe->parts.size());
    for (size_t i = 0; i < count; ++i) {
        Transform& node = *children[i];
        auto mesh = LookLibrary::Shape(node.gameObject().name());
        if (!mesh) continue;
        // With tint 0.6, a channel of 0.2 and a signature value of 0.7 give 0.5.
        Color c = Palette::Mix(recipe->parts[i].color, skin->color, tint);
        node.gameObject().AddComponent<platform::MeshRenderer>(mesh, LookLibrary::Solid(c));
    }
    return true;
}

platform::MeshRenderer* ModelDresser::AddShape(Transform& parent, const char* name, std::string_view shape,
                                               Color color, Vector3 position, Vector3 euler, Vector3 scale) {
    GameObject* node = GameObject::Create(name, &parent);
    node->SetLayer(parent.gameObject().layer());
    node->transform().SetLocalPosition(position);
    node->transform().SetLocalEulerAngles(euler);
    node->transform().SetLocalScale(scale);
    return node->AddComponent<platform::MeshRenderer>(LookLibrary::Shape(shape), LookLibrary::Solid(color));
}
