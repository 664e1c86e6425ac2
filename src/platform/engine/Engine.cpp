/*
 * Runs two node trees, the loaded scene and the one that outlives scene changes, one Frame at a
 * time. Events, updates, routines, animators and drawing come first; queued destroys and a
 * requested scene wait for the end, when no loop is walking the trees. Components and animators
 * removed during a pass leave null slots that are swept after it. A picture equal to the last
 * drawn one is not sent to a backend that still shows it. The scene, clock and input functions
 * reach the engine through Context and fall back to idle values without one.
 */
#include "platform/engine/Engine.h"

#include "platform/base/Context.h"
#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/base/Posix.h"
#include "platform/base/Prefs.h"
#include "platform/base/Resources.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <limits>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <ctime>

Engine::Engine(Backend& backend)
    : m_backend(backend)
    , m_sceneRoot(std::make_unique<Node>("SceneRoot"))
    , m_persistentRoot(std::make_unique<Node>("DontDestroyOnLoad"))
{
    m_components.reserve(4096);
    m_pendingStart.reserve(1024);
    m_animators.reserve(256);
    m_destroyQueue.reserve(256);
    m_destroyBatch.reserve(256);
    m_events.reserve(64);
    m_drawList.items.reserve(4096);
    // Read here as well, so that scenes built before the first Frame already find the screen's
    // shape.
    m_screen = m_backend.Screen();
    Context::Current().SetEngine(this);
}

Engine::~Engine()
{
    Shutdown();
    // Another engine may have made itself current since; its entry must stay.
    if (Context::Current().GetEngine() == this)
        Context::Current().SetEngine(nullptr);
}

Engine* Engine::Current() { return Context::Current().GetEngine(); }

// Takes both trees down child by child with the full disable and destroy hooks. A second call,
// such as the destructor's after an explicit one, finds no children left.
void Engine::Shutdown()
{
    for (Node* root : { m_sceneRoot.get(), m_persistentRoot.get() }) {
        if (!root)
            continue;
        // The count is read anew each round, so a child that a hook adds under the root is taken
        // down too.
        while (root->ChildCount() > 0) {
            Node* child = root->GetChild(root->ChildCount() - 1);
            if (child->ActiveInHierarchy())
                child->PropagateDisable();
            child->PropagateDestroy();
            child->DetachFromParent();
        }
    }
    m_routines.StopEverything();
    // Queued nodes may have been deleted with the trees above, so their pointers must not be
    // followed any more.
    m_destroyQueue.clear();
    m_pressHandler = nullptr;
}

// ---- registry -------------------------------------------------------------

void Engine::Register(Component* component)
{
    m_components.push_back(component);
    m_pendingStart.push_back(component);
}

// Removes every pointer the engine holds to the component: its routines, list slots, cached
// lookups and a press in progress. One left behind would be followed after the component is gone.
void Engine::Unregister(Component* component)
{
    m_routines.StopAll(component);
    // Slots are nulled instead of erased because RunUpdates may be walking this list by index;
    // erasing would shift the rest and make it skip one.
    for (Component*& c : m_components)
        if (c == component)
            c = nullptr;
    for (Component*& c : m_pendingStart)
        if (c == component)
            c = nullptr;
    m_componentsDirty = true;
    for (auto it = m_typeCache.begin(); it != m_typeCache.end();)
        it = it->second == component ? m_typeCache.erase(it) : std::next(it);
    if (m_pressHandler == component)
        m_pressHandler = nullptr;
}

bool Engine::IsDestroyed(const Component* c) const { return c->m_destroyed; }

std::size_t Engine::ComponentCount() const
{
    // Null slots that wait for the next sweep are not counted.
    return static_cast<std::size_t>(std::count_if(m_components.begin(), m_components.end(), [](Component* c) { return c; }));
}

void Engine::AddAnimator(Animator* animator)
{
    // An animator listed twice would advance twice per frame.
    if (std::find(m_animators.begin(), m_animators.end(), animator) == m_animators.end())
        m_animators.push_back(animator);
}

void Engine::RemoveAnimator(Animator* animator)
{
    // Nulled for the same reason as components: the call may come from inside AdvanceAnimators.
    for (Animator*& a : m_animators)
        if (a == animator)
            a = nullptr;
    m_animatorsDirty = true;
}

