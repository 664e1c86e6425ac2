#pragma once

#include "platform/base/Math.h"

#include <cstdint>

enum class KeyCode : std::uint8_t { None, Escape, Space, Return, Left, Right, Up, Down, Count };

// One input event as a backend delivers it, in the order it happened.
struct InputEvent {
    enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Pause, Resume, Quit };
    Type type = Type::PointerMove;
    Vector2 screen; // backend pixels
    Vector2 world;  // design units, filled by the backend's camera
    KeyCode key = KeyCode::None;
};

// The input state of the current frame. The back key arrives as Escape.
class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    // Any key, button or touch held down this frame.
    static bool AnyHeld();
    static bool PointerHeld();
    static bool PointerDownThisFrame();
    static Vector2 PointerPosition(); // world units
    static Vector2 ScreenToWorld(Vector2 screen);
};
