/*
 * Draws the graphics of each root canvas into the sprite batch, back to front. A graphic that
 * cannot show is dropped before the batch is touched, first on its group or own alpha, then on an
 * empty clip.
 */
#include "platform/ui/CanvasPainter.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace platform {

void CanvasPainter::Draw(World&, SpriteBatch& batch, int, int) {
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        Graphic::DrawContext context;
        context.scaleFactor = canvas->scaleFactor();
        for (Graphic* g : canvas->GraphicsInDrawOrder()) {
            context.alpha = CanvasGroup::EffectiveAlpha(g->gameObject());
            if (context.alpha <= 0 || g->color.a <= 0) continue;
            auto clip = RectMask2D::ClipFor(g->gameObject());
            // No clip and a clip without area differ: the first draws unclipped, the second draws
            // nothing.
            if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
            // Set for each graphic, null included, so the previous one's clip does not carry over.
            batch.SetClip(clip ? &*clip : nullptr);
            g->Draw(batch, context);
        }
        batch.SetClip(nullptr);
    }
}

}  // namespace platform