// Only marks and queues; the node lives on until FlushDestroys, so code running this frame can
// still use it. The mark turns away a second request, and the two roots are refused because the
// engine needs them throughout.
void Engine::QueueDestroy(Node* node)
{
    if (!node || node->IsDestroyQueued() || node == m_sceneRoot.get() || node == m_persistentRoot.get())
        return;
    node->MarkDestroyQueued();
    m_destroyQueue.push_back(node);
}

// Moving the node under the persistent root is what saves it: a scene change empties only the
// scene root.
void Engine::DontDestroyOnLoad(Node* node)
{
    if (node && !node->IsChildOf(m_persistentRoot.get()))
        node->SetParent(m_persistentRoot.get());
}

Node* Engine::FindNode(std::string_view path) const
{
    // The scene is searched first, so it wins when both trees hold the same path.
    if (Node* n = m_sceneRoot->Find(path))
        return n;
    return m_persistentRoot->Find(path);
}

// ---- scenes ---------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { m_scenes[name] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return m_scenes.contains(name); }

// Only notes the name. The change happens at the end of the frame, and a later call in the same
// frame replaces an earlier one. An unknown name is logged and leaves a pending request as it was.
void Engine::LoadScene(const std::string& name)
{
    if (!HasScene(name)) {
        Log::Error("No scene named " + name);
        return;
    }
    m_pendingScene = name;
}

// Deletes the current scene's nodes on the spot, so a component of that scene must not call it
// from its own methods. Does nothing when no scene was requested.
void Engine::LoadSceneNow() { LoadPendingScene(); }

void Engine::SetScenePictures(const std::string& name, std::vector<std::string> pictures)
{
    m_scenePictures[name] = std::move(pictures);
}

const std::vector<std::string>& Engine::ScenePictures(std::string_view name) const
{
    // The function returns a reference, so the empty answer has to outlive the call.
    static const std::vector<std::string> none;
    const auto it = m_scenePictures.find(name);
    return it == m_scenePictures.end() ? none : it->second;
}

void Engine::WarmScene(std::string_view name)
{
    const std::vector<std::string>& pictures = ScenePictures(name);
    // Stored back to front because WarmNextPicture takes from the back: a, b, c is kept as c, b, a
    // and a is warmed first. A new call replaces what was left of the former list.
    m_warming.assign(pictures.rbegin(), pictures.rend());
}

// Takes at most one picture per call, and Frame calls it once, which spreads the loading over many
// frames. A path without a sprite is dropped and the next one follows a frame later.
void Engine::WarmNextPicture()
{
    // A picture of the page's part still on its way would be looked up too
    // early, and then remembered as missing for good.
    if (m_warming.empty() || Resources::StillArriving())
        return;
    const std::string path = std::move(m_warming.back());
    m_warming.pop_back();
    if (const Sprite* sprite = Resources::GetSprite(path))
        m_backend.WarmPicture(*sprite);
}

void Engine::LoadPendingScene()
{
    if (m_pendingScene.empty())
        return;
    m_sceneJustLoaded = true;
    // The request is cleared before any hook or builder runs, so a LoadScene made by one of them
    // survives as the next request.
    const std::string name = std::exchange(m_pendingScene, std::string());
    while (m_sceneRoot->ChildCount() > 0) {
        Node* child = m_sceneRoot->GetChild(m_sceneRoot->ChildCount() - 1);
        if (child->ActiveInHierarchy())
            child->PropagateDisable();
        child->PropagateDestroy();
        child->DetachFromParent();
    }
    // A finger still down loses its handler, even one in the persistent tree, so its drag and
    // release reach nobody in the new scene.
    m_pressHandler = nullptr;
    // Emptied before the builder runs; a WarmScene call made by the builder would otherwise be
    // wiped out.
    m_warming.clear();
    // Set before the builder, so code it runs already sees the new scene's name.
    m_activeScene = name;
    // LoadScene let the name through only if it was registered, so the lookup finds a builder
    // here.
    m_scenes[name](m_sceneRoot.get());
}

