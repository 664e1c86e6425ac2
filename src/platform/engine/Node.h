#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One scene object: a name, a parent, ordered children (owned), a local
// position and scale, a rect size (pivot at the centre), an active flag and
// components (owned). Sibling order is drawing order: later is in front.
class Node {
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Creates a node under `parent`, or under the current scene's root when
    // parent is null.
    static Node* Create(std::string name, Node* parent = nullptr);
    // Destroys the node at the end of the frame.
    static void Destroy(Node* node);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    Node* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    // Room for that many children, for containers that objects move in and
    // out of during play (pools, rows of digits): re-parenting into them
    // then never grows the list.
    void ReserveChildren(std::size_t count) { m_children.reserve(count); }
    Node* GetChild(std::size_t index) const { return m_children[index].get(); }
    // A child by relative path, "Board/Tiles/Cell"; nullptr when missing.
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name.
    Node* FindDeep(std::string_view name) const;
    // "Root/Canvas/Board".
    std::string Path() const;

    // Re-parents the node. With keepWorld the world position and scale stay
    // as they are (the local ones are recomputed).
    enum class KeepWorld { No, Yes };
    void SetParent(Node* parent, KeepWorld keep = KeepWorld::Yes);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(std::size_t index);
    std::size_t GetSiblingIndex() const;
    bool IsChildOf(const Node* ancestor) const;

    // Transform. Local values are relative to the parent.
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    Vector2 size; // rect width and height in local units

    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    Vector3 WorldScale() const;
    // The rect in world units.
    Rect WorldRect() const;
    Vector2 WorldToLocal(Vector2 world) const;
    Vector2 LocalToWorld(Vector2 local) const;

    // Activation.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : m_children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Node* n = this; n; n = n->m_parent)
            if (T* found = n->GetComponent<T>())
                return found;
        return nullptr;
    }
    std::size_t ComponentCount() const { return m_components.size(); }
    Component* GetComponentAt(std::size_t index) const { return m_components[index].get(); }

    bool IsDestroyQueued() const { return m_destroyQueued; }

    // Called by the engine.
    void PropagateEnable();
    void PropagateDisable();
    void PropagateDestroy();
    void PropagateApplicationPause(bool paused);
    void PropagateApplicationQuit();
    std::unique_ptr<Node> DetachFromParent();
    Node* AddChild(std::unique_ptr<Node> child);
    void MarkDestroyQueued() { m_destroyQueued = true; }

private:
    void Attach(std::unique_ptr<Component> component);

    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_destroyQueued = false;
};
