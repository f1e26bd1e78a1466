/*
 * Draws one frame of a world: it clears the screen, gathers the scene once, runs the mesh pass for
 * each camera in draw order, then draws the overlay passes on top. DrawOrder takes the cameras
 * from the world's registry, and Render keeps them in a member vector so its storage is reused.
 * ReadPixels and SaveScreenshot work on what Render left in the default framebuffer, so they must
 * come after it. Without a display or a live GL context, rendering and reading back do nothing.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

RenderSystem::RenderSystem(Display* display) : _display(display) {
    if (_display) {
        _meshes = std::make_unique<MeshPass>();
        _batch = std::make_unique<SpriteBatch>();
    }
}

RenderSystem::~RenderSystem() = default;

// The sort is stable, so passes of equal order draw in the order they were added: with 10 and 20
// present, a second 10 lands between them.
void RenderSystem::AddOverlay(std::unique_ptr<OverlayPass> pass) {
    _overlays.push_back(std::move(pass));
    std::stable_sort(_overlays.begin(), _overlays.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

std::vector<Camera*> RenderSystem::DrawOrder(World& world) {
    std::vector<Camera*> cameras;
    DrawOrder(world, cameras);
    return cameras;
}

void RenderSystem::DrawOrder(World& world, std::vector<Camera*>& out) {
    out.clear();
    // Find makes no lists, so a world where nothing was ever listed just leaves the result empty.
    if (RenderRegistry* registry = RenderRegistry::Find(world))
        for (Camera* c : registry->cameras.Items())
            if (!c->IsDestroyed()) out.push_back(c);
    // Off-screen cameras go first so that their textures are filled before the screen shows them.
    // Depth counts only within each group: an off-screen camera of depth 5 still draws before a
    // screen camera of depth -1.
    auto before = [](const Camera* a, const Camera* b) {
        bool aOff = a->targetTexture != nullptr, bOff = b->targetTexture != nullptr;
        if (aOff != bOff) return aOff;
        return a->depth < b->depth;
    };
    // Stable by insertion, which needs no scratch buffer: there are only a few cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void RenderSystem::Render(World& world) {
    if (headless() || !GlContext::Alive()) return;
    _stats = RenderStats{};
    const int width = _display->width(), height = _display->height();
    // Cameras and canvases size themselves from the screen facts; keep them equal to what is drawn.
    if (DeviceInfo::ScreenWidth() != width || DeviceInfo::ScreenHeight() != height)
        DeviceInfo::SetScreenSize(width, height);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so state left over from the last frame
    // could keep part of the screen or the depth buffer from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    MeshPass::Scene scene = MeshPass::Collect(world);
    DrawOrder(world, _cameras);
    for (Camera* camera : _cameras) {
        if (camera->targetTexture) {
            // A camera whose target cannot be bound is skipped, or it would draw over whatever is
            // bound now.
            if (!camera->targetTexture->BindTarget()) continue;
            glViewport(0, 0, camera->targetTexture->width(), camera->targetTexture->height());
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
        }
        _meshes->Draw(world, *camera, scene, _stats);
    }

    // The last camera may have drawn off-screen, so the screen is bound again for the overlays.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    for (auto& pass : _overlays) {
        _batch->Begin(width, height);
        pass->Draw(world, *_batch, width, height);
        _batch->End();
        _stats.drawCalls += _batch->drawCalls();
    }
}

void RenderSystem::Finish() const {
    if (headless() || !GlContext::Alive()) return;
    glFinish();
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (headless() || !GlContext::Alive()) return false;
    width = _display->width();
    height = _display->height();
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first; images store the top row first.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, image row 0 copies raw row 2, row 1 copies row 1 and row 2 copies row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) const {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!ReadPixels(pixels, width, height)) {
        error = "no screen to capture (headless)";
        return false;
    }
    // The surface borrows the pixels without copying them, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform
