/*
 * The fixture's helpers build on one another: a canvas comes first, rectangles hang below it or
 * below other rectangles, and a button is a rectangle with an image and a click handler.
 * ExpectRectNear then compares the outcome with a tolerance.
 */
#pragma once
// A small UI world for tests: an engine with the default 1080x1920 screen and helpers that
// build canvases, rectangles and buttons.
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace varno::engine::test {

class UiTest : public ::testing::Test {
protected:
    // Built before the test body runs and new for each test, so objects and screen settings do not
    // carry over.
    Engine engine;

    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = RectTransform::CreateObject(name);
        go->AddComponent<CanvasScaler>();
        go->AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return go;
    }

    // A rectangle with point anchors at the parent's centre.
    static RectTransform& MakeRect(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
        GameObject* go = RectTransform::CreateObject(name, &parent.transform());
        auto& rt = *RectTransform::Of(*go);
        // With a canvas of 1080x1920 as the parent, size 600x800 at position (0, 0) gives a left
        // edge of 540 - 300 = 240.
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    // An image button counting its clicks.
    static Button& MakeButton(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                              int* clicks) {
        GameObject& go = MakeRect(name, parent, position, size).gameObject();
        go.AddComponent<Image>();
        auto& button = go.AddComponent<Button>();
        // The handler keeps the pointer itself, so the counter has to outlive the clicks. Pass
        // null for a button that needs no counting.
        if (clicks) button.onClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }
};

// Checks all four values even if one fails, and prints both whole rectangles each time, so that a
// single wrong edge can be judged in context.
inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.width, expected.width, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.height, expected.height, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

}  // namespace varno::engine::test
