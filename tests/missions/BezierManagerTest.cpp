/*
 * Flies a node along Bezier curves in frames of 0.25 s and checks its place and callback after a
 * counted number of them. The fixture makes the manager and one target; a test starts a flight
 * with MoveObject, then steps the driver. At a positive speed, a frame adds speed times its length
 * to the flight's time, the curve ends at time 1, and the callback runs on the first frame past 1.
 */
#include "missions/BezierManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"

#include <gtest/gtest.h>

namespace {

class BezierManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        driver.Step(1, kDt);
        bezier = Node::Create("Bezier")->AddComponent<BezierManager>();
        target = Node::Create("Target");
    }

    static BezierCurve Quadratic(Vector3 p0, Vector3 p1, Vector3 p2)
    {
        // One row per level, each a point shorter than the row before: 3 control points, then rows
        // of 2 and 1 left at their defaults.
        return { { p0, p1, p2 }, std::vector<Vector3>(2), std::vector<Vector3>(1) };
    }

    // A power of two, so four frames at speed 1 add up to exactly 1.0 and the end can be compared
    // without a tolerance.
    static constexpr float kDt = 0.25f;
    TestDriver driver;
    BezierManager* bezier = nullptr;
    Node* target = nullptr;
};

TEST_F(BezierManagerTest, AFlightEndsExactlyOnItsLastPointOneFrameAfterReachingIt)
{
    // Coordinates that float arithmetic does not hit by accident.
    const Vector3 p0 { 0.1f, -3.7f, 0.0f };
    const Vector3 p1 { 641.3f, 77.7f, 0.0f };
    const Vector3 p2 { -213.33f, 591.17f, 0.0f };
    BezierCurve curve = Quadratic(p0, p1, p2);
    int arrived = 0;
    bezier->MoveObject(target, curve, 1.0f, [&] { ++arrived; });
    EXPECT_EQ(target->localPosition, p0) << "the first step puts the node on the first point";

    driver.Step(2, kDt); // u = 0.5
    // The weights are (1-u)^2, 2u(1-u) and u^2 at u = 0.5; x comes to 0.025 + 320.65 - 53.3325 =
    // 267.3425.
    const Vector3 half = p0 * 0.25f + p1 * 0.5f + p2 * 0.25f;
    EXPECT_NEAR(target->localPosition.x, half.x, 1e-3f);
    EXPECT_NEAR(target->localPosition.y, half.y, 1e-3f);

    driver.Step(2, kDt); // time is exactly 1: there, but not finished
    EXPECT_EQ(target->localPosition, p2);
    EXPECT_EQ(arrived, 0);
    driver.Step(1, kDt);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(target->localPosition, p2);
    driver.Step(4, kDt);
    EXPECT_EQ(arrived, 1);
}

TEST_F(BezierManagerTest, AStepPastTheEndStillLandsOnTheLastPoint)
{
    BezierCurve curve = Quadratic({ 3.3f, 1.1f, 0.0f }, { 9.9f, -7.7f, 0.0f }, { 0.7f, 0.3f, 0.0f });
    bool arrived = false;
    // A frame adds 0.25 * 10/7, so time goes 0.357, 0.714, 1.071 and skips over 1.
    bezier->MoveObject(target, curve, 10.0f / 7.0f, [&] {
        arrived = true;
        EXPECT_EQ(target->localPosition, (Vector3 { 0.7f, 0.3f, 0.0f })) << "in place when told";
    });
    driver.Step(3, kDt);
    // If the callback never ran, the position check inside it would be skipped unnoticed.
    EXPECT_TRUE(arrived);
}

TEST_F(BezierManagerTest, SeveralFlightsRunTogetherAndNeedNoCallback)
{
    Node* other = Node::Create("Other");
    BezierCurve a = Quadratic({ 0, 0, 0 }, { 10, 10, 0 }, { 20, 0, 0 });
    BezierCurve b = Quadratic({ 5, 5, 0 }, { 5, 50, 0 }, { 5, 100, 0 });
    bezier->MoveObject(target, a, 1.0f, nullptr);
    bezier->MoveObject(other, b, 0.5f, nullptr);
    // After 5 frames the first flight is at 1.25 and done, the second at 5 * 0.125 = 0.625; 4 more
    // bring it to 1.125.
    driver.Step(5, kDt);
    EXPECT_EQ(target->localPosition, (Vector3 { 20, 0, 0 }));
    EXPECT_NE(other->localPosition, (Vector3 { 5, 100, 0 }));
    driver.Step(4, kDt);
    EXPECT_EQ(other->localPosition, (Vector3 { 5, 100, 0 }));
}

TEST_F(BezierManagerTest, AOnePointCurveStaysThereForItsDuration)
{
    BezierCurve curve { { Vector3 { 4.0f, 2.0f, 0.0f } } };
    int arrived = 0;
    bezier->MoveObject(target, curve, 2.0f, [&] { ++arrived; });
    driver.Step(2, kDt);
    EXPECT_EQ(arrived, 0);
    driver.Step(1, kDt);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(target->localPosition, (Vector3 { 4.0f, 2.0f, 0.0f }));
}

TEST_F(BezierManagerTest, AStoppedFlightLeavesItsNodeAlone)
{
    BezierCurve curve = Quadratic({ 0, 0, 0 }, { 10, 10, 0 }, { 20, 0, 0 });
    bool arrived = false;
    RoutineHandle flight = bezier->MoveObject(target, curve, 1.0f, [&] { arrived = true; });
    driver.Step(1, kDt);
    bezier->StopFlight(flight);
    const Vector3 where = target->localPosition;
    // The flight was stopped at u = 0.25; six more frames would otherwise have carried it past its
    // end.
    driver.Step(6, kDt);
    EXPECT_EQ(target->localPosition, where);
    EXPECT_FALSE(arrived);
}

TEST_F(BezierManagerTest, BadCurvesAndSpeedsAreRefusedOrCutShort)
{
    BezierCurve empty;
    EXPECT_FALSE(bezier->MoveObject(target, empty, 1.0f, nullptr).IsValid());
    BezierCurve ragged { { Vector3 {}, Vector3 {} } }; // two points but no second level
    EXPECT_FALSE(bezier->MoveObject(target, ragged, 1.0f, nullptr).IsValid());
    EXPECT_TRUE(Log::Contains("BezierManager"));

    BezierCurve curve = Quadratic({ 0, 0, 0 }, { 1, 1, 0 }, { 2, 0, 0 });
    bool arrived = false;
    bezier->MoveObject(target, curve, 0.0f, [&] { arrived = true; });
    driver.Step(1, kDt);
    EXPECT_TRUE(arrived) << "a flight that would never arrive ends at once";
    EXPECT_EQ(target->localPosition, (Vector3 { 2, 0, 0 }));
}

} // namespace