void SceneManager::RegisterScene(const std::string& name, std::function<void(Node* root)> builder)
{
    if (Engine* engine = Engine::Current())
        engine->RegisterScene(name, std::move(builder));
}

void SceneManager::WarmScene(const std::string& name)
{
    if (Engine* engine = Engine::Current())
        engine->WarmScene(name);
}

void SceneManager::LoadScene(const std::string& name)
{
    if (Engine* engine = Engine::Current())
        engine->LoadScene(name);
}

const std::string& SceneManager::ActiveSceneName()
{
    static const std::string none;
    Engine* engine = Engine::Current();
    return engine ? engine->ActiveSceneName() : none;
}

// ---- lifecycle ------------------------------------------------------------

Subscription Engine::CaptureBackKey(std::function<void()> handler)
{
    // Functions cannot be compared with each other, so the release finds its entry by this number.
    // Captures form a stack: the newest gets the key, and releasing it hands the key back to the
    // one before.
    const std::uint64_t id = ++m_nextCaptureId;
    m_backCaptures->push_back({ id, std::move(handler) });
    // The subscription may outlive the engine; with a weak pointer its release then finds nothing
    // and does nothing.
    std::weak_ptr<std::vector<BackKeyCapture>> weak = m_backCaptures;
    return Subscription([weak, id] {
        if (auto captures = weak.lock())
            std::erase_if(*captures, [id](const BackKeyCapture& c) { return c.id == id; });
    });
}

void Engine::ApplicationPause(bool paused)
{
    // A repeated pause or resume is ignored, so components hear only real changes.
    if (m_paused == paused)
        return;
    m_paused = paused;
    m_backend.Audio().SetPaused(paused);
    m_sceneRoot->PropagateApplicationPause(paused);
    m_persistentRoot->PropagateApplicationPause(paused);
    // The OS may kill a paused app without another word: commit now.
    Prefs::Store().Save();
}

void Engine::ApplicationQuit()
{
    // Components are told once, however many quit events arrive.
    if (m_quit)
        return;
    m_quit = true;
    m_sceneRoot->PropagateApplicationQuit();
    m_persistentRoot->PropagateApplicationQuit();
    Prefs::Store().Save();
}

bool Engine::QuitRequested() const { return m_quit || Context::Current().GetDevice().quitRequested; }

// ---- the frame ------------------------------------------------------------

void Engine::Frame(double realDelta)
{
    // 1. Clock and platform events. The frame duration is capped so a
    // hitch (a breakpoint, a slow disk) does not throw blocks across the
    // board in one step.
    const float unscaled = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(Time::kMaxDeltaTime)));
    // Three times run side by side. deltaTime and gameTime use the capped duration times the
    // scale, unscaledDeltaTime is capped only, and realTime takes the full duration. At scale 0.5
    // a capped step of 0.02 s moves gameTime by 0.01 s; at scale 0 gameTime stands still while
    // realTime goes on.
    m_clock.unscaledDeltaTime = unscaled;
    m_clock.deltaTime = unscaled * m_clock.timeScale;
    m_clock.gameTime += m_clock.deltaTime;
    m_clock.realTime += std::max(realDelta, 0.0);
    m_clock.frame += 1;
    m_frameStartedAt = Time::SecondsSinceLaunch();
    m_sceneJustLoaded = false;
    // Routines must get this frame's number and times before they run in step 4.
    m_routines.SetClock(m_clock.frame, m_clock.gameTime, m_clock.realTime);

    // The down flags last one frame, so they are cleared before the new events set them. The held
    // flags stay until the key or pointer goes up.
    m_input.down.fill(false);
    m_input.pointerDown = false;
    // PollEvents appends, so last frame's events would otherwise be dispatched again.
    m_events.clear();
    m_backend.PollEvents(m_events);
    m_screen = m_backend.Screen();

    // 2. Dispatch, in the order the events happened.
    ProcessEvents();

    // 3. Start, then Update.
    RunUpdates();

    // 4. Routines.
    m_routines.Run();

    // 5. Animations.
    AdvanceAnimators();

    // 6. Render.
    Render();

    // 7. End of frame.
    FlushDestroys();
    // Runs after the destroys, so queued nodes of the old scene are gone before the rest of its
    // tree is taken down. The new scene is first drawn in the next frame.
    LoadPendingScene();
    Prefs::Store().EndFrame();
    WarmNextPicture();
}

