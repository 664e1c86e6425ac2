#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Routine.h"

class Node;

// What a pointer handler receives. Positions are in world units (the
// design canvas: 720 x 1280, origin at the centre, y up).
struct PointerEvent {
    Vector2 position;       // world position now
    Vector2 pressPosition;  // world position of the press
    Vector2 screenPosition; // backend pixels, for components that convert themselves
    Vector2 delta;          // world movement since the last event
};

// A behaviour attached to a node. The hooks follow the node's activation:
// Awake once when first active, OnEnable/OnDisable on every change, Start
// before the first Update, OnDestroy when the node is destroyed.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return m_node; }
    Node* node() const { return m_node; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a step routine owned by this component; it stops when the
    // component is disabled or destroyed. Logged and ignored when inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Pointer handling: a press goes to the front-most raycast target under
    // the pointer and then up its ancestors to the first component that
    // answers true here; its drag and release go to that same component.
    virtual bool HandlesPointer() const { return false; }
    // Whether the handler is something a finger taps (a button, a toggle):
    // it then answers over a finger-sized area around what is drawn.
    virtual bool IsTapTarget() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Down and up over the same handler.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    Component() = default;

private:
    friend class Node;
    friend class Engine;

    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_destroyed = false;
};
