#pragma once

#include <functional>
#include <string>

class Node;

// Scenes by name. Loading happens at the end of the frame: the current
// scene is destroyed (except objects kept across scenes), then the new
// scene's builder runs under the scene root.
class SceneManager {
public:
    static void RegisterScene(const std::string& name, std::function<void(Node* root)> builder);
    static void LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    // Loads the named scene's first pictures ahead, a frame at a time
    // (Engine::WarmScene).
    static void WarmScene(const std::string& name);
};
