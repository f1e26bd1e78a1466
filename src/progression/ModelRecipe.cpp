/*
 * Turns a recipe into an object tree, either from a registered template or by building one child
 * object per part.
 */
#include "progression/ModelRecipe.h"

GameObject* ModelRecipe::Instantiate(Transform* parent) const {
    if (World::HasTemplate(name)) {
        GameObject* model = World::Get().Instantiate(name);
        if (model && parent) model->transform().SetParent(parent, false);
        return model;
    }
    // An unnamed recipe still gets a root, and one without parts yields just that root.
    GameObject* model = GameObject::Create(name.empty() ? "Model" : name, parent);
    for (const ModelPart& part : parts) {
        GameObject* piece = GameObject::Create(part.shape, &model->transform());
        piece->transform().SetLocalPosition(part.position);
        piece->transform().SetLocalEulerAngles(part.rotation);
        piece->transform().SetLocalScale(part.scale);
    }
    return model;
}
