// Transitions driven by the engine's tweens, frame by frame: values along the way, the end state,
// and which completions run.
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"
#include "ui/UIAnimColor.h"
#include "ui/UIAnimFade.h"
#include "ui/UIAnimScale.h"
#include "ui/UIAnimSlide.h"

using namespace Kesto::UINavigation::DOAnimations;
using platform::CanvasGroup;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kDt = 1.0f / 200.0f;  // fine steps so the values in between can be checked

// One panel with a CanvasGroup serves as the target. The animations are added as components to
// that same object, and Start hands them its transform and group. The resting position (30, 40) is
// not the origin, so a slide that ends at zero can be told from one that puts the panel back.
class UIAnimationTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        element = Element("Panel", nullptr, {30, 40}, {720, 1280});
        group = element->gameObject().AddComponent<CanvasGroup>();
    }
    void TearDown() override {
        // One test stops the game's time. The scale is static, so it is set back here even if that
        // test fails early.
        platform::Time::SetTimeScale(1);
        UiFixture::TearDown();
    }
    template <class T>
    T* Make() {
        return element->gameObject().AddComponent<T>();
    }
    // Counts completions instead of setting a flag, so a callback that runs twice is caught as
    // well.
    void Start(Kesto::UINavigation::UIAnimation& anim) {
        anim.StartAnimation(element->transform(), group, [this] { ++completions; });
    }
    void Run(float seconds) { Seconds(seconds, kDt); }
    float ScaleX() const { return element->transform().localScale().x; }
    float ScaleY() const { return element->transform().localScale().y; }

    RectTransform* element = nullptr;
    CanvasGroup* group = nullptr;
    int completions = 0;
};

