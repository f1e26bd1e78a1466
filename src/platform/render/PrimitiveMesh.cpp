/*
 * Builds meshes for simple solids and flat shapes by filling in positions, normals, texture
 * coordinates and triangle indices. Each shape function starts a Builder on a fresh mesh, adds
 * vertices, joins them by the indices it gets back, and takes the mesh out with Done as its last
 * step. Round shapes revolve a profile with Lathe or close an end with Cap, while flat-sided ones
 * place their corners directly. Shapes are centred on the origin, and the round ones turn around
 * the y axis.
 */
#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kTau = 6.28318530718f;

class Builder {
  public:
    explicit Builder(std::shared_ptr<Mesh> m) : _mesh(std::move(m)) {}

    // Pushes to the three arrays together so they stay parallel, which makes one index valid in
    // all of them. Normals may come in at any non-zero length.
    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 t) {
        _mesh->vertices.push_back(p);
        _mesh->normals.push_back(glm::normalize(n));
        _mesh->uv.push_back(t);
        return static_cast<uint32_t>(_mesh->vertices.size() - 1);
    }

    // Orders the corners so the face points along its vertex normals; callers then never
    // have to get the winding right by hand for every shape.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = _mesh->vertices;
        const auto& n = _mesh->normals;
        // The cross product gives the side this corner order faces. If it points against the sum
        // of the corner normals, swapping two corners turns it round.
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        _mesh->indices.insert(_mesh->indices.end(), {a, b, c});
    }
    // Corners must follow the outline, in either direction, because the two triangles share the
    // diagonal from a to c.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Revolves a profile of (radius, y) points with their (radial, y) normals around the y axis.
    void Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
               int segments) {
        // Earlier calls may already have added vertices, so the indices below count from here.
        uint32_t base = static_cast<uint32_t>(_mesh->vertices.size());
        const int rows = static_cast<int>(profile.size());
        // Runs one column past the last segment: it lies on the first column again but has u = 1,
        // so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            float cx = std::sin(a), cz = std::cos(a);
            for (int r = 0; r < rows; ++r) {
                Vector2 p = profile[r], n = profileNormals[r];
                // v follows the row number, not the distance along the profile. The max keeps a
                // one-point profile from dividing by zero.
                Vertex({p.x * cx, p.y, p.x * cz}, {n.x * cx, n.y, n.x * cz},
                       {float(s) / segments, float(r) / std::max(1, rows - 1)});
            }
        }
        for (int s = 0; s < segments; ++s) {
            for (int r = 0; r + 1 < rows; ++r) {
                // Columns are stored one after another, so adding rows steps to the same point of
                // the next column. With 2 rows, s = 1 and r = 0 give i0 = base + 2, i1 = base + 3,
                // j0 = base + 4 and j1 = base + 5.
                uint32_t i0 = base + s * rows + r, i1 = i0 + 1, j0 = i0 + rows, j1 = j0 + 1;
                // Degenerate corners (poles, cone tips) would flip the winding test; skip them.
                if (profile[r].x > 1e-6f) Triangle(i0, j0, j1);
                if (profile[r + 1].x > 1e-6f) Triangle(i0, j1, i1);
            }
        }
    }

    // A fan around a centre vertex; the sign of normalY decides which way it faces. The rim
    // repeats its first point at the end, so the fan needs no wrap-around: 8 segments give 10
    // vertices and 8 triangles.
    void Cap(float radius, float y, float normalY, int segments) {
        uint32_t centre = Vertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            Vertex({radius * std::sin(a), y, radius * std::cos(a)}, {0, normalY, 0},
                   {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int s = 0; s < segments; ++s) Triangle(centre, centre + 1 + s, centre + 2 + s);
    }

    // Moves the mesh out and leaves the builder without one, so nothing may be added afterwards.
    std::shared_ptr<Mesh> Done() { return std::move(_mesh); }

  private:
    std::shared_ptr<Mesh> _mesh;
};