void Engine::ProcessEvents()
{
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const InputEvent event = m_events[i];
        // Pausing, resuming and quitting do not come from the player's hand, so they do not
        // restart the idle time that SecondsSinceInput reports.
        if (event.type != InputEvent::Type::Pause && event.type != InputEvent::Type::Resume && event.type != InputEvent::Type::Quit)
            m_lastInputAt = m_clock.realTime;
        switch (event.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
            DispatchPointer(event);
            break;
        case InputEvent::Type::KeyDown:
            // A captured Escape goes to the newest capture alone and never sets the key flags, so
            // code that polls Input does not react to the same press.
            if (event.key == KeyCode::Escape && !m_backCaptures->empty()) {
                // Copied: the handler may release its own capture.
                const std::function<void()> handler = m_backCaptures->back().handler;
                if (handler)
                    handler();
                break;
            }
            m_input.held[static_cast<std::size_t>(event.key)] = true;
            m_input.down[static_cast<std::size_t>(event.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            m_input.held[static_cast<std::size_t>(event.key)] = false;
            break;
        case InputEvent::Type::Pause:
            ApplicationPause(true);
            break;
        case InputEvent::Type::Resume:
            ApplicationPause(false);
            break;
        case InputEvent::Type::Quit:
            ApplicationQuit();
            break;
        }
    }
}

// Climbs from the target towards the root; the nearest node with an active handler wins, and on
// one node the component attached first. Returns null when no ancestor handles the pointer.
Component* Engine::FindHandler(Node* target) const
{
    for (Node* n = target; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->GetComponentAt(i);
            if (c->IsActiveAndEnabled() && c->HandlesPointer())
                return c;
        }
    }
    return nullptr;
}

void Engine::DispatchPointer(const InputEvent& event)
{
    PointerEvent pe;
    pe.position = event.world;
    pe.screenPosition = event.screen;
    pe.pressPosition = m_pressWorld;
    // Measured from the previous pointer event of any kind, then that position is moved on for the
    // next one.
    pe.delta = event.world - m_lastPointerWorld;
    m_lastPointerWorld = event.world;
    m_input.pointerWorld = event.world;
    m_input.pointerScreen = event.screen;

    switch (event.type) {
    case InputEvent::Type::PointerDown: {
        m_input.pointerHeld = true;
        m_input.pointerDown = true;
        m_pressWorld = event.world;
        pe.pressPosition = event.world;
        // A new touch can land far from where the last one ended; that jump is not a movement.
        pe.delta = {};
        Node* target = Raycast(event.world);
        m_pressHandler = target ? FindHandler(target) : nullptr;
        if (m_pressHandler)
            m_pressHandler->OnPointerDown(pe);
        break;
    }
    case InputEvent::Type::PointerMove:
        // A handler that was disabled after the press gets no drags, but it stays remembered and
        // hears them again once enabled.
        if (m_input.pointerHeld && m_pressHandler && m_pressHandler->IsActiveAndEnabled())
            m_pressHandler->OnDrag(pe);
        break;
    case InputEvent::Type::PointerUp: {
        m_input.pointerHeld = false;
        // Forgotten before the callbacks run, so a release without a new press reaches no one.
        Component* handler = std::exchange(m_pressHandler, nullptr);
        if (!handler)
            break;
        if (handler->IsActiveAndEnabled()) {
            handler->OnPointerUp(pe);
            // A click needs the release over the same handler that got the press.
            Node* target = Raycast(event.world);
            // OnPointerUp may have disabled the handler or moved things, so the place is looked up
            // and the handler tested again.
            if (target && FindHandler(target) == handler && handler->IsActiveAndEnabled())
                handler->OnPointerClick(pe);
        }
        break;
    }
    default:
        break;
    }
}

