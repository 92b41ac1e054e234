/*
 * Checks small value helpers: curve points, list conversions and text forms for vectors, then
 * optional callbacks and interpolation. Inputs are mostly chosen so that exact comparison works.
 */
#include "core/utils/ActionExtention.h"
#include "core/utils/MathExtension.h"
#include "core/utils/VectorExtension.h"

#include <gtest/gtest.h>

using namespace varno;
using varno::engine::Color;
using varno::engine::Vector2;
using varno::engine::Vector3;
using varno::engine::Vector4;

TEST(VectorExtension, BezierHitsEndsMidpointAndClampsT) {
    const Vector3 p0(0, 0, 0), p1(2, 4, -2), p2(4, 0, 8);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 1.0f), p2);
    // At t = 0.5 the weights (1-t)², 2(1-t)t and t² are 0.25, 0.5 and 0.25, all exact in binary.
    // The point is (2, 2, 1).
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 0.5f), 0.25f * p0 + 0.5f * p1 + 0.25f * p2);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, -3.0f), p0);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 7.0f), p2);

    const Vector2 q0(1, 1), q1(3, 5), q2(5, 1);
    // For x, 0.25*1 + 0.5*3 + 0.25*5 = 3; for y, 0.25*1 + 0.5*5 + 0.25*1 = 3.
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(q0, q1, q2, 0.5f), Vector2(3, 3));
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(q0, q1, q2, 2.0f), q2);
}

TEST(VectorExtension, ListConversionsWidenWithZeroAndDropZ) {
    auto wide = VectorExtension::ToVector3List({Vector2(1, 2), Vector2(-3, 4)});
    EXPECT_EQ(wide, (std::vector<Vector3>{Vector3(1, 2, 0), Vector3(-3, 4, 0)}));
    auto narrow = VectorExtension::ToVector2List({Vector3(1, 2, 9), Vector3(5, 6, 7)});
    EXPECT_EQ(narrow, (std::vector<Vector2>{Vector2(1, 2), Vector2(5, 6)}));
    EXPECT_TRUE(VectorExtension::ToVector2List({}).empty());
}

TEST(VectorExtension, TextFormsUseShortestComponents) {
    EXPECT_EQ(VectorExtension::ToString(Vector2(1, 2.5f)), "(1, 2.5)");
    // 0.1f must print as the shortest text, not its longer binary value, and 1e7 switches to an
    // exponent with a sign and two digits.
    EXPECT_EQ(VectorExtension::ToString(Vector3(0.1f, -2, 1e7f)), "(0.1, -2, 1E+07)");
    EXPECT_EQ(VectorExtension::ToString(Vector4(1, 2, 3, 4)), "(1, 2, 3, 4)");
    // Green 0.5 is 127.5 of 255 and rounds up to 128, hex 80. Alpha does not appear in the tag.
    EXPECT_EQ(VectorExtension::ToColoredString(Vector2(1, 2), "start", Color{1, 0.5f, 0, 1}),
              "<color=#FF8000>[start (1, 2)]</color>");
    EXPECT_EQ(VectorExtension::ToColoredString(Vector3(1, 2, 3), "end", Color{0, 0, 1, 1}),
              "<color=#0000FF>[end (1, 2, 3)]</color>");
    // Channels are clamped first: 2.0 becomes FF and -1.0 becomes 00, while 0.2 * 255 = 51 is hex
    // 33.
    EXPECT_EQ(VectorExtension::ToHexRGB(Color{2.0f, -1.0f, 0.2f, 1}), "FF0033");
}

TEST(SmallUtilities, SafeInvokeCallsOnlyWhenSetAndLerpClamps) {
    int calls = 0;
    std::function<void()> none;
    ActionExtention::SafeInvoke(none);
    ActionExtention::SafeInvoke(std::function<void()>([&] { ++calls; }));
    std::function<void(int)> add = [&](int v) { calls += v; };
    ActionExtention::SafeInvoke(add, 10);
    ActionExtention::SafeInvoke(std::function<void(int)>{}, 10);
    // One from the plain callback plus 10 from add; the two empty functions contribute nothing and
    // must not throw.
    EXPECT_EQ(calls, 11);

    // 10 + (20 - 10) * 0.25 = 12.5; factors of -1 and 2 are held to 0 and 1, so they give the
    // ends.
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(10.0, 20.0, 0.25f), 12.5);
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(10.0, 20.0, -1.0f), 10.0);
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(10.0, 20.0, 2.0f), 20.0);
    // Large amounts keep double precision.
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(1e15, 1e15 + 2, 0.5f), 1e15 + 1);
}