TEST_F(UIAnimationTest, ScaleInFadesOverHalfTheTimeAndOvershootsBeforeSettlingAtRest) {
    auto* anim = Make<UIAnimScaleIn>();
    Start(*anim);
    // Read before any frame has run: the start values must be applied by StartAnimation itself, or
    // the panel would flash at full size for a frame.
    EXPECT_NEAR(ScaleX(), 0.01f, 1e-6f);
    EXPECT_EQ(group->alpha, 0.0f);
    Run(0.0625f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f) << "linear fade over 0.125 s";
    Run(0.0625f);
    EXPECT_NEAR(group->alpha, 1.0f, 0.01f);
    float peak = 0;
    // 25 steps of 0.005 s cover the second 0.125 s. The scale is sampled after each one because
    // the overshoot comes and goes between the checks at either end.
    for (int i = 0; i < 25; ++i) {
        Run(kDt);
        peak = std::max(peak, ScaleX());
    }
    EXPECT_GT(peak, 1.0f) << "out-back overshoots";
    Run(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(element->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(UIAnimationTest, ScaleOutFadesOnlyInItsSecondHalfAndLeavesTheElementAtRest) {
    auto* anim = Make<UIAnimScaleOut>();
    Start(*anim);
    Run(0.1f);
    EXPECT_EQ(group->alpha, 1.0f) << "the out fade waits 0.125 s";
    EXPECT_LT(ScaleX(), 1.0f);
    // At 0.24 s the fade has run 0.115 of its 0.125 s, which leaves an alpha of about 0.08 on a
    // straight line. The animation is not over yet, so no completion may have run.
    Run(0.14f);
    EXPECT_LT(group->alpha, 0.15f);
    EXPECT_EQ(completions, 0);
    Run(0.05f);
    EXPECT_EQ(completions, 1);
    // The panel ends at full scale and alpha rather than shrunk and transparent, so it is ready to
    // be shown again.
    EXPECT_EQ(element->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(UIAnimationTest, SplitScaleGrowsTheWidthFirstAndStandsStillWhileTheGameIsPaused) {
    auto* anim = Make<UIAnimScaleIn>();
    anim->splitScale = true;
    anim->doFade = false;
    // A straight line makes the values in between easy to work out.
    anim->ease = platform::Ease::Linear;
    platform::Time::SetTimeScale(0);
    Start(*anim);
    // Twice the 0.25 s the whole animation takes, so one that ignored the time scale would have
    // finished by now.
    Run(0.5f);
    EXPECT_NEAR(ScaleX(), 0.01f, 1e-6f) << "the sequence runs on the game's time";
    platform::Time::SetTimeScale(1);
    Run(0.0625f);
    EXPECT_NEAR(ScaleX(), 1.0f, 0.03f);
    EXPECT_NEAR(ScaleY(), 0.01f, 0.03f);
    // Half of the 0.1875 s given to the height, so it stands halfway between 0.01 and 1: 0.01 +
    // 0.99 / 2 = 0.505.
    Run(0.09375f);
    EXPECT_NEAR(ScaleY(), 0.505f, 0.03f) << "height over the remaining 0.1875 s";
    Run(0.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(UIAnimationTest, SlidesMoveByTheElementsOwnSizeAndRestoreTheRestingPosition) {
    using P = UIAnimSlideBase::Position;
    // The positions are absolute, not offsets from the resting place: a slide in ends at the
    // origin and a slide out starts there, though the panel rests at (30, 40). The distances of
    // 720 and 1280 are the panel's own width and height.
    struct Slide {
        bool in;
        P side;
        Vector2 start, end;
    };
    const Slide cases[] = {
        {true, P::ScreenLeft, {-720, 0}, {0, 0}},
        {true, P::ScreenTop, {0, 1280}, {0, 0}},
        {false, P::ScreenBottom, {0, 0}, {0, -1280}},
        {false, P::ScreenRight, {0, 0}, {720, 0}},
    };
    for (const Slide& c : cases) {
        completions = 0;
        element->anchoredPosition = {30, 40};
        UIAnimSlideBase* anim = nullptr;
        if (c.in) {
            auto* in = Make<UIAnimSlideIn>();
            in->fromPosition = c.side;
            anim = in;
        } else {
            auto* out = Make<UIAnimSlideOut>();
            out->toPosition = c.side;
            anim = out;
        }
        anim->ease = platform::Ease::Linear;
        Start(*anim);
        EXPECT_EQ(element->anchoredPosition, c.start) << int(c.side);
        Run(0.125f);
        // One step of 0.005 s out of 0.25 s moves the panel 14.4 units across or 25.6 units down,
        // so the tolerances of 8 and 14 allow a little over half a step.
        EXPECT_NEAR(element->anchoredPosition.x, (c.start.x + c.end.x) / 2, 8) << int(c.side);
        EXPECT_NEAR(element->anchoredPosition.y, (c.start.y + c.end.y) / 2, 14) << int(c.side);
        Run(0.15f);
        EXPECT_EQ(completions, 1) << int(c.side);
        EXPECT_EQ(element->anchoredPosition, Vector2(30, 40)) << "resting position back";
    }
}

TEST_F(UIAnimationTest, RestartingDropsTheFirstCompletionAndKillCompletesAtOnce) {
    auto* fade = Make<UIAnimFadeOut>();
    int first = 0;
    fade->StartAnimation(element->transform(), group, [&] { ++first; });
    Run(0.1f);
    // Restarted while the first run is still under way. Its callback is dropped, not called early,
    // so just the second one counts.
    Start(*fade);
    Run(0.3f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(completions, 1);

    auto* scale = Make<UIAnimScaleOut>();
    Start(*scale);
    // Stops inside the fade, when both scale and alpha are away from rest, so the checks after
    // Kill show that it restores them.
    Run(0.2f);
    scale->Kill();
    EXPECT_EQ(completions, 2) << "completion runs inside Kill";
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(element->transform().localScale(), Vector3(1, 1, 1));
    // Runs past the normal end to show that the killed animation does not complete a second time.
    Run(0.3f);
    EXPECT_EQ(completions, 2);
}

TEST_F(UIAnimationTest, ColourTransitionsRunBetweenTheOffScreenColourAndTheRestingOne) {
    auto* image = element->gameObject().AddComponent<platform::Image>();
    // Set before the transition is added and started, since this is the colour the transition has
    // to come back to.
    image->color = {1, 0.5f, 0.25f, 1};
    auto* in = Make<UIAnimColorIn>();
    in->graphic = image;
    in->color = {0, 0, 0, 0};
    Start(*in);
    EXPECT_EQ(image->color, platform::Color(0, 0, 0, 0));
    Run(0.3f);
    EXPECT_EQ(image->color, platform::Color(1, 0.5f, 0.25f, 1));
    auto* out = Make<UIAnimColorOut>();
    out->graphic = image;
    out->color = {1, 1, 1, 0};
    Start(*out);
    // Killed before any frame has run, so the end colour must come from Kill and not from the
    // tween.
    out->Kill();
    EXPECT_EQ(image->color, platform::Color(1, 1, 1, 0)) << "the colour family keeps its end colour";
    EXPECT_EQ(completions, 2);
}

}  // namespace