// Finds the front-most raycast target under the point, or null. Testing ActiveSelf is enough
// because the walk starts at the root and never enters an inactive node. Children are tried even
// when the point lies outside their parent's rectangle.
const Node* Engine::RaycastIn(const Node* node, Vector2 world) const
{
    if (!node->ActiveSelf())
        return nullptr;
    // Turns away the whole subtree, so the point falls through to whatever lies behind it.
    if (const CanvasGroup* group = node->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts)
        return nullptr;
    // Children are drawn after their parent, later siblings in front: the
    // last hit in drawing order wins.
    for (std::size_t i = node->ChildCount(); i-- > 0;)
        if (const Node* hit = RaycastIn(node->GetChild(i), world))
            return hit;
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        const Component* c = node->GetComponentAt(i);
        if (!c->IsEnabled())
            continue;
        bool target = false;
        if (auto* image = dynamic_cast<const Image*>(c))
            target = image->raycastTarget;
        else if (auto* text = dynamic_cast<const Text*>(c))
            target = text->raycastTarget;
        if (target && node->WorldRect().Contains(world))
            return node;
    }
    return nullptr;
}

// The walk in drawing order that finds the tap areas holding a point. Only
// areas drawn after the pressed target count: a panel or cover drawn over a
// button hides its area too.
struct Engine::TapSearch {
    Vector2 world;
    // What the plain raycast hit, or null when the point hit nothing; then every tap area counts.
    const Node* front = nullptr;
    bool passedFront = false;
    const Node* best = nullptr;
    // Squared, in world units, and meaningful only once best is set.
    float bestDistance = 0.0f;
};

// Looks for a direct hit first and for a nearby tap target only when that hit has no handler. The
// result may still be a node nobody handles, or null; DispatchPointer then keeps no handler.
Node* Engine::Raycast(Vector2 world) const
{
    // The persistent tree is drawn after the scene, hence in front, so it is asked first.
    const Node* hit = RaycastIn(m_persistentRoot.get(), world);
    if (!hit)
        hit = RaycastIn(m_sceneRoot.get(), world);
    Node* front = const_cast<Node*>(hit);
    // A press on what a handler draws goes to that handler.
    if (front && FindHandler(front))
        return front;
    // Otherwise a button or toggle drawn small still answers a finger
    // nearby: the nearest one in front of whatever was pressed.
    TapSearch search;
    search.world = world;
    search.front = hit;
    // Here the scene comes first: SearchTaps relies on drawing order to know what lies in front of
    // the hit.
    SearchTaps(m_sceneRoot.get(), search);
    SearchTaps(m_persistentRoot.get(), search);
    if (search.best)
        return const_cast<Node*>(search.best);
    return front;
}

// The area answering a finger: the drawn rectangle grown around its centre to the least touch
// size. With a least of 88, a button drawn 40 by 100 answers over 88 by 100. A larger one keeps
// its size.
Rect Engine::TouchRect(const Node* node) const
{
    const float least = std::max(kTouchArea, m_screen.touchArea);
    Rect rect = node->WorldRect();
    rect.size.x = std::max(rect.size.x, least);
    rect.size.y = std::max(rect.size.y, least);
    return rect;
}


bool Engine::IsTapTargetNode(const Node* node) const
{
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        const Component* c = node->GetComponentAt(i);
        if (c->IsActiveAndEnabled() && c->HandlesPointer() && c->IsTapTarget())
            return true;
    }
    return false;
}

