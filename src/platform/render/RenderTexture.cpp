/*
 * Makes the GL objects behind a render texture when GlName or BindTarget first needs them, and
 * again once the GL context has been replaced. The generation noted at creation tells whether the
 * stored names still belong to the live context. A texture can therefore be constructed before
 * there is a context; until then GlName gives 0 and BindTarget fails.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"

namespace platform {

RenderTexture::RenderTexture(int width, int height) {
    // A target needs at least one pixel each way, so a size of 0 or less becomes 1.
    _width = std::max(1, width);
    _height = std::max(1, height);
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    // Names from a lost context are only forgotten: in a new context the same numbers may belong
    // to other objects, which would be deleted instead.
    if (_framebuffer && GlContext::Owns(_generation)) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_depth);
        glDeleteTextures(1, &_color);
    }
    _framebuffer = _depth = _color = 0;
}

unsigned RenderTexture::GlName() {
    if (!GlContext::Alive()) return 0;
    if (_framebuffer && GlContext::Owns(_generation)) return _color;
    _framebuffer = _depth = _color = 0;
    _generation = GlContext::Generation();
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so the texture would
    // not sample properly without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, _width, _height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture " + std::to_string(_width) + "x" + std::to_string(_height) +
                   " is not usable as a target on this GPU");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return _color;
}

bool RenderTexture::BindTarget() {
    // GlName must come first: when it creates the objects it ends with the screen bound.
    if (!GlName()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
}

}  // namespace platform
