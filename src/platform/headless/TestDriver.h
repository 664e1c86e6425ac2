#pragma once

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

#include <memory>
#include <string>
#include <vector>

// Drives a headless engine frame by frame: the tool of every scenario test
// and of the benchmarks. Pointer positions are world units.
class TestDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestDriver();
    ~TestDriver();

    Engine& GetEngine() { return *m_engine; }
    HeadlessBackend& Backend() { return m_backend; }

    void Step(int frames = 1, float dt = kFrame);
    // Runs frames of dt until at least `seconds` of game time have passed.
    void AdvanceSeconds(float seconds, float dt = kFrame);

    // Each of these is delivered at the start of the next frame, which it
    // also runs.
    void PointerDown(Vector2 world);
    void PointerMove(Vector2 world);
    void PointerUp(Vector2 world);
    void Tap(Vector2 world);
    // Press, then `frames` moves along the line, then release.
    void Drag(Vector2 from, Vector2 to, int frames = 10);
    void PressBack();
    void Pause(bool paused);
    void Quit();

    // Taps the centre of the node at a path (false when missing/inactive).
    bool TapNode(std::string_view path);
    Node* Find(std::string_view path) const;
    // The text shown by the Text at a path, or "<no text at PATH>".
    std::string TextAt(std::string_view path) const;

    const std::vector<HeadlessAudio::Played>& Sounds() { return m_backend.Sound().History(); }
    const std::vector<std::string>& Links() const;

private:
    HeadlessBackend m_backend;
    std::unique_ptr<Engine> m_engine;
};