void Engine::SearchTaps(const Node* node, TapSearch& search) const
{
    if (!node->ActiveSelf())
        return;
    if (const CanvasGroup* group = node->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts)
        return;
    // The flag stays set for the rest of the walk, so the hit itself, its descendants and all that
    // is drawn later can be chosen.
    if (node == search.front)
        search.passedFront = true;
    if ((search.passedFront || !search.front) && IsTapTargetNode(node) && TouchRect(node).Contains(search.world)) {
        // How far the point lies from what is drawn.
        const Rect drawn = node->WorldRect();
        // Zero between the drawn edges. A point 30 units right of the centre of something 40 wide
        // lies 30 - 20 = 10 outside; level with it, the squared distance is 100.
        const float dx = std::max(std::abs(search.world.x - drawn.center.x) - drawn.size.x * 0.5f, 0.0f);
        const float dy = std::max(std::abs(search.world.y - drawn.center.y) - drawn.size.y * 0.5f, 0.0f);
        const float distance = dx * dx + dy * dy;
        // Ties go to the later one, drawn in front.
        if (!search.best || distance <= search.bestDistance) {
            search.best = node;
            search.bestDistance = distance;
        }
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        SearchTaps(node->GetChild(i), search);
}

// Starts waiting components, then updates the started ones. Both loops go by index because a hook
// may register more components and make the vectors move their storage.
void Engine::RunUpdates()
{
    // Start for components that became active; those still inactive wait.
    for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
        // The size is read every round, so a component registered by a Start is started in this
        // same pass if it is active.
        Component* c = m_pendingStart[i];
        if (c && !c->m_started && c->IsActiveAndEnabled()) {
            // Set before the call, so the component counts as started whatever Start does.
            c->m_started = true;
            c->Start();
        }
    }
    std::erase_if(m_pendingStart, [](Component* c) { return !c || c->m_started; });

    // Components created during this pass get their first Update next frame.
    const std::size_t count = m_components.size();
    // The count was taken after the Starts, so what they registered is within it. Each one is
    // tested anew, since an earlier Update may have removed or disabled it.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (c && c->m_started && c->IsActiveAndEnabled())
            c->Update();
    }
    // Swept only now, when no index into the list is in use.
    if (m_componentsDirty) {
        std::erase(m_components, nullptr);
        m_componentsDirty = false;
    }
}

void Engine::AdvanceAnimators()
{
    // Animators added during the pass, for instance by an event handler, wait until the next
    // frame.
    const std::size_t count = m_animators.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = m_animators[i])
            a->Advance(m_clock.deltaTime);
    if (m_animatorsDirty) {
        std::erase(m_animators, nullptr);
        m_animatorsDirty = false;
    }
}

// Appends the subtree to the draw list, parent before children, which is the order RaycastIn
// reverses. Alpha is passed by value, so a group dims its own node and descendants but not its
// siblings.
void Engine::CollectDraw(const Node* node, float alpha)
{
    if (!node->ActiveSelf())
        return;
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        const Component* c = node->GetComponentAt(i);
        if (!c->IsEnabled())
            continue;
        // Groups are gathered in a loop of their own, so one attached after an image still dims
        // that image. A group of 0.5 under another of 0.5 gives 0.25, and an image of alpha 0.8
        // there is drawn at 0.2.
        if (auto* group = dynamic_cast<const CanvasGroup*>(c))
            alpha *= group->alpha;
    }
    // Nothing below can become visible again by multiplying, so the whole subtree is left out.
    if (alpha <= 0.0f)
        return;
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        const Component* c = node->GetComponentAt(i);
        if (!c->IsEnabled())
            continue;
        DrawItem item;
        if (auto* image = dynamic_cast<const Image*>(c)) {
            if (!image->sprite && image->color.a <= 0.0f)
                continue;
            item.image = image;
            item.color = image->color;
        } else if (auto* text = dynamic_cast<const Text*>(c)) {
            if (text->text.empty())
                continue;
            item.text = text;
            item.color = text->color;
        } else {
            continue;
        }
        item.color.a *= alpha;
        if (item.color.a <= 0.0f)
            continue;
        item.rect = node->WorldRect();
        const Vector3 scale = node->WorldScale();
        item.scale = { scale.x, scale.y };
        m_drawList.items.push_back(item);
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        CollectDraw(node->GetChild(i), alpha);
}

void Engine::Render()
{
    m_drawList.items.clear();
    CollectDraw(m_sceneRoot.get(), 1.0f);
    CollectDraw(m_persistentRoot.get(), 1.0f);
    // A still screen is not drawn again: on a software rasteriser one full
    // frame costs milliseconds of every core.
    const bool same = SameAsLastDrawn();
    const bool keeps = m_backend.KeepsLastFrame();
    // A new picture whose textures are not all ready yet waits while the
    // backend readies them a few at a time, frame after frame; the screen
    // keeps showing the last picture, so no frame lacks a text or a
    // picture. The looks compared next frame are then still those on the
    // screen.
    m_preparing = !same && keeps && !m_backend.ReadyToDraw(m_drawList, m_frameStartedAt);
    if (m_preparing) {
        // SameAsLastDrawn has already made the new looks the last drawn ones. Swapping back
        // restores those of the picture on the screen, so the next frame is compared with what is
        // really shown.
        m_drawn.swap(m_drawing);
        m_lastFrameDrawn = false;
        return;
    }
    // An unchanged picture is still drawn when the backend has lost it, for example after a
    // resize.
    m_lastFrameDrawn = !same || !keeps;
    if (m_lastFrameDrawn) {
        m_backend.Render(m_drawList);
        m_lastDrawnAt = Time::SecondsSinceLaunch();
    }
}

