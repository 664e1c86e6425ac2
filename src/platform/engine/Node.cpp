/*
 * Keeps a tree in which a node owns its children and components, works out placement and active
 * state by walking up the parents, and runs component hooks when that state flips. World values
 * are computed on demand, so moving a parent needs no update below it. SetActive and SetParent
 * compare the active state before and after their change to choose between PropagateEnable and
 * PropagateDisable. Destroy just queues a node with the engine; PropagateDestroy runs the hooks,
 * and the destructor unregisters the components.
 */
#include "platform/engine/Node.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace {

// May be null, so callers check it before use.
Engine* CurrentEngine() { return Context::Current().GetEngine(); }

} // namespace

Node::Node(std::string name)
    : m_name(std::move(name))
{
}

// Runs no OnDestroy itself; PropagateDestroy has to come first if the hooks are wanted.
// Unregistering precedes the clear so that the engine gets pointers to components that still
// exist.
Node::~Node()
{
    // Children first, then our own components.
    m_children.clear();
    if (Engine* engine = CurrentEngine())
        for (auto& component : m_components)
            engine->Unregister(component.get());
    m_components.clear();
}

Node* Node::Create(std::string name, Node* parent)
{
    if (!parent) {
        Engine* engine = CurrentEngine();
        if (!engine) {
            Log::Error("Node::Create without a parent needs a running engine");
            return nullptr;
        }
        parent = engine->SceneRoot();
    }
    return parent->AddChild(std::make_unique<Node>(std::move(name)));
}

void Node::Destroy(Node* node)
{
    if (!node)
        return;
    if (Engine* engine = CurrentEngine())
        engine->QueueDestroy(node);
}

// Takes ownership and returns a borrowed pointer. No hooks run here; SetParent handles them after
// the move.
Node* Node::AddChild(std::unique_ptr<Node> child)
{
    Node* raw = child.get();
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    return raw;
}

// Hands ownership to the caller: dropping the result deletes the whole subtree. A root gives null.
std::unique_ptr<Node> Node::DetachFromParent()
{
    if (!m_parent)
        return nullptr;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

// Takes one name per step: "Canvas/Board" looks for the child "Canvas", then for "Board" in it. An
// empty path returns this node, and among children of the same name the first wins.
Node* Node::Find(std::string_view path) const
{
    const Node* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

// Depth first, so a match deep inside the first child comes before a direct second child of that
// name.
Node* Node::FindDeep(std::string_view name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
        if (Node* found = child->FindDeep(name))
            return found;
    }
    return nullptr;
}

std::string Node::Path() const
{
    std::string path = m_name;
    // Stops before the root, whose name is left out: Board under Canvas under the root gives
    // "Canvas/Board", which Find on the root accepts.
    for (const Node* n = m_parent; n && n->m_parent; n = n->m_parent)
        path = n->m_name + "/" + path;
    return path;
}

bool Node::IsChildOf(const Node* ancestor) const
{
    for (const Node* n = m_parent; n; n = n->m_parent)
        if (n == ancestor)
            return true;
    return false;
}

void Node::SetParent(Node* parent, KeepWorld keep)
{
    // Moving a node below itself or its own descendant would make a cycle that no root owns.
    if (!parent || parent == m_parent || parent == this || parent->IsChildOf(this))
        return;
    // Read before detaching, because these values depend on the old parent chain.
    const Vector3 worldPosition = WorldPosition();
    const Vector3 worldScale = WorldScale();
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Node> self = DetachFromParent();
    parent->AddChild(std::move(self));
    if (keep == KeepWorld::Yes) {
        const Vector3 parentScale = parent->WorldScale();
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. A parent axis scaled
        // to zero gives 0 instead of a division by zero.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        localScale = { safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
            safeDiv(worldScale.z, parentScale.z) };
        SetWorldPosition(worldPosition);
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive)
        PropagateDisable();
    else if (!wasActive && nowActive)
        PropagateEnable();
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

void Node::SetAsLastSibling()
{
    if (m_parent)
        SetSiblingIndex(m_parent->m_children.size() - 1);
}

// The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C A D.
// Larger values mean last.
void Node::SetSiblingIndex(std::size_t index)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    const std::size_t current = GetSiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (current == index)
        return;
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

std::size_t Node::GetSiblingIndex() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

Vector3 Node::WorldScale() const
{
    Vector3 scale = localScale;
    for (const Node* n = m_parent; n; n = n->m_parent)
        scale = scale.Scaled(n->localScale);
    return scale;
}

Vector3 Node::WorldPosition() const
{
    if (!m_parent)
        return localPosition;
    // The parent's scale stretches the offset, the node's own does not: a parent at x 100 with
    // scale 2 puts a child at local 10 on 120.
    return m_parent->WorldPosition() + localPosition.Scaled(m_parent->WorldScale());
}

void Node::SetWorldPosition(Vector3 position)
{
    if (!m_parent) {
        localPosition = position;
        return;
    }
    const Vector3 parentPosition = m_parent->WorldPosition();
    const Vector3 parentScale = m_parent->WorldScale();
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    const Vector3 d = position - parentPosition;
    localPosition = { safeDiv(d.x, parentScale.x), safeDiv(d.y, parentScale.y), safeDiv(d.z, parentScale.z) };
}

Rect Node::WorldRect() const
{
    const Vector3 scale = WorldScale();
    // Mirrored nodes have a negative scale; the absolute value keeps the size positive.
    return { WorldPosition().XY(), { size.x * std::abs(scale.x), size.y * std::abs(scale.y) } };
}

Vector2 Node::WorldToLocal(Vector2 world) const
{
    const Vector3 p = WorldPosition();
    const Vector3 s = WorldScale();
    return { s.x == 0 ? 0 : (world.x - p.x) / s.x, s.y == 0 ? 0 : (world.y - p.y) / s.y };
}

Vector2 Node::LocalToWorld(Vector2 local) const
{
    const Vector3 p = WorldPosition();
    const Vector3 s = WorldScale();
    return { p.x + local.x * s.x, p.y + local.y * s.y };
}

bool Node::ActiveInHierarchy() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_activeSelf)
            return false;
    return true;
}

