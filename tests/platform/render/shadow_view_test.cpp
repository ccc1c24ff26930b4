// The sun's box must hold every shadowed surface the player sees, keep its size and
// texel grid as the camera moves, and drop only casters whose shadow cannot land in view.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/render/shadow_view.h"

namespace vm::test {
namespace {

// The game's camera: high above the hero, looking steeply down and forward.
Mat4 EyeViewProj(Vec3 eye) {
    // LH_NO gives a left-handed view with clip depth from -w to w, which is the range InClip tests
    // on z.
    const Mat4 proj = glm::perspectiveLH_NO(glm::radians(45.0f), 16.0f / 9.0f, 0.3f, 200.0f);
    return proj * glm::lookAtLH(eye, eye + Vec3(0, -14, 9), kVecUp);
}

// The inputs are set before Fit(), which works the box out from them. The surfaces the tests
// sample lie between floorY and topY, so widening the sampled heights means widening these too.
ShadowView FittedView(Vec3 eye, Vec3 sun, float floorY = -2.5f, float topY = 6) {
    ShadowView v;
    v.eyeViewProj = EyeViewProj(eye);
    v.sunDirection = sun;
    v.distance = 45;
    v.floorY = floorY;
    v.topY = topY;
    v.resolution = 1024;
    v.Fit();
    return v;
}

// Compares with w instead of dividing by it, so a point at w = 0 needs no special case, and w > 0
// turns away points behind the eye.
bool InClip(const Mat4& m, Vec3 p) {
    const Vec4 c = m * Vec4(p, 1);
    return c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w;
}

// The directions need not have length 1. The third is straight down, parallel to the vertical
// axis, where a view that takes that axis as its up has no sideways direction. The last comes in
// low, at about 22 degrees.
const Vec3 kSuns[] = {{0.3f, -1, 0.5f}, {-0.8f, -0.6f, 0.2f}, {0, -1, 0}, {0.1f, -0.4f, -1}};

TEST(ShadowViewTest, EverySurfaceInViewWithinReachLiesInsideTheMap) {
    const Vec3 eye{3, 14, -9};
    for (const Vec3& sun : kSuns) {
        const ShadowView v = FittedView(eye, sun);
        int seen = 0;
        for (float y : {-2.5f, 0.0f, 3.0f, 6.0f}) {
            // 0.75 is exact in binary, so the steps do not drift: 161 values each of x and z at 4
            // heights make 103684 points for each sun.
            for (float x = -60; x <= 60; x += 0.75f) {
                for (float z = -60; z <= 60; z += 0.75f) {
                    const Vec3 p{x, y, z};
                    if (!InClip(v.eyeViewProj, p) || glm::length(p - eye) > v.distance) continue;
                    ++seen;
                    ASSERT_TRUE(InClip(v.viewProj(), p))
                        << "sun " << sun.x << "," << sun.y << "," << sun.z << ": point " << x << ","
                        << y << "," << z << " has no shadow";
                }
            }
        }
        // Without this, a view that held none of the points would pass by checking nothing.
        EXPECT_GT(seen, 500);
        // Fitted to the view, the map is far narrower than a box round the whole reach.
        EXPECT_LT(v.box().size().x, 2 * v.distance * 0.75f);
    }
}

TEST(ShadowViewTest, MovingTheCameraKeepsTheSideAndTheTexelGrid) {
    const Vec3 sun{0.3f, -1, 0.5f};
    const ShadowView a = FittedView({0, 14, -9}, sun);
    const float texel = (a.box().size().x - 0) / 1024.0f;
    // These steps are uneven on purpose of the check: a box that followed the eye freely would
    // shift by fractions of a texel, and shadow edges would shimmer as the camera moves.
    for (const Vec3 step : {Vec3(0.37f, 0, 0), Vec3(0, 0, 1.13f), Vec3(-2.9f, 0, 0.41f)}) {
        const ShadowView b = FittedView(Vec3(0, 14, -9) + step, sun);
        EXPECT_FLOAT_EQ(b.box().size().x, a.box().size().x);
        const float moved = (b.box().min.x - a.box().min.x) / (a.box().size().x - 2 * texel) * 1024;
        EXPECT_NEAR(moved, std::round(moved), 1e-2f) << "whole texels only";
    }
}

// Every point the camera sees within reach lies in the map.
void ExpectEveryPointInView(const ShadowView& v, Vec3 eye, const char* what) {
    for (float y : {-2.5f, 0.0f, 6.0f}) {
        for (float x = -60; x <= 60; x += 1.5f) {
            for (float z = -60; z <= 60; z += 1.5f) {
                const Vec3 p{x, y, z};
                if (!InClip(v.eyeViewProj, p) || glm::length(p - eye) > v.distance) continue;
                ASSERT_TRUE(InClip(v.viewProj(), p))
                    << what << ": point " << x << "," << y << "," << z << " has no shadow";
            }
        }
    }
}

TEST(ShadowViewTest, AHeldBoxIsKeptWhileItStillHoldsTheView) {
    const Vec3 sun{0.3f, -1, 0.5f};
    const Vec3 start{0, 14, -9};
    const ShadowView held = FittedView(start, sun);
    struct Case {
        const char* what;
        Vec3 eye;
        Vec3 sun;
        bool kept;
    };
    const Case cases[] = {
        {"the camera still", start, sun, true},
        {"a step sideways", start + Vec3(0.6f, 0, 0), sun, true},
        {"a step forward and a little down", start + Vec3(0, -0.3f, 0.8f), sun, true},
        {"a run of five metres", start + Vec3(5, 0, 0), sun, false},
        {"the sun turned", start, Vec3(0.35f, -1, 0.5f), false},
    };
    for (const Case& c : cases) {
        // Filled in by hand because FittedView calls Fit() with no earlier box to hold on to.
        ShadowView v;
        v.eyeViewProj = EyeViewProj(c.eye);
        v.sunDirection = c.sun;
        v.distance = 45;
        v.floorY = -2.5f;
        v.topY = 6;
        v.resolution = 1024;
        v.Fit(&held);
        // The sun's turn is a change of only 0.05 in x with the camera still, yet the box must be
        // fitted again, since it is laid out along the sun's direction.
        EXPECT_EQ(v.SameBox(held), c.kept) << c.what;
        // Checked for kept and refitted boxes alike, because keeping a box is right only while it
        // leaves no visible point without a shadow.
        ExpectEveryPointInView(v, c.eye, c.what);
    }
}

TEST(ShadowViewTest, ACastersTexelsHoldEveryCornerItDraws) {
    const ShadowView v = FittedView({0, 14, -9}, SafeNormalize(Vec3(-0.8f, -0.6f, 0.2f)));
    const Bounds boxes[] = {{{-0.5f, 0, 4.5f}, {0.5f, 1, 5.5f}},
                            {{3, 0, 2}, {3.2f, 4, 2.2f}},
                            {{-8, -1, 10}, {-2, 0, 16}}};
    for (const Bounds& box : boxes) {
        const ShadowView::TexelRect r = v.Texels(box, 0);
        ASSERT_FALSE(r.empty());
        // The bits of corner pick the sides: 1 for x, 2 for y, 4 for z. Corner 5 is the largest x,
        // the smallest y and the largest z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
            const Vec4 clip = v.viewProj() * Vec4(p, 1);
            // Maps clip -1 to 1 onto texels 0 to 1024: a clip x of 0.25 becomes (0.125 + 0.5) *
            // 1024 = 640.
            const float tx = (clip.x / clip.w * 0.5f + 0.5f) * 1024,
                        ty = (clip.y / clip.w * 0.5f + 0.5f) * 1024;
            EXPECT_TRUE(tx >= r.x0 && tx <= r.x1 && ty >= r.y0 && ty <= r.y1)
                << "corner " << corner << " at texel " << tx << "," << ty;
        }
    }
    const ShadowView::TexelRect outside = v.Texels({{500, 0, 500}, {501, 1, 501}}, 0);
    EXPECT_TRUE(outside.empty()) << "a box beyond the map writes nothing";
    // Even an empty rectangle must keep these limits inside the map.
    EXPECT_GE(outside.x0, 0);
    EXPECT_LE(outside.x1, 1024);
}

TEST(ShadowViewTest, CastersCountWhenTheirShadowCanFallInView) {
    const Vec3 eye{0, 14, -9};
    // The light moves 0.8 toward -x for each 0.6 it drops, so the top of the 20 high tower at x =
    // 24 throws its shadow 26.7 that way, to about x = -2.7.
    const Vec3 sun = SafeNormalize(Vec3(-0.8f, -0.6f, 0.2f));
    const ShadowView v = FittedView(eye, sun);
    struct Case {
        const char* what;
        Bounds bounds;
        bool casts;
    };
    // The sun shines from +x: a tall tower east of the view throws its shadow into it.
    const Case cases[] = {
        {"a crate in the middle of the view", {{-0.5f, 0, 4.5f}, {0.5f, 1, 5.5f}}, true},
        {"a tower out of sight on the sun's side", {{24, 0, 5}, {26, 20, 7}}, true},
        {"a tower out of sight away from the sun", {{-60, 0, 5}, {-58, 20, 7}}, false},
        {"a rock far behind the camera", {{-1, 0, -90}, {1, 2, -88}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.Casts(c.bounds), c.casts) << c.what;
        if (c.casts) continue;
        // A caster that is dropped must be out of the camera's view as well, whereas one that
        // counts may be in view or not, like the crate and the first tower.
        EXPECT_FALSE(Camera::BoxInView(v.eyeViewProj, c.bounds)) << c.what << " is out of view";
    }
}

}  // namespace
}  // namespace vm::test