// Reduces every draw item to a small record of what affects its look and compares it, place by
// place, with the last list. Also sets the list's sameCountAsLast and each item's changed mark,
// which a backend may use to draw less.
bool Engine::SameAsLastDrawn()
{
    m_drawing.clear();
    const std::uint32_t generation = Text::FontGeneration();
    for (const DrawItem& item : m_drawList.items) {
        DrawnLook look;
        look.centre = item.rect.center;
        look.size = item.rect.size;
        look.scale = item.scale;
        look.color = item.color;
        if (const Image* image = item.image) {
            look.component = image;
            look.sprite = image->sprite;
            look.fill = image->fillAmount;
            look.border = image->border;
            look.flags = static_cast<std::uint32_t>(image->type);
        } else if (const Text* text = item.text) {
            look.component = text;
            look.textHash = std::hash<std::string_view>()(text->text);
            look.fontSize = text->fontSize;
            // Texts have no fill amount, so the field holds their outline width instead.
            look.fill = text->outline;
            look.outlineColor = text->outlineColor;
            // Packs the settings into separate bits: alignment in 0 and 1, vertical alignment in 2
            // and 3, wrap in 4, bold in 5, font generation from 8 up. Alignment 1, vertical 2,
            // wrapped, not bold, generation 3 gives 1 + 8 + 16 + 768 = 793. Both alignments must
            // stay below 4. A new font generation makes every text count as changed.
            look.flags = static_cast<std::uint32_t>(text->alignment) | (static_cast<std::uint32_t>(text->verticalAlignment) << 2)
                | (text->wrap ? 0x10u : 0u) | (text->bold ? 0x20u : 0u) | (generation << 8);
        }
        m_drawing.push_back(look);
    }
    // Item by item, for a backend that draws only what changed.
    m_drawList.sameCountAsLast = m_drawing.size() == m_drawn.size();
    bool same = m_drawList.sameCountAsLast;
    if (same) {
        // The loop does not end at the first difference, because every item needs its own mark.
        // With differing counts it is skipped and the items keep their default of changed.
        for (std::size_t i = 0; i < m_drawing.size(); ++i) {
            m_drawList.items[i].changed = !(m_drawing[i] == m_drawn[i]);
            same = same && !m_drawList.items[i].changed;
        }
    }
    // Swapping keeps both buffers' memory for the next frame.
    m_drawn.swap(m_drawing);
    return same;
}

// Counted in real time up to the start of the current frame, so the time scale has no influence.
// Infinite while there has been no input yet.
double Engine::SecondsSinceInput() const
{
    return m_lastInputAt < 0.0 ? std::numeric_limits<double>::infinity() : m_clock.realTime - m_lastInputAt;
}

// Tells how long the next frame can wait, from 0 to longest, which must not be negative. Anything
// unfinished gives 0, and so does a frame that was just drawn: only one that changed nothing
// allows a wait. With a routine due in 3 s and a longest of 1, the answer is 1.
double Engine::IdleSeconds(double longest) const
{
    if (m_lastFrameDrawn || m_preparing || !m_warming.empty() || !m_pendingScene.empty() || !m_destroyQueue.empty())
        return 0.0;
    // Components of inactive objects wait for Start as long as those stay
    // inactive; only one that starts next frame counts.
    for (const Component* c : m_pendingStart)
        if (c && !c->m_started && c->IsActiveAndEnabled())
            return 0.0;
    for (const Animator* a : m_animators)
        if (a && a->IsPlaying())
            return 0.0;
    const double scale = static_cast<double>(m_clock.timeScale);
    return std::clamp(m_routines.SecondsUntilDue(scale), 0.0, longest);
}

