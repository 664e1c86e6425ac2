#pragma once

#include "platform/base/AudioClip.h"
#include "platform/base/Json.h"
#include "platform/base/Sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Node;

// The resource loader. A resource path such as "Table/block_info" names a
// file under one of the asset roots, with its extension left off. Roots are
// searched in order (the shipped assets, then the generated ones).
class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // The whole text of a resource (".json" or ".txt"); nullopt when missing.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file behind a resource path with one of the given extensions.
    static std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> extensions);

    // Resource paths of every asset directly inside a folder, sorted by
    // name, optionally only those with the given extension.
    static std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension = "");

    // A ".png" picture; the same object for the same path. nullptr (logged
    // once) when missing.
    static const Sprite* GetSprite(std::string_view path);
    // A ".wav" or ".ogg" sound; nullptr (logged once) when missing. Those
    // under "Sounds/Music/" are streamed (see AudioClip).
    static const AudioClip* GetAudioClip(std::string_view path);
    // Every sound asked for so far, in path order, until `visit` answers
    // false.
    static void VisitAudioClips(const std::function<bool(const AudioClip&)>& visit);

    // Whether assets are still on their way: the web page loads all but
    // the boot and intro screens' files behind the intro, which waits for
    // them. Never, unless the backend says how to tell.
    static void SetArrivalCheck(std::function<bool()> stillArriving);
    static bool StillArriving();

    // The settings record by name (a JSON file under "Settings/").
    static std::optional<Json> LoadSettings(std::string_view name);

    // Object templates: a builder makes the object under a parent.
    using TemplateBuilder = std::function<Node*(Node* parent)>;
    static void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    static bool HasTemplate(std::string_view name);
    // nullptr (logged) when no template has that name.
    static Node* Instantiate(std::string_view name, Node* parent);
};
