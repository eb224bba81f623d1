/*
 * Draws a render list with OpenGL: the planner turns the list into camera passes, a mesh order and
 * one array of sprite vertices, and the code here walks that plan and issues the GL calls. Meshes
 * and textures are kept as CPU copies when added, and the first draw that uses one uploads it. A
 * pass draws opaque meshes, then the point light additions, the sky, the blended meshes and its
 * sprites; the UI sprites follow after the last pass. The steps share GL state such as depth mask,
 * culling, scissor and bound program, so each restores what the next one relies on. The GL context
 * has to be current while a renderer is created, used and destroyed.
 */
#include "platform/render/gl/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/HandlePool.h"
#include "platform/render/MeshTable.h"
#include "platform/render/SpriteBuilder.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/ShaderSources.h"

namespace sc {

namespace {

// The GL objects of one mesh slot. The three names stay 0 until meshFor creates them together and
// drops the CPU copy.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool alphaTested = false;  // some vertex alpha below the opaque cutoff: fragments may be discarded
    std::unique_ptr<MeshData> pending;  // CPU copy until the first draw uploads it
};

// A live slot holds either a pending bitmap or a GL name; a released one holds neither.
struct GpuTexture {
    GLuint id = 0;
    std::unique_ptr<Bitmap> pending;
};

// Uniform locations of the mesh program. init fills them by position and all of them are ints, so
// a field moved here without the same move in init still compiles and sends values to the wrong
// uniform.
struct MeshUniforms {
    int viewProjection, model, normalMatrix, uvOffset, uvScale, color, texture, useTexture, shading,
        alphaCutoff;
    int ambient, sunDirection, sunColor, pointCount, pointPosition, pointColor, pointRange;
};

// Filled by position in init too. It has no texture, cutoff or point light fields, so litPerVertex
// has to keep meshes that need those away from this program.
struct VertexLitUniforms {
    int viewProjection, model, normalMatrix, color, shading, ambient, sunDirection, sunColor;
};

// Holds one light at a time: addPointLights sets position, lightColor and range anew for each
// light. Also filled by position in init.
struct PointLightUniforms {
    int viewProjection, model, normalMatrix, color, position, lightColor, range;
};

struct SpriteUniforms {
    int viewProjection, texture;
};

// Drops alpha; lights pass their intensity as the scale.
Vec3 rgb(const Color& c, float scale = 1.0f) {
    return Vec3(c.r, c.g, c.b) * scale;
}

// Clamping the light's position to the box gives the nearest point of the box, which is the light
// itself when it is inside. The test is strict: a light 4 units from the box with range 4 does not
// reach it, with range 4.5 it does.
bool reaches(const PointLight& light, const Aabb& box) {
    const Vec3 closest = glm::clamp(light.position, box.min, box.max);
    return glm::length(light.position - closest) < light.range;
}

}  // namespace

struct GLRenderer::Impl {
    MeshTable meshTable;
    std::vector<GpuMesh> meshes;  // per mesh table slot
    HandlePool texturePool;
    std::vector<GpuTexture> textures;  // per texture pool slot
    gl::ShaderProgram meshProgram, vertexLitProgram, pointLightProgram, spriteProgram, plainSpriteProgram;
    MeshUniforms mu{};
    VertexLitUniforms vu{};
    PointLightUniforms pu{};
    // Rebuilt by drawOpaqueMeshes in each pass that has opaque meshes, sorted by light, then read
    // by addPointLights.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pointLit;  // (mesh draw, point light) to add
    // The program GL has in use, as far as the mesh code knows; null forces the next
    // useMeshProgram to bind. Code that binds another program must update it or be followed by
    // setPassUniforms, as drawSprites is.
    const gl::ShaderProgram* boundMeshProgram = nullptr;
    SpriteUniforms su{};
    int plainViewProjection = -1;  // the plain sprite program's only uniform
    GLuint spriteVao = 0, spriteVbo = 0;
    std::size_t spriteCapacity = 0;  // vertices the buffer holds
    // A bound sampler object overrides the texture's own filter and wrap settings, so textureFor
    // sets none and one texture can be repeated in one draw and clamped in another.
    GLuint repeatSampler = 0, clampSampler = 0;
    FramePlanner planner;
    // Refilled by each render and kept afterwards, because lastFrameStats reads its stats.
    FramePlan plan;
    TextRasterizer rasterizer;
    std::unique_ptr<TextCache> textCache;
    std::vector<std::uint8_t> flipped;  // upload scratch
    bool reportedGlError = false;

