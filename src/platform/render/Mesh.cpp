/*
 * Keeps a mesh's arrays and their GL copy in step through version numbers: MarkChanged raises
 * _version, and the bounds, the flatness test and the upload each remember the version they last
 * worked from and redo their work only when it differs. Code that edits the arrays must call
 * MarkChanged, or results from the old geometry stay in use. GL names also carry the context
 * generation they were made in, so names from a lost context are forgotten, not deleted.
 */
#include "platform/render/Mesh.h"

#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshLayout.h"

namespace platform {

namespace {
uint64_t s_nextMeshSerial = 1;
}  // namespace

Mesh::Mesh() : _serial(s_nextMeshSerial++) {}

Mesh::~Mesh() {
    Release();
}

void Mesh::Release() {
    if (_vao && GlContext::Owns(_generation)) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    _vao = _vbo = _ibo = 0;
    // _version starts at 1, so 0 forces a full upload at the next Bind.
    _uploadedVersion = 0;
}

Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return Vector3(0);
    Vector3 lo = vertices[0];
    for (const Vector3& v : vertices) lo = glm::min(lo, v);
    return lo;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return Vector3(0);
    Vector3 hi = vertices[0];
    for (const Vector3& v : vertices) hi = glm::max(hi, v);
    return hi;
}

void Mesh::CachedBounds(Vector3& lo, Vector3& hi) {
    if (_boundsVersion != _version) {
        _boundsMin = boundsMin();
        _boundsMax = boundsMax();
        _boundsVersion = _version;
    }
    lo = _boundsMin;
    hi = _boundsMax;
}

bool Mesh::FlatShaded() {
    if (_flatVersion != _version) {
        _flatVersion = _version;
        _flat = true;
        // Corners without a normal of their own are drawn with (0, 1, 0), as Bind gives them.
        auto normal = [&](uint32_t i) { return i < normals.size() ? normals[i] : Vector3(0, 1, 0); };
        // Stops at the first face whose corners differ, compared exactly; one or two leftover
        // indices are ignored.
        for (size_t i = 0; i + 2 < indices.size() && _flat; i += 3) {
            const Vector3 n = normal(indices[i]);
            _flat = normal(indices[i + 1]) == n && normal(indices[i + 2]) == n;
        }
    }
    return _flat;
}

// On a nonzero return the vertex array stays bound for the caller to draw with and unbind.
int Mesh::Bind(unsigned instanceBuffer, size_t instanceOffset) {
    if (!GlContext::Alive() || indices.empty()) return 0;
    if (_vao && !GlContext::Owns(_generation)) {
        _vao = _vbo = _ibo = 0;  // names of a context that is gone
        _uploadedVersion = 0;
    }
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
        _generation = GlContext::Generation();
        // A new vertex array has no instance attributes yet; 0 matches no generated buffer, so
        // they get set below.
        _boundInstanceBuffer = 0;
    }
    glBindVertexArray(_vao);
    if (_uploadedVersion != _version) {
        std::vector<float> interleaved;
        interleaved.reserve(vertices.size() * mesh_layout::kVertexFloats);
        for (size_t i = 0; i < vertices.size(); ++i) {
            Vector3 n = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
            Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
            interleaved.insert(interleaved.end(),
                               {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, t.x, t.y});
        }
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so this has to follow
        // glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        mesh_layout::BindVertexAttributes();
        _uploadedVersion = _version;
    }
    // Instance pointers live in the vertex array too, so they are set again only when the buffer
    // or offset differs from this mesh's last draw.
    if (_boundInstanceBuffer != instanceBuffer || _boundInstanceOffset != instanceOffset) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        mesh_layout::BindInstanceAttributes(instanceOffset);
        _boundInstanceBuffer = instanceBuffer;
        _boundInstanceOffset = instanceOffset;
    }
    return static_cast<int>(indices.size());
}

}  // namespace platform
