/*
 * Lets a test supply the setup and draw steps of a sketch and read back which callbacks arrived.
 * makeSketchScene builds the scene and stores the test's functions; harness steps then drive the
 * callbacks, which count themselves or note the current key.
 */
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "sketch/Processing.h"

// A sketch whose steps are set by the test.
class TestSketch : public Brakken::Processing {
public:
    // Either may be left empty. Calling an empty std::function throws, so setup and draw test it
    // first.
    std::function<void(TestSketch&)> onSetup, onDraw;
    int setups = 0, draws = 0;
    std::vector<int> pressedKeys, releasedKeys;
    int mousePresses = 0, mouseReleases = 0;

protected:
    void setup() override {
        ++setups;
        if (onSetup) onSetup(*this);
    }
    void draw() override {
        ++draws;
        if (onDraw) onDraw(*this);
    }
    void mousePressed() override { ++mousePresses; }
    void mouseReleased() override { ++mouseReleases; }
    void keyPressed() override { pressedKeys.push_back(keyCode); }
    void keyReleased() override { releasedKeys.push_back(keyCode); }
};

// A scene of a main camera and one sketch object, as the sketch scenes are laid out.
inline engine::Ref<TestSketch> makeSketchScene(std::function<void(TestSketch&)> onSetup = {},
                                               std::function<void(TestSketch&)> onDraw = {}) {
    auto cameraObject = engine::GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<engine::Camera>();
    auto sketch = engine::GameObject::create("Sketch")->addComponent<TestSketch>();
    // This relies on setup not running inside addComponent, where onSetup would still be empty and
    // be skipped.
    sketch->onSetup = std::move(onSetup);
    sketch->onDraw = std::move(onDraw);
    return sketch;
}
