#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/RoutineScheduler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class Animator;

// The frame loop and everything it drives. One engine runs at a time; it
// registers itself in the current Context.
//
// Phase order of one frame:
//   1. platform events -> input state
//   2. pointer dispatch (down, drag, up, click) and the back key
//   3. Start of new components, then Update of every active component in
//      creation order
//   4. step routines that are due, in the order they were started
//   5. animation clips advance and fire their event keys
//   6. render (skipped when the picture would be the same as the last one
//      and the backend still shows it, or put off to a later frame while
//      the backend readies a new picture's textures in pieces)
//   7. deferred destroys, scene loads, the preference store's commit, and
//      one picture of a scene to come loaded ahead (WarmScene)
class Engine {
public:
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame. realDelta is the real time since the last frame.
    // Every platform's driver calls this; only the waiting between frames
    // is the driver's own.
    void Frame(double realDelta);
    // Whether the last frame was drawn (its picture differed from the one
    // before, or the backend asked for a fresh one, and the backend had
    // everything in it ready).
    bool LastFrameDrawn() const { return m_lastFrameDrawn; }
    // Whether the last frame's picture waits for the backend to ready its
    // pictures and texts (Backend::ReadyToDraw); the screen still shows the
    // picture before it, and the next frame tries again.
    bool LastFrameWaiting() const { return m_preparing; }
    // When the last drawn frame left for the screen, in seconds since the
    // process started (Time::SecondsSinceLaunch); 0 before the first.
    double LastDrawnAt() const { return m_lastDrawnAt; }
    // How long the driver may wait for platform events before the next
    // frame without anything on screen coming late: 0 while something
    // moves or is due at the next frame, the time to the next timed
    // routine otherwise (at most `longest`).
    double IdleSeconds(double longest) const;
    // Real seconds since the last pointer or key event (infinity before
    // the first).
    double SecondsSinceInput() const;
    // Destroys both scene roots with their hooks; the engine is left empty.
    void Shutdown();

    Backend& GetBackend() { return m_backend; }
    // The screen's shape as the backend reported it at the start of this
    // frame (the headless backend's is settable).
    const ScreenShape& Screen() const { return m_screen; }
    RoutineScheduler& Routines() { return m_routines; }
    Node* SceneRoot() { return m_sceneRoot.get(); }
    // Objects kept across scene loads live here; drawn over the scene.
    Node* PersistentRoot() { return m_persistentRoot.get(); }
    void DontDestroyOnLoad(Node* node);
    // A node by path from the roots: "Main/Canvas/Board".
    Node* FindNode(std::string_view path) const;

    // Scenes.
    using SceneBuilder = std::function<void(Node* root)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void LoadScene(const std::string& name); // at the end of the frame
    // Builds the scene asked for by LoadScene now, before the next frame:
    // the driver's first scene, so that the first frame already shows it.
    void LoadSceneNow();
    // Whether the last frame ended by building a new scene (or LoadSceneNow
    // built one since): its components start, and its first picture is
    // drawn, in the next frame.
    bool SceneJustLoaded() const { return m_sceneJustLoaded; }
    const std::string& ActiveSceneName() const { return m_activeScene; }
    // The pictures (resource paths) a scene's first frame draws.
    void SetScenePictures(const std::string& name, std::vector<std::string> pictures);
    const std::vector<std::string>& ScenePictures(std::string_view name) const;
    // While the current scene waits (the intro), the backend loads the
    // named scene's first pictures, one a frame after drawing, so that the
    // new scene's first frame finds them ready; it waits while assets are
    // still arriving (Resources::StillArriving). A scene load ends it.
    void WarmScene(std::string_view name);
    // Pictures still to warm.
    std::size_t PicturesToWarm() const { return m_warming.size(); }

    // The first live component of a type, searched in creation order.
    template <class T>
    T* FindObjectOfType()
    {
        auto it = m_typeCache.find(std::type_index(typeid(T)));
        if (it != m_typeCache.end())
            return static_cast<T*>(it->second);
        for (Component* c : m_components) {
            if (auto* typed = dynamic_cast<T*>(c); typed && !IsDestroyed(c)) {
                m_typeCache.emplace(std::type_index(typeid(T)), static_cast<Component*>(typed));
                return typed;
            }
        }
        return nullptr;
    }

    // Called by Node and Component.
    void Register(Component* component);
    void Unregister(Component* component);
    void QueueDestroy(Node* node);
    void AddAnimator(Animator* animator);
    void RemoveAnimator(Animator* animator);

    // While a handler is registered the back key goes to the most recent one
    // only, and Input::GetKeyDown(KeyCode::Escape) stays false for everyone
    // else: a full-screen overlay (an advertisement, a services screen)
    // takes the key from the game underneath. The token releases it.
    [[nodiscard]] Subscription CaptureBackKey(std::function<void()> handler);

