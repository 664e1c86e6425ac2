#pragma once

#include "platform/base/AudioClip.h"
#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

class Device;
class Prefs;
class Engine;

// What the resource loader keeps between calls.
struct ResourceState {
    std::vector<std::string> roots;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
    std::function<bool()> arriving;
};

// The one object that holds everything process-wide: the device, the
// preference store, the resources, the running engine and the game's own
// singletons (TableManager, DataManager, ...). Tests make a fresh one with
// Context::Reset() so no state leaks from one test into the next.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current();
    // Destroys the current context (singletons last-created first) and
    // starts an empty one with a headless device and memory preferences.
    static Context& Reset();

    Device& GetDevice() { return *m_device; }
    void SetDevice(std::unique_ptr<Device> device);
    Prefs& GetPrefs() { return *m_prefs; }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    ResourceState& Resources() { return m_resources; }

    // The folder where the game keeps its own files (preferences, log, the
    // local services' records). The app sets it at start; empty means the
    // game runs without one, as most tests do.
    const std::string& DataFolder() const { return m_dataFolder; }
    void SetDataFolder(std::string folder) { m_dataFolder = std::move(folder); }

    Engine* GetEngine() { return m_engine; }
    void SetEngine(Engine* engine) { m_engine = engine; }

    // The singleton of type T, created on first use. Workers (the
    // simulator's games, the start-up threads) may ask at the same time as
    // the main thread, so the scan and the insertion happen under one lock;
    // it is recursive because a singleton's constructor may ask for another.
    // The object itself is never moved, so the reference stays valid after
    // the lock is released.
    template <class T>
    T& Get()
    {
        std::lock_guard lock(m_singletonsLock);
        if (T* existing = FindLocked<T>())
            return *existing;
        auto holder = std::make_unique<Holder<T>>();
        T* object = &holder->object;
        m_singletons.push_back({ std::type_index(typeid(T)), std::move(holder) });
        return *object;
    }

    template <class T>
    T* Find()
    {
        std::lock_guard lock(m_singletonsLock);
        return FindLocked<T>();
    }

    // Drops one singleton so the next Get() creates it afresh.
    template <class T>
    void Forget()
    {
        std::unique_ptr<HolderBase> dropped;
        {
            std::lock_guard lock(m_singletonsLock);
            auto found = std::find_if(m_singletons.begin(), m_singletons.end(),
                [](const Entry& e) { return e.type == std::type_index(typeid(T)); });
            if (found == m_singletons.end())
                return;
            dropped = std::move(found->holder);
            m_singletons.erase(found);
        }
        // Destroyed outside the lock: its destructor may ask for others.
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        T object;
    };
    struct Entry {
        std::type_index type;
        std::unique_ptr<HolderBase> holder;
    };

    template <class T>
    T* FindLocked()
    {
        for (auto& entry : m_singletons)
            if (entry.type == std::type_index(typeid(T)))
                return &static_cast<Holder<T>*>(entry.holder.get())->object;
        return nullptr;
    }

    std::unique_ptr<Device> m_device;
    std::unique_ptr<Prefs> m_prefs;
    ResourceState m_resources;
    Engine* m_engine = nullptr;
    std::string m_dataFolder;
    std::recursive_mutex m_singletonsLock;
    std::vector<Entry> m_singletons;
};
