#include <gtest/gtest.h>

#include <functional>

#include "platform/render/PrimitiveMesh.h"

using namespace platform;

namespace {

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 extent;  // expected half size of the bounds
    bool convex;
    bool flat;  // every face one normal: the renderer lights such meshes at the corners
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

// The renderer culls by winding, so a single inward triangle shows as a hole.
TEST_P(PrimitiveShapes, EveryTriangleFacesOutwards) {
    auto mesh = GetParam().make();
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vector3& a = mesh->vertices[mesh->indices[i]];
        const Vector3& b = mesh->vertices[mesh->indices[i + 1]];
        const Vector3& c = mesh->vertices[mesh->indices[i + 2]];
        Vector3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
        Vector3 n = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] +
                    mesh->normals[mesh->indices[i + 2]];
        EXPECT_GT(glm::dot(face, n), 0) << "triangle " << i / 3 << " disagrees with its normals";
        if (GetParam().convex) {
            EXPECT_GE(glm::dot(face, (a + b + c) / 3.0f), -1e-6f) << "triangle " << i / 3;
        }
    }
}

TEST_P(PrimitiveShapes, FitsItsNominalSize) {
    auto mesh = GetParam().make();
    Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax(), e = GetParam().extent;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(hi[k], e[k], 1e-3) << "axis " << k;
        EXPECT_NEAR(lo[k], -e[k], 1e-3) << "axis " << k;
    }
}

// A smooth mesh taken for flat is lit at its corners and loses its shading between them.
TEST_P(PrimitiveShapes, IsFlatShadedOnlyWhenEveryFaceHasOneNormal) {
    EXPECT_EQ(GetParam().make()->FlatShaded(), GetParam().flat);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      return PrimitiveMesh::Box({2, 1, 4});
                  },
                  {1, 0.5f, 2},
                  true,
                  true},
        ShapeCase{
            "Cylinder", [] { return PrimitiveMesh::Cylinder(0.5f, 2, 16); }, {0.5f, 1, 0.5f}, true, false},
        ShapeCase{"Cone", [] { return PrimitiveMesh::Cone(0.5f, 1, 16); }, {0.5f, 0.5f, 0.5f}, true, false},
        ShapeCase{"Sphere", [] { return PrimitiveMesh::Sphere(1, 16, 8); }, {1, 1, 1}, true, false},
        ShapeCase{"Torus",
                  [] { return PrimitiveMesh::Torus(1, 0.25f, 16, 8); },
                  {1.25f, 0.25f, 1.25f},
                  false,
                  false},
        ShapeCase{
            "Capsule", [] { return PrimitiveMesh::Capsule(0.5f, 2, 16); }, {0.5f, 1, 0.5f}, true, false},
        ShapeCase{"Prism", [] { return PrimitiveMesh::Prism(1, 1, 4); }, {1, 0.5f, 1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveQuad, FacesTheDefaultCamera) {
    auto quad = PrimitiveMesh::Quad(2, 1);
    const auto& v = quad->vertices;
    const auto& i = quad->indices;
    Vector3 face = glm::cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]);
    EXPECT_LT(face.z, 0) << "a camera looking along +z sees the front";
}

}  // namespace

namespace {

// Edited geometry must be judged again, or a box bent smooth keeps being lit at its corners.
TEST(MeshFlatShading, IsJudgedAgainAfterTheMeshChanged) {
    auto mesh = PrimitiveMesh::Box();
    ASSERT_TRUE(mesh->FlatShaded());
    mesh->normals[mesh->indices[0]] =
        glm::normalize(mesh->normals[mesh->indices[0]] + Vector3(0.3f, 0.2f, 0.1f));
    mesh->MarkChanged();
    EXPECT_FALSE(mesh->FlatShaded());
    mesh->normals.clear();  // drawn with one default normal everywhere
    mesh->MarkChanged();
    EXPECT_TRUE(mesh->FlatShaded());
}

}  // namespace