    // Application lifecycle, from the backend or a test.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    bool QuitRequested() const;
    bool IsPaused() const { return m_paused; }

    // Time and input state, read through the Time and Input facades.
    struct Clock {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double gameTime = 0.0;
        double realTime = 0.0;
        std::uint64_t frame = 0;
        float timeScale = 1.0f;
        std::int64_t clockOffset = 0;
    };
    Clock& GetClock() { return m_clock; }

    struct InputState {
        std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held {};
        std::array<bool, static_cast<std::size_t>(KeyCode::Count)> down {};
        bool pointerHeld = false;
        bool pointerDown = false;
        Vector2 pointerWorld;
        Vector2 pointerScreen;
    };
    const InputState& GetInput() const { return m_input; }

    // The component that got the current press, if any.
    Component* PressedHandler() const { return m_pressHandler; }
    // What a press at a world point reaches: the front-most raycast target
    // under it when that leads to a pointer handler; otherwise the button or
    // toggle in front of it whose finger-sized area (kTouchArea) holds the
    // point, the nearest one when there are several.
    Node* Raycast(Vector2 world) const;
    // The least width and height over which a button or toggle answers a
    // tap, in world units: 44 CSS px on a 360-px-wide phone (the screen's
    // shape asks for more where the canvas is drawn small).
    static constexpr float kTouchArea = 88.0f;
    // The rect over which a node with a tap target answers.
    Rect TouchRect(const Node* node) const;

    std::size_t ComponentCount() const;
    const DrawList& LastDrawList() const { return m_drawList; }

private:
    void ProcessEvents();
    void DispatchPointer(const InputEvent& event);
    void RunUpdates();
    void AdvanceAnimators();
    void Render();
    void CollectDraw(const Node* node, float alpha);
    bool SameAsLastDrawn();
    void FlushDestroys();
    void LoadPendingScene();
    void WarmNextPicture();
    bool IsDestroyed(const Component* c) const;
    Component* FindHandler(Node* target) const;
    const Node* RaycastIn(const Node* node, Vector2 world) const;
    struct TapSearch;
    void SearchTaps(const Node* node, TapSearch& search) const;
    bool IsTapTargetNode(const Node* node) const;

    Backend& m_backend;
    ScreenShape m_screen;
    RoutineScheduler m_routines;
    std::unique_ptr<Node> m_sceneRoot;
    std::unique_ptr<Node> m_persistentRoot;
    std::vector<Component*> m_components;
    std::vector<Component*> m_pendingStart;
    bool m_componentsDirty = false;
    std::map<std::type_index, Component*> m_typeCache;
    std::vector<Animator*> m_animators;
    bool m_animatorsDirty = false;
    std::vector<Node*> m_destroyQueue;
    std::vector<Node*> m_destroyBatch; // the queue being flushed
    std::map<std::string, SceneBuilder, std::less<>> m_scenes;
    std::string m_pendingScene;
    std::map<std::string, std::vector<std::string>, std::less<>> m_scenePictures;
    std::vector<std::string> m_warming; // the next one last
    bool m_sceneJustLoaded = false;
    std::string m_activeScene;
    std::vector<InputEvent> m_events;
    struct BackKeyCapture {
        std::uint64_t id;
        std::function<void()> handler;
    };
    std::shared_ptr<std::vector<BackKeyCapture>> m_backCaptures = std::make_shared<std::vector<BackKeyCapture>>();
    std::uint64_t m_nextCaptureId = 0;
    DrawList m_drawList;
    // What each drawn item looked like in the last drawn frame, to tell a
    // still screen from a moving one.
    struct DrawnLook {
        const void* component = nullptr;
        const void* sprite = nullptr;
        Vector2 centre;
        Vector2 size;
        Vector2 scale;
        Color color;
        Color outlineColor;
        float fontSize = 0.0f;
        float fill = 0.0f;   // image fill amount, or the text's outline
        float border = 0.0f;
        std::size_t textHash = 0;
        std::uint32_t flags = 0; // image type, text alignment, wrap, weight, face generation
        bool operator==(const DrawnLook&) const = default;
    };
    std::vector<DrawnLook> m_drawn;
    std::vector<DrawnLook> m_drawing;
    bool m_lastFrameDrawn = false;
    // The last frame's new picture was not drawn because the backend was
    // still readying it (Backend::ReadyToDraw); the screen shows the one before.
    bool m_preparing = false;
    double m_frameStartedAt = 0.0; // Time::SecondsSinceLaunch
    double m_lastDrawnAt = 0.0;
    double m_lastInputAt = -1.0; // real time; negative: none yet
    Clock m_clock;
    InputState m_input;
    Component* m_pressHandler = nullptr;
    Vector2 m_pressWorld;
    Vector2 m_lastPointerWorld;
    bool m_paused = false;
    bool m_quit = false;
};
