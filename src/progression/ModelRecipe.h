#pragma once
// A model as the skin database describes it: a template name and the primitives it is made of. The
// primitives become child objects named after their shape; the renderer gives them meshes.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "progression/ModelPart.h"

class ModelRecipe {
  public:
    std::string name;
    std::vector<ModelPart> parts;

    bool IsEmpty() const { return name.empty() && parts.empty(); }
    // A registered template of that name wins over the parts, so a hand-built model can replace a
    // recipe without touching the database.
    GameObject* Instantiate(Transform* parent) const;
};