    ~Impl() {
        for (GpuMesh& m : meshes)
            freeMesh(m);
        for (GpuTexture& t : textures)
            if (t.id) glDeleteTextures(1, &t.id);
        // GL ignores the name 0 in these calls, so they need no check when init stopped before
        // creating the objects.
        glDeleteBuffers(1, &spriteVbo);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteSamplers(1, &repeatSampler);
        glDeleteSamplers(1, &clampSampler);
    }

    // Resetting the whole struct also drops a copy that was never uploaded and clears alphaTested,
    // so the next mesh in this slot starts clean.
    static void freeMesh(GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        m = GpuMesh{};
    }

    // Stops at the first shader program that fails to build; create then gives up on the renderer.
    bool init() {
        if (!meshProgram.build("mesh", gl::kMeshVertexShader, gl::kMeshFragmentShader)) return false;
        if (!vertexLitProgram.build("vertex-lit mesh", gl::kVertexLitMeshVertexShader,
                                    gl::kVertexLitMeshFragmentShader))
            return false;
        if (!pointLightProgram.build("point light", gl::kPointLightVertexShader,
                                     gl::kPointLightFragmentShader))
            return false;
        if (!spriteProgram.build("sprite", gl::kSpriteVertexShader, gl::kSpriteFragmentShader)) return false;
        if (!plainSpriteProgram.build("plain sprite", gl::kSpriteVertexShader,
                                      gl::kPlainSpriteFragmentShader))
            return false;
        const gl::ShaderProgram& m = meshProgram;
        mu = {m.uniform("uViewProjection"), m.uniform("uModel"),      m.uniform("uNormalMatrix"),
              m.uniform("uUvOffset"),       m.uniform("uUvScale"),    m.uniform("uColor"),
              m.uniform("uTexture"),        m.uniform("uUseTexture"), m.uniform("uShading"),
              m.uniform("uAlphaCutoff"),    m.uniform("uAmbient"),    m.uniform("uSunDirection"),
              m.uniform("uSunColor"),       m.uniform("uPointCount"), m.uniform("uPointPosition"),
              m.uniform("uPointColor"),     m.uniform("uPointRange")};
        const gl::ShaderProgram& v = vertexLitProgram;
        vu = {v.uniform("uViewProjection"), v.uniform("uModel"),   v.uniform("uNormalMatrix"),
              v.uniform("uColor"),          v.uniform("uShading"), v.uniform("uAmbient"),
              v.uniform("uSunDirection"),   v.uniform("uSunColor")};
        const gl::ShaderProgram& p = pointLightProgram;
        pu = {p.uniform("uViewProjection"), p.uniform("uModel"),         p.uniform("uNormalMatrix"),
              p.uniform("uColor"),          p.uniform("uPointPosition"), p.uniform("uPointColor"),
              p.uniform("uPointRange")};
        su = {spriteProgram.uniform("uViewProjection"), spriteProgram.uniform("uTexture")};
        plainViewProjection = plainSpriteProgram.uniform("uViewProjection");
        // glUniform1i writes to the program in use, so each program is bound first. Both read
        // texture unit 0, the unit render makes active and the one the samplers are bound to.
        meshProgram.use();
        glUniform1i(mu.texture, 0);
        spriteProgram.use();
        glUniform1i(su.texture, 0);

        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glBindVertexArray(spriteVao);
        // glVertexAttribPointer records the buffer bound at that moment, so the buffer must be
        // bound before the layout is set. uploadSprites later replaces the storage but keeps the
        // buffer name, which leaves this layout valid.
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
        glBindVertexArray(0);

        // The two samplers differ only in the wrap mode.
        for (auto [sampler, wrap] :
             {std::pair{&repeatSampler, GL_REPEAT}, std::pair{&clampSampler, GL_CLAMP_TO_EDGE}}) {
            glGenSamplers(1, sampler);
            // This filter reads mipmaps, so a texture needs its full mip chain, which textureFor
            // generates.
            glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, wrap);
        }
        return true;
    }

    // Null for a handle the table does not know. The pointer goes into the `meshes` vector, so it
    // must not be kept across an addMesh, which may resize it.
    GpuMesh* meshFor(MeshHandle h) {
        const std::int32_t s = meshTable.slot(h);
        if (s < 0) return nullptr;
        GpuMesh& m = meshes[static_cast<std::size_t>(s)];
        if (m.pending) {
            const MeshData& data = *m.pending;
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
            // Bound before the buffers, because the vertex array records the index buffer binding
            // as well as the attribute layout.
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            const auto stride = static_cast<GLsizei>(sizeof(Vertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, color)));
            // Unbound so that index buffers bound later do not replace the one recorded in this
            // vertex array.
            glBindVertexArray(0);
            // Read before the reset below, since `data` refers to the copy that it frees.
            m.indexCount = static_cast<GLsizei>(data.indices.size());
            m.pending.reset();
        }
        return &m;
    }

    // GL name of a texture, uploading it on first use; 0 for none or a released one.
    GLuint textureFor(TextureHandle h) {
        const std::int32_t s = texturePool.slot(h.id);
        if (s < 0) return 0;
        GpuTexture& t = textures[static_cast<std::size_t>(s)];
        if (t.pending) {
            const Bitmap& img = *t.pending;
            // Images run top to bottom; GL's first row is the bottom, where v = 0.
            const std::size_t rowBytes = static_cast<std::size_t>(img.width) * 4;
            flipped.resize(img.pixels.size());
            // With a height of 4, source row 0 goes to row 3, row 1 to row 2, and so on.
            for (int y = 0; y < img.height; ++y)
                std::memcpy(flipped.data() + static_cast<std::size_t>(img.height - 1 - y) * rowBytes,
                            img.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
            glGenTextures(1, &t.id);
            // An upload changes the texture bound to the active unit, so callers bind the name
            // they get back even if they had bound another before.
            glBindTexture(GL_TEXTURE_2D, t.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         flipped.data());
            // Without the smaller levels the samplers' mipmap filter would find the texture
            // incomplete and it would sample as black.
            glGenerateMipmap(GL_TEXTURE_2D);
            t.pending.reset();
        }
        return t.id;
    }

    // The view and the light of a camera pass, in every mesh program.
    void setPassUniforms(const Mat4& viewProjection, const Lighting& lighting) {
        Vec3 dir = lighting.sun.direction;
        // A zero direction cannot be normalised without giving NaN, so it becomes straight down.
        dir = glm::length(dir) > 0.0f ? glm::normalize(dir) : Vec3(0, -1, 0);
        const Vec3 ambient = rgb(lighting.ambient);
        const Vec3 sun = rgb(lighting.sun.color, lighting.sun.intensity);
        // Uniforms belong to the program in use, so each program is bound before its values are
        // set. This one gets only the matrix here; its light comes from addPointLights.
        pointLightProgram.use();
        glUniformMatrix4fv(pu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        vertexLitProgram.use();
        glUniformMatrix4fv(vu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(vu.ambient, 1, glm::value_ptr(ambient));
        glUniform3fv(vu.sunDirection, 1, glm::value_ptr(dir));
        glUniform3fv(vu.sunColor, 1, glm::value_ptr(sun));
        // Bound last, so it stays in use and boundMeshProgram is true again whatever the sprites
        // of the previous pass had bound.
        meshProgram.use();
        boundMeshProgram = &meshProgram;
        glUniformMatrix4fv(mu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(mu.ambient, 1, glm::value_ptr(ambient));
        glUniform3fv(mu.sunDirection, 1, glm::value_ptr(dir));
        glUniform3fv(mu.sunColor, 1, glm::value_ptr(sun));
        // Lights past the limit are ignored. firstPointLightReaching applies the same limit, so
        // both ways of lighting use the same set.
        const auto count = static_cast<int>(std::min(lighting.pointLights.size(), Lighting::kMaxPointLights));
        Vec3 positions[Lighting::kMaxPointLights];
        Vec3 colors[Lighting::kMaxPointLights];
        float ranges[Lighting::kMaxPointLights];
        for (int i = 0; i < count; ++i) {
            const PointLight& p = lighting.pointLights[static_cast<std::size_t>(i)];
            positions[i] = p.position;
            colors[i] = rgb(p.color, p.intensity);
            // Keeps the range above zero. addPointLights uses the same floor, so a light has the
            // same range in both programs.
            ranges[i] = std::max(p.range, 1e-3f);
        }
        glUniform1i(mu.pointCount, count);
        if (count > 0) {
            glUniform3fv(mu.pointPosition, count, glm::value_ptr(positions[0]));
            glUniform3fv(mu.pointColor, count, glm::value_ptr(colors[0]));
            glUniform1fv(mu.pointRange, count, ranges);
        }
    }

    // Whether a mesh looks the same lit per vertex: untextured, one-sided and nothing discarded.
    // A blended one must also be out of every point light's reach; an opaque one gets their light
    // added after.
    bool litPerVertex(const MeshDraw& draw, const Aabb& box, const GpuMesh& mesh, bool blended,
                      const Lighting& lighting) const {
        const Material& mat = draw.material;
        // Vertex alpha below the cutoff rules out opaque draws only, because drawMesh sets the
        // cutoff to 0 for blended ones.
        if (mat.texture.id != 0 || mat.doubleSided || (mesh.alphaTested && !blended)) return false;
        // An unlit mesh takes no point light, and an opaque one gets it from addPointLights. That
        // pass finds pixels by their stored depth, which blended meshes do not write, so a blended
        // mesh within reach of a light has to use the mesh program.
        return mat.unlit || !blended || firstPointLightReaching(box, lighting, 0) < 0;
    }

    // The first of the used point lights from `from` on whose range meets the mesh's world box
    // (the plan's), or -1.
    static int firstPointLightReaching(const Aabb& box, const Lighting& lighting, std::size_t from) {
        const std::size_t count = std::min(lighting.pointLights.size(), Lighting::kMaxPointLights);
        // The caller continues from the last hit plus one, which can be just past the end.
        if (from >= count) return -1;
        for (std::size_t i = from; i < count; ++i)
            if (reaches(lighting.pointLights[i], box)) return static_cast<int>(i);
        return -1;
    }

    // The pixels of `pass` a point light can reach: the screen rectangle around its range, or the
    // whole viewport when that box reaches behind the camera. False when it is off screen.
    static bool lightRect(const PointLight& light, const CameraPass& pass, int rect[4]) {
        // Starts inverted, at the opposite screen edges. A light wholly to the right, with x from
        // 1.5 to 2, leaves lo.x at 1 while hi.x is clamped from 2 to 1, so the rectangle is empty
        // and the light is off screen.
        Vec2 lo(1.0f), hi(-1.0f);
        for (int corner = 0; corner < 8; ++corner) {
            // Each of the low three bits picks the sign on one axis: corner 5 (binary 101) is
            // +range in x, -range in y and +range in z.
            const Vec3 offset((corner & 1) ? light.range : -light.range,
                              (corner & 2) ? light.range : -light.range,
                              (corner & 4) ? light.range : -light.range);
            const Vec4 clip = pass.viewProjection * Vec4(light.position + offset, 1.0f);
            // At or behind the camera, dividing by w would blow up or mirror the position, so the
            // bounds can't be trusted and the full viewport is used.
            if (clip.w <= 1e-4f) {
                lo = Vec2(-1.0f);
                hi = Vec2(1.0f);
                break;
            }
            const Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        lo = glm::clamp(lo, Vec2(-1.0f), Vec2(1.0f));
        hi = glm::clamp(hi, Vec2(-1.0f), Vec2(1.0f));
        if (lo.x >= hi.x || lo.y >= hi.y) return false;
        const auto w = static_cast<float>(pass.width), h = static_cast<float>(pass.height);
        // Rounds outward so that partly covered pixels are included. In a viewport 1281 wide at x
        // = 0, lo.x = -0.5 gives 320.25 and so 320, hi.x = 0.25 gives 800.625 and so 801, and the
        // width is 481.
        const int x0 = pass.x + static_cast<int>(std::floor((lo.x + 1.0f) * 0.5f * w));
        const int y0 = pass.y + static_cast<int>(std::floor((lo.y + 1.0f) * 0.5f * h));
        const int x1 = pass.x + static_cast<int>(std::ceil((hi.x + 1.0f) * 0.5f * w));
        const int y1 = pass.y + static_cast<int>(std::ceil((hi.y + 1.0f) * 0.5f * h));
        rect[0] = x0;
        rect[1] = y0;
        rect[2] = x1 - x0;
        rect[3] = y1 - y0;
        return true;
    }

    // Adds each point light onto the vertex-lit opaque meshes it reaches, where their pixels
    // still show, within the light's screen rectangle. Light adds up, so this matches the sum the
    // per-fragment program makes.
    void addPointLights(const RenderList& list, const CameraPass& pass) {
        if (pointLit.empty()) return;
        pointLightProgram.use();
        boundMeshProgram = &pointLightProgram;
        // The depth is already in the buffer from the opaque draw and must stay as it is for the
        // equality test of the next light.
        glDepthMask(GL_FALSE);
        // Passes only where the stored depth is exactly this mesh's own, so the point light shader
        // must compute positions just as the vertex-lit one does; a rounding difference would
        // leave unlit specks.
        glDepthFunc(GL_EQUAL);
        glEnable(GL_BLEND);
        // Adds colour to colour at full weight and leaves the alpha in the frame unchanged.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        glEnable(GL_CULL_FACE);
        // No light index can be this large, so the first entry always sets up its light.
        std::uint32_t shownLight = ~0u;
        bool onScreen = false;
        for (const auto& [index, lightIndex] : pointLit) {
            // The list is sorted by light, so the scissor and light uniforms are set once per
            // light and not once per mesh.
            if (lightIndex != shownLight) {
                const PointLight& light = list.lighting.pointLights[lightIndex];
                shownLight = lightIndex;
                int rect[4];
                onScreen = lightRect(light, pass, rect);
                if (!onScreen) continue;
                glScissor(rect[0], rect[1], rect[2], rect[3]);
                glUniform3fv(pu.position, 1, glm::value_ptr(light.position));
                glUniform3fv(pu.lightColor, 1, glm::value_ptr(rgb(light.color, light.intensity)));
                glUniform1f(pu.range, std::max(light.range, 1e-3f));
            }
            // Skips the remaining meshes of a light that lightRect found off screen.
            if (!onScreen) continue;
            const MeshDraw& draw = list.meshes[index];
            const GpuMesh* mesh = meshFor(draw.mesh);
            if (!mesh) continue;
            const Material& mat = draw.material;
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
            // stretching x by 2 multiplies a normal's x by 0.5.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.world)));
            glUniformMatrix4fv(pu.model, 1, GL_FALSE, glm::value_ptr(draw.world));
            glUniformMatrix3fv(pu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4f(pu.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
            glBindVertexArray(mesh->vao);
            glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        }
        // Back to the state the rest of the pass expects. render sets the depth function only once
        // per frame, so leaving GL_EQUAL here would break the sky and the meshes after it.
        glScissor(pass.x, pass.y, pass.width, pass.height);
        glDisable(GL_BLEND);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    }

    // Saves a rebind when neighbouring meshes share a program. It must run before the mesh's
    // uniforms are set, since those go to whichever program is in use.
    void useMeshProgram(const gl::ShaderProgram& program) {
        if (boundMeshProgram == &program) return;
        program.use();
        boundMeshProgram = &program;
    }

    // Draws one mesh (`box`: its world box); true when it was lit per vertex.
    bool drawMesh(const MeshDraw& draw, const Aabb& box, bool blended, const Lighting& lighting) {
        GpuMesh* mesh = meshFor(draw.mesh);
        // Reporting false for a released mesh also keeps the caller from queueing point lights for
        // it.
        if (!mesh) return false;
        const Material& mat = draw.material;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.world)));
        // Unlit wins when a material is both unlit and emissive.
        const int shading = mat.unlit ? 2 : mat.emissive ? 1 : 0;
        const bool perVertex = litPerVertex(draw, box, *mesh, blended, lighting);
        if (perVertex) {
            useMeshProgram(vertexLitProgram);
            glUniformMatrix4fv(vu.model, 1, GL_FALSE, glm::value_ptr(draw.world));
            glUniformMatrix3fv(vu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4f(vu.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
            glUniform1i(vu.shading, shading);
        } else {
            useMeshProgram(meshProgram);
            glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(draw.world));
            glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4f(mu.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
            glUniform2f(mu.uvOffset, mat.textureOffset.x, mat.textureOffset.y);
            glUniform2f(mu.uvScale, mat.textureScale.x, mat.textureScale.y);
            glUniform1i(mu.shading, shading);
            // The opaque value must equal the limit addMesh uses for alphaTested, or meshes with
            // discarded fragments could be sent to the vertex-lit program.
            glUniform1f(mu.alphaCutoff, blended ? 0.0f : 0.5f);
            const GLuint tex = textureFor(mat.texture);
            // A released texture gives 0 here, and the mesh is drawn with its colour alone.
            glUniform1i(mu.useTexture, tex != 0);
            if (tex) glBindTexture(GL_TEXTURE_2D, tex);
        }
        // Set for each mesh, so culling may be left off after the last one; both callers turn it
        // back on.
        if (mat.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        return perVertex;
    }

    // Opaque meshes in the planner's order (nearest first).
    void drawOpaqueMeshes(const RenderList& list, const CameraPass& pass) {
        if (pass.opaqueBegin == pass.opaqueEnd) return;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindSampler(0, repeatSampler);
        pointLit.clear();
        for (std::uint32_t i = pass.opaqueBegin; i < pass.opaqueEnd; ++i) {
            const std::uint32_t index = plan.meshOrder[i];
            const MeshDraw& draw = list.meshes[index];
            const Aabb& box = plan.worldBounds[index];
            // A mesh drawn by the mesh program already has its point lights in the sum, so
            // queueing it would light it twice.
            if (!drawMesh(draw, box, false, list.lighting) || draw.material.unlit) continue;
            for (int l = firstPointLightReaching(box, list.lighting, 0); l >= 0;
                 l = firstPointLightReaching(box, list.lighting, static_cast<std::size_t>(l) + 1))
                pointLit.emplace_back(index, static_cast<std::uint32_t>(l));
        }
        // Groups the pairs by light and keeps the near-to-far order within each: (7,0), (7,2),
        // (4,0) becomes (7,0), (4,0), (7,2).
        std::stable_sort(pointLit.begin(), pointLit.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        addPointLights(list, pass);
        // addPointLights returns early when nothing is queued, so a double-sided last mesh could
        // otherwise leave culling off.
        glEnable(GL_CULL_FACE);
    }

    // Blended meshes in the planner's order, far to near.
    void drawBlendedMeshes(const RenderList& list, const CameraPass& pass) {
        if (pass.blendedBegin == pass.blendedEnd) return;
        // Blended meshes are tested against the opaque depth but write none, so they do not hide
        // what is drawn after them.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque frame stays opaque: 0.25 over 1 gives 0.25 +
        // 1 * 0.75 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindSampler(0, repeatSampler);
        // The result of drawMesh is not needed: a blended mesh is lit per vertex only if it is
        // unlit or no point light reaches it.
        for (std::uint32_t i = pass.blendedBegin; i < pass.blendedEnd; ++i)
            drawMesh(list.meshes[plan.meshOrder[i]], plan.worldBounds[plan.meshOrder[i]], true,
                     list.lighting);
        glEnable(GL_CULL_FACE);
    }

    // Sprite batches [begin, end): world ones through `viewProjection`, the others as given.
    void drawSprites(std::uint32_t begin, std::uint32_t end, const Mat4& viewProjection) {
        if (begin == end) return;
        glBindVertexArray(spriteVao);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        const Mat4 identity(1.0f);
        // Both start null so the first batch sets its program and matrix. The matrix is compared
        // by address, which works because `matrix` refers to one of two objects that outlive the
        // loop.
        const gl::ShaderProgram* bound = nullptr;
        const Mat4* boundMatrix = nullptr;
        bool scissored = false;  // only UI batches clip; world ones keep the pass's viewport scissor
        for (std::uint32_t i = begin; i < end; ++i) {
            const SpriteBatch& b = plan.sprites.batches[i];
            if (b.scissor) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(b.scissorRect[0], b.scissorRect[1], b.scissorRect[2], b.scissorRect[3]);
                scissored = true;
            } else if (scissored) {
                glDisable(GL_SCISSOR_TEST);
                scissored = false;
            }
            // May upload on first use, which leaves the sprite vertex array bound. A batch whose
            // texture was released is drawn by the plain program, in its vertex colours.
            const GLuint tex = textureFor(b.texture);
            const gl::ShaderProgram& program = tex ? spriteProgram : plainSpriteProgram;
            const Mat4& matrix = b.world ? viewProjection : identity;
            // Each program keeps its own matrix uniform, so it is sent again when either the
            // program or the matrix changes.
            if (bound != &program || boundMatrix != &matrix) {
                program.use();
                glUniformMatrix4fv(tex ? su.viewProjection : plainViewProjection, 1, GL_FALSE,
                                   glm::value_ptr(matrix));
                bound = &program;
                boundMatrix = &matrix;
            }
            if (b.depthTest)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            setBlend(b.blend);
            if (tex) {
                glBindTexture(GL_TEXTURE_2D, tex);
                glBindSampler(0, b.repeat ? repeatSampler : clampSampler);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex),
                         static_cast<GLsizei>(b.vertexCount));
        }
        // Batches change these states freely; the defaults are restored for whatever is drawn
        // next.
        if (scissored) glDisable(GL_SCISSOR_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }

    static void setBlend(SpriteBlend blend) {
        switch (blend) {
            case SpriteBlend::Opaque:
                glDisable(GL_BLEND);
                break;
            case SpriteBlend::Alpha:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case SpriteBlend::Additive:
                glEnable(GL_BLEND);
                // Adds the colour weighted by its own alpha and leaves the alpha in the frame
                // unchanged.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
    }

    // The sky gradient after the opaque meshes, on the far plane behind them: the depth test
    // leaves only the pixels they did not cover to shade.
    void drawSky(const SpriteBatch& sky) {
        // Indexed by column, then row: z is multiplied by 0 and 1 is added, so (0.5, -0.2, 0.3)
        // becomes (0.5, -0.2, 1). That is the cleared depth, which passes under GL_LEQUAL but
        // would fail under GL_LESS.
        Mat4 farPlane(1.0f);
        farPlane[2][2] = 0.0f;
        farPlane[3][2] = 1.0f;
        plainSpriteProgram.use();
        glUniformMatrix4fv(plainViewProjection, 1, GL_FALSE, glm::value_ptr(farPlane));
        glBindVertexArray(spriteVao);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(sky.firstVertex),
                     static_cast<GLsizei>(sky.vertexCount));
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        // The plain sprite program was bound behind the mesh code's back, so the record is cleared
        // and the next useMeshProgram binds again.
        boundMeshProgram = nullptr;
    }

    // Uploads the vertices of all batches once, before the first pass; each batch then draws its
    // own range from firstVertex.
    void uploadSprites() {
        const auto& v = plan.sprites.vertices;
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        if (v.size() > spriteCapacity) {
            // Grows by half as much again to avoid reallocating for each small increase: 5000
            // vertices reserve 7500, and 1000 reserve the minimum of 4096.
            spriteCapacity = std::max<std::size_t>(v.size() + v.size() / 2, 4096);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity * sizeof(SpriteVertex)),
                         nullptr, GL_STREAM_DRAW);
        } else {
            // Orphan last frame's storage so the driver need not wait for it.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity * sizeof(SpriteVertex)),
                         nullptr, GL_STREAM_DRAW);
        }
        if (!v.empty())
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(SpriteVertex)),
                            v.data());
    }

    // Whether the camera of `pass` paints every pixel of the drawable: its viewport covers it and
    // it clears to a colour or draws the sky behind everything.
    static bool paintsDrawable(const CameraPass& pass, const CameraView& camera, int width, int height) {
        // On a 1280 by 720 drawable, a camera at 0, 0 with that size passes, while one of a split
        // screen, 640 wide, does not.
        return camera.clearMode != ClearMode::DepthOnly && pass.x <= 0 && pass.y <= 0 &&
               pass.x + pass.width >= width && pass.y + pass.height >= height;
    }

    void render(const RenderList& list, int width, int height) {
        // The plan refers to meshes, cameras and lights by their index in `list`, so the list must
        // stay unchanged until the frame is drawn.
        planner.plan(list, width, height, meshTable, textCache.get(), plan);
        uploadSprites();

        // glClear obeys the scissor and the depth mask, so the test is turned off and the mask on
        // before the whole drawable is cleared.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, std::max(width, 1), std::max(height, 1));
        glDepthMask(GL_TRUE);
        // A software rasteriser pays for every pixel it clears: skip it when the first camera
        // clears the whole drawable itself.
        if (plan.passes.empty() ||
            !paintsDrawable(plan.passes.front(), list.cameras[plan.passes.front().camera], width, height)) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Mesh triangles wind so cross(b - a, c - a) points out; seen from outside through a
        // camera looking along +z (x right, y up) that is clockwise on screen.
        glFrontFace(GL_CW);
        glActiveTexture(GL_TEXTURE0);

        for (const CameraPass& pass : plan.passes) {
            const CameraView& camera = list.cameras[pass.camera];
            glViewport(pass.x, pass.y, pass.width, pass.height);
            // glClear ignores the viewport, so the scissor is what confines each camera's clear to
            // its own rectangle.
            glScissor(pass.x, pass.y, pass.width, pass.height);
            glEnable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            if (camera.clearMode == ClearMode::Color) {
                glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                // Colour stays, so this camera draws over the earlier ones, but their depth must
                // go or it would hide this camera's meshes.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            setPassUniforms(pass.viewProjection, list.lighting);
            glEnable(GL_DEPTH_TEST);
            drawOpaqueMeshes(list, pass);
            if (pass.skyBatch >= 0) drawSky(plan.sprites.batches[static_cast<std::size_t>(pass.skyBatch)]);
            useMeshProgram(meshProgram);
            drawBlendedMeshes(list, pass);
            drawSprites(pass.spriteBegin, pass.spriteEnd, pass.viewProjection);
        }

        // The UI covers the whole drawable, not the viewport of the last camera.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, std::max(width, 1), std::max(height, 1));
        drawSprites(plan.uiBegin, plan.uiEnd, Mat4(1.0f));
        glBindVertexArray(0);
        // A sampler left on the unit would override the settings of textures drawn by other code.
        glBindSampler(0, 0);
        // Comes after the last draw, when this frame's batches no longer need the text textures.
        textCache->endFrame();

        const GLenum err = glGetError();
        // An error that recurs each frame would flood the log, so only the first is written.
        if (err != GL_NO_ERROR && !reportedGlError) {
            reportedGlError = true;
            log::error("OpenGL error " + std::to_string(err) + " while drawing a frame (reported once)");
        }
    }
};

// Shader setup and the text cache are left to create, which can report failure where a constructor
// could not return null.
GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}
// The text cache hands its textures back through this renderer, so it goes first.
GLRenderer::~GLRenderer() {
    // Left to its member order, the cache would be destroyed after ~Impl had already deleted the
    // textures.
    impl_->textCache.reset();
}

std::unique_ptr<GLRenderer> GLRenderer::create() {
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    // The destructor then runs without a text cache, and resetting the empty pointer does nothing.
    if (!r->impl_->init()) return nullptr;
    r->impl_->textCache = std::make_unique<TextCache>(*r, r->impl_->rasterizer);
    return r;
}

// The mesh table and `meshes` share slot numbers. The data is copied, so the caller may free its
// own at once.
MeshHandle GLRenderer::addMesh(const MeshData& mesh) {
    const MeshHandle h = impl_->meshTable.add(mesh);
    const auto s = static_cast<std::size_t>(impl_->meshTable.slot(h));
    if (s >= impl_->meshes.size()) impl_->meshes.resize(s + 1);
    impl_->meshes[s].pending = std::make_unique<MeshData>(mesh);
    impl_->meshes[s].alphaTested = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                               [](const Vertex& v) { return v.color.a < 0.5f; });
    return h;
}