// Under an inactive parent just the flag changes; the hooks wait until the ancestors are active
// too.
void Node::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    const bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive)
        PropagateDisable();
    else if (!wasActive && nowActive)
        PropagateEnable();
}

// On an inactive node Awake is put off until PropagateEnable first reaches the component.
void Node::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_node = this;
    m_components.push_back(std::move(component));
    if (Engine* engine = CurrentEngine())
        engine->Register(raw);
    if (ActiveInHierarchy()) {
        // Set before the call, so that an Awake which toggles its node does not get a second Awake
        // through PropagateEnable.
        raw->m_awake = true;
        raw->Awake();
        // Checked again because Awake may have disabled or destroyed the component or switched the
        // node off.
        if (raw->m_enabled && !raw->m_destroyed && raw->m_node->ActiveInHierarchy())
            raw->OnEnable();
    }
}

// Enabling runs parent first, disabling and destroying children first. The
// loops index the lists afresh on every step because a hook may add
// children or components while they run.
void Node::PropagateEnable()
{
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed)
            continue;
        if (!c->m_awake) {
            c->m_awake = true;
            c->Awake();
        }
        if (c->m_enabled && ActiveInHierarchy())
            c->OnEnable();
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        Node* child = m_children[i].get();
        // The active state is read again for each child, so a hook that switches this node off
        // stops the rest of the pass.
        if (child->m_activeSelf && ActiveInHierarchy())
            child->PropagateEnable();
    }
}

void Node::PropagateDisable()
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        Node* child = m_children[i].get();
        // A child switched off by itself was already disabled then, so its subtree is skipped.
        if (child->m_activeSelf)
            child->PropagateDisable();
    }
    Engine* engine = CurrentEngine();
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c->m_awake || c->m_destroyed)
            continue;
        // Comes before the enabled check, so routines of disabled components end as well.
        if (engine)
            engine->Routines().StopAll(c);
        if (c->m_enabled)
            c->OnDisable();
    }
}

void Node::PropagateDestroy()
{
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->PropagateDestroy();
    Engine* engine = CurrentEngine();
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed)
            continue;
        // Set before OnDestroy, so that a repeated pass skips the component and StartRoutine
        // refuses it from inside the hook.
        c->m_destroyed = true;
        if (engine)
            engine->Routines().StopAll(c);
        if (c->m_awake)
            c->OnDestroy();
    }
}

void Node::PropagateApplicationPause(bool paused)
{
    // Awake components on inactive nodes are told too; the active state is not asked here.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]->m_awake && !m_components[i]->m_destroyed)
            m_components[i]->OnApplicationPause(paused);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->PropagateApplicationPause(paused);
}

void Node::PropagateApplicationQuit()
{
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]->m_awake && !m_components[i]->m_destroyed)
            m_components[i]->OnApplicationQuit();
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->PropagateApplicationQuit();
}

// Component methods that need the node and the engine.

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // The new flag is kept even when no hook can run now; PropagateEnable reads it later.
    if (!m_node || !m_awake || m_destroyed || !m_node->ActiveInHierarchy())
        return;
    if (enabled) {
        OnEnable();
    } else {
        if (Engine* engine = CurrentEngine())
            engine->Routines().StopAll(this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && !m_destroyed && m_node && m_node->ActiveInHierarchy();
}

// The routine is started with this component as owner, which lets StopAll end it on disable or
// destroy. A refused start returns an empty handle.
RoutineHandle Component::StartRoutine(Routine routine)
{
    Engine* engine = CurrentEngine();
    if (!engine)
        return {};
    if (!IsActiveAndEnabled()) {
        Log::Error("A routine cannot start on the inactive object " + (m_node ? m_node->Path() : std::string("?")));
        return {};
    }
    return engine->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle)
{
    if (Engine* engine = CurrentEngine())
        engine->Routines().Stop(handle);
    // Cleared even without an engine, so the caller keeps no handle to a stopped routine.
    handle = {};
}

void Component::StopAllRoutines()
{
    if (Engine* engine = CurrentEngine())
        engine->Routines().StopAll(this);
}