void Engine::FlushDestroys()
{
    // Destroying may queue more destroys (OnDestroy of a component); loop
    // until the queue is empty.
    while (!m_destroyQueue.empty()) {
        m_destroyBatch.clear();
        // The swap leaves the queue empty for whatever the hooks queue, so the batch does not
        // change while it is walked.
        m_destroyBatch.swap(m_destroyQueue);
        for (Node* node : m_destroyBatch) {
            // A node under another queued node goes with its ancestor.
            bool ancestorQueued = false;
            for (Node* p = node->Parent(); p; p = p->Parent())
                ancestorQueued |= p->IsDestroyQueued();
            if (ancestorQueued)
                continue;
            // Disabling comes first, so active components get OnDisable before OnDestroy.
            if (node->ActiveInHierarchy())
                node->PropagateDisable();
            node->PropagateDestroy();
            node->DetachFromParent(); // the returned owner deletes it here
        }
        m_destroyBatch.clear();
    }
}

// ---- facades --------------------------------------------------------------

namespace {
// Without an engine, reads and writes go to a fallback clock of its own; a time scale set there
// does not carry over to an engine made later.
Engine::Clock& ClockState()
{
    static Engine::Clock idle;
    Engine* engine = Engine::Current();
    return engine ? engine->GetClock() : idle;
}
const Engine::InputState& InputStateNow()
{
    static const Engine::InputState idle;
    Engine* engine = Engine::Current();
    return engine ? engine->GetInput() : idle;
}
} // namespace

namespace {

// The moment the process started, on the steady clock; where the system
// does not tell, the moment the program's statics are set up.
const auto g_launch = [] {
    const auto now = std::chrono::steady_clock::now();
    // The steady clock has no link to the process start, so the age is subtracted: asked 0.2 s
    // into the process, the launch lies 0.2 s before now.
    const auto age = Posix::ProcessAge();
    return age ? now - *age : now;
}();

} // namespace

double Time::SecondsSinceLaunch()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_launch).count();
}

float Time::DeltaTime() { return ClockState().deltaTime; }
float Time::UnscaledDeltaTime() { return ClockState().unscaledDeltaTime; }
double Time::GameTime() { return ClockState().gameTime; }
double Time::RealtimeSinceStartup() { return ClockState().realTime; }
std::uint64_t Time::FrameCount() { return ClockState().frame; }
float Time::TimeScale() { return ClockState().timeScale; }
// A negative scale becomes 0, so game time cannot run backwards. The current frame's delta is
// already worked out; the new scale counts from the next Frame.
void Time::SetTimeScale(float scale) { ClockState().timeScale = std::max(scale, 0.0f); }
void Time::SetClockOffset(std::int64_t seconds) { ClockState().clockOffset = seconds; }
std::int64_t Time::ClockOffset() { return ClockState().clockOffset; }

std::int64_t Time::UnixNow()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The offset shifts wall-clock time only: 86400 puts UnixNow and Now a day ahead and leaves
    // the frame times alone.
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + ClockState().clockOffset;
}

LocalDateTime Time::Now()
{
    const std::time_t t = static_cast<std::time_t>(UnixNow());
    const std::tm local = Posix::LocalTime(t).value_or(std::tm {});
    // std::tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec };
}

bool Input::GetKeyDown(KeyCode key) { return InputStateNow().down[static_cast<std::size_t>(key)]; }
bool Input::GetKey(KeyCode key) { return InputStateNow().held[static_cast<std::size_t>(key)]; }
bool Input::PointerHeld() { return InputStateNow().pointerHeld; }
bool Input::PointerDownThisFrame() { return InputStateNow().pointerDown; }
Vector2 Input::PointerPosition() { return InputStateNow().pointerWorld; }

bool Input::AnyHeld()
{
    const auto& s = InputStateNow();
    // The down flags count too: a press and release within one frame leaves held false but down
    // true, and would be missed otherwise.
    if (s.pointerHeld || s.pointerDown)
        return true;
    for (std::size_t i = 0; i < s.held.size(); ++i)
        if (s.held[i] || s.down[i])
            return true;
    return false;
}

Vector2 Input::ScreenToWorld(Vector2 screen)
{
    Engine* engine = Engine::Current();
    // Without an engine there is no backend to convert with, and the point comes back in screen
    // pixels.
    return engine ? engine->GetBackend().ScreenToWorld(screen) : screen;
}