TextureHandle GLRenderer::addTexture(const Bitmap& image) {
    // An empty image gives the default handle and takes no slot.
    if (image.empty()) return {};
    const TextureHandle h{impl_->texturePool.acquire()};
    const auto s = static_cast<std::size_t>(impl_->texturePool.slot(h.id));
    if (s >= impl_->textures.size()) impl_->textures.resize(s + 1);
    impl_->textures[s].pending = std::make_unique<Bitmap>(image);
    return h;
}

void GLRenderer::releaseMesh(MeshHandle mesh) {
    // The slot is looked up before the handle is removed, since the handle no longer leads to it
    // afterwards. An unknown handle is ignored.
    const std::int32_t s = impl_->meshTable.slot(mesh);
    if (s < 0) return;
    impl_->meshTable.remove(mesh);
    Impl::freeMesh(impl_->meshes[static_cast<std::size_t>(s)]);
}

void GLRenderer::releaseTexture(TextureHandle texture) {
    const std::int32_t s = impl_->texturePool.slot(texture.id);
    if (s < 0) return;
    impl_->texturePool.release(texture.id);
    GpuTexture& t = impl_->textures[static_cast<std::size_t>(s)];
    if (t.id) glDeleteTextures(1, &t.id);
    // Also drops a bitmap that was never drawn, leaving the slot empty for the next addTexture.
    t = GpuTexture{};
}

void GLRenderer::render(const RenderList& list, int widthPx, int heightPx) {
    impl_->render(list, widthPx, heightPx);
}

FrameStats GLRenderer::lastFrameStats() const {
    // Describes the plan of the latest render; before the first one it holds the initial values.
    return impl_->plan.stats;
}

}  // namespace sc
