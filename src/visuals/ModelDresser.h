#pragma once
// Gives the shape nodes of a skin model their meshes. A model made from a
// recipe is an object named after the recipe whose children are named after
// their shapes, one per part and in the recipe's order; the colours stay in
// the skin table, so they are looked up by the model's name.
#include <string_view>

#include "platform/Engine.h"
#include "platform/render/MeshRenderer.h"

class ModelRecipe;
class SkinData;

class ModelDresser {
  public:
    // The skin whose body, rider or weapon recipe is called `modelName`; `recipe` gets that recipe.
    static const SkinData* FindSkinOf(std::string_view modelName, const ModelRecipe** recipe = nullptr);

    // Meshes on the parts of a recipe model; false when it was dressed already or is no recipe model.
    // `tint` pulls every part's colour towards the skin's signature colour by that amount.
    static bool DressRecipeModel(Transform& model, float tint = 0);
    // True once a node carries a mesh.
    static bool IsDressed(const Transform& node);

    // A new child node drawing `shape` (see LookLibrary::Shape) in an opaque colour.
    static platform::MeshRenderer* AddShape(Transform& parent, const char* name, std::string_view shape,
                                            Color color, Vector3 position, Vector3 euler = Vector3(0),
                                            Vector3 scale = Vector3(1));
};