Builder Make() {
    return Builder(std::make_shared<Mesh>());
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(Vector3 size) {
    Builder b = Make();
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // u and v are the two axes after the normal's. For size (2, 4, 6), axis 0 and sign 1,
            // the face centre is (1, 0, 0) and the corners are (1, ±2, ±3). Faces share no
            // vertices, so each keeps its flat normal.
            Vector3 n(0), u(0), v(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            Vector3 c = n * h, du = u * h, dv = v * h;
            uint32_t a = b.Vertex(c - du - dv, n, {0, 0});
            uint32_t bb = b.Vertex(c + du - dv, n, {1, 0});
            uint32_t cc = b.Vertex(c + du + dv, n, {1, 1});
            uint32_t d = b.Vertex(c - du + dv, n, {0, 1});
            b.QuadFace(a, bb, cc, d);
        }
    }
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
    Builder b = Make();
    float h = height * 0.5f;
    // The wall has radial normals and the caps add rim vertices of their own, which keeps the
    // edges sharp in lighting.
    b.Lathe({{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    b.Cap(radius, h, 1, segments);
    b.Cap(radius, -h, -1, segments);
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(float radius, float height, int segments) {
    Builder b = Make();
    float h = height * 0.5f;
    // Perpendicular to the slanted side: radius 3 and height 4 give a side running along (-3, 4)
    // and the normal (0.8, 0.6).
    Vector2 n = glm::normalize(Vector2(height, radius));
    b.Lathe({{radius, -h}, {0, h}}, {n, n}, segments);
    b.Cap(radius, -h, -1, segments);
    return b.Done();
}

// Revolves a half circle from the bottom pole to the top one; 4 rings give rows at -90, -45, 0, 45
// and 90 degrees.
std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
    Builder b = Make();
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        float a = kTau * 0.5f * r / rings - kTau * 0.25f;  // -90 .. 90 degrees
        Vector2 n(std::cos(a), std::sin(a));
        profile.push_back(n * radius);
        normals.push_back(n);
    }
    b.Lathe(profile, normals, segments);
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMesh::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    Builder b = Make();
    std::vector<Vector2> profile, normals;
    // The last point repeats the first, closing the tube while v still reaches 1.
    for (int s = 0; s <= sides; ++s) {
        float a = kTau * s / sides;
        Vector2 n(std::cos(a), std::sin(a));
        profile.push_back(Vector2(majorRadius, 0) + n * minorRadius);
        normals.push_back(n);
    }
    b.Lathe(profile, normals, segments);
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments) {
    Builder b = Make();
    // Half the length of the straight wall. Radius 0.5 and height 2 give 0.5, so the poles lie at
    // y = ±1; a height below twice the radius gives 0 and the shape becomes a sphere.
    float straight = std::max(0.0f, height * 0.5f - radius);
    const int cap = std::max(2, segments / 4);
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= cap; ++r) {  // lower hemisphere, pole first
        float a = kTau * 0.25f * r / cap - kTau * 0.25f;
        Vector2 n(std::cos(a), std::sin(a));
        profile.push_back(n * radius - Vector2(0, straight));
        normals.push_back(n);
    }
    // The equator appears a second time, raised by straight, and Lathe joins the two equator rows
    // into the wall.
    for (int r = 0; r <= cap; ++r) {  // upper hemisphere, equator first
        float a = kTau * 0.25f * r / cap;
        Vector2 n(std::cos(a), std::sin(a));
        profile.push_back(n * radius + Vector2(0, straight));
        normals.push_back(n);
    }
    b.Lathe(profile, normals, segments);
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMesh::Prism(float radius, float height, int sides) {
    Builder b = Make();
    // With two sides, neighbouring corners would be opposite each other and their midpoint, used
    // as the normal below, would have no direction.
    sides = std::max(3, sides);
    float h = height * 0.5f;
    auto corner = [&](int i) {
        float a = kTau * i / sides;
        return Vector3(radius * std::sin(a), 0, radius * std::cos(a));
    };
    for (int i = 0; i < sides; ++i) {
        Vector3 p0 = corner(i), p1 = corner(i + 1);
        // One normal for the whole side, through the middle of its edge, makes it look flat. With
        // 4 sides and radius 1, corners (0, 0, 1) and (1, 0, 0) give about (0.71, 0, 0.71).
        Vector3 n = glm::normalize((p0 + p1) * 0.5f);
        uint32_t a = b.Vertex(p0 + Vector3(0, -h, 0), n, {0, 0});
        uint32_t c = b.Vertex(p1 + Vector3(0, -h, 0), n, {1, 0});
        uint32_t d = b.Vertex(p1 + Vector3(0, h, 0), n, {1, 1});
        uint32_t e = b.Vertex(p0 + Vector3(0, h, 0), n, {0, 1});
        b.QuadFace(a, c, d, e);
    }
    for (float sign : {-1.0f, 1.0f}) {
        uint32_t centre = b.Vertex({0, sign * h, 0}, {0, sign, 0}, {0.5f, 0.5f});
        for (int i = 0; i < sides; ++i) {
            uint32_t p0 = b.Vertex(corner(i) + Vector3(0, sign * h, 0), {0, sign, 0}, {0, 0});
            uint32_t p1 = b.Vertex(corner(i + 1) + Vector3(0, sign * h, 0), {0, sign, 0}, {1, 0});
            b.Triangle(centre, p0, p1);
        }
    }
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad(float width, float height) {
    Builder b = Make();
    float w = width * 0.5f, h = height * 0.5f;
    // Faces -z. The corners below run the other way round, so Triangle swaps two of them in each
    // half.
    Vector3 n(0, 0, -1);
    uint32_t a = b.Vertex({-w, -h, 0}, n, {0, 0});
    uint32_t c = b.Vertex({w, -h, 0}, n, {1, 0});
    uint32_t d = b.Vertex({w, h, 0}, n, {1, 1});
    uint32_t e = b.Vertex({-w, h, 0}, n, {0, 1});
    b.QuadFace(a, c, d, e);
    return b.Done();
}

// A single cap at y = 0 facing +y, with no underside.
std::shared_ptr<Mesh> PrimitiveMesh::Disc(float radius, int segments) {
    Builder b = Make();
    b.Cap(radius, 0, 1, segments);
    return b.Done();
}

}  // namespace platform
