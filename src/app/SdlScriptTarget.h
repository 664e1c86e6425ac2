#pragma once

#include "app/ScriptPlayer.h"

#include <string>

class SdlBackend;

// Script input as real SDL events through the window, screenshots read back
// from the renderer into a folder.
class SdlScriptTarget : public ScriptTarget {
public:
    SdlScriptTarget(SdlBackend& backend, std::string screenshotDir);

    void Pointer(InputEvent::Type type, Vector2 world) override;
    void Key(KeyCode key) override;
    void Screenshot(const std::string& name) override;
    void Quit() override;

private:
    SdlBackend& m_backend;
    std::string m_screenshotDir;
};
