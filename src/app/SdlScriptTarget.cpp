/*
 * Passes script input on to the SDL backend as injected pointer, key and quit events, and turns a
 * shot's name into a file path for the backend's screenshot request. The backend is held by
 * reference and must outlive this object.
 */
#include "app/SdlScriptTarget.h"

#include "platform/sdl/SdlBackend.h"

#include <filesystem>

SdlScriptTarget::SdlScriptTarget(SdlBackend& backend, std::string screenshotDir)
    : m_backend(backend)
    , m_screenshotDir(std::move(screenshotDir))
{
}

void SdlScriptTarget::Pointer(InputEvent::Type type, Vector2 world) { m_backend.InjectPointer(type, world); }

void SdlScriptTarget::Key(KeyCode key)
{
    switch (key) {
    case KeyCode::Escape:
        // The phone's back button, which the desktop maps like Escape.
        m_backend.InjectKey(SDLK_AC_BACK);
        break;
    case KeyCode::Space:
        m_backend.InjectKey(SDLK_SPACE);
        break;
    case KeyCode::Return:
        m_backend.InjectKey(SDLK_RETURN);
        break;
    default:
        break;
    }
}

void SdlScriptTarget::Screenshot(const std::string& name)
{
    // An empty folder setting means the current directory; a shot named title then goes to
    // title.png there.
    const std::filesystem::path folder = m_screenshotDir.empty() ? std::filesystem::path(".") : std::filesystem::path(m_screenshotDir);
    m_backend.RequestScreenshot((folder / (name + ".png")).string());
}

void SdlScriptTarget::Quit() { m_backend.InjectQuit(); }
