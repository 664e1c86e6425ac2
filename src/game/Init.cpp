#include "game/Init.h"

#include "platform/base/Device.h"
#include "platform/engine/SceneManager.h"

void Init::Awake()
{
    // A puzzle is played with long pauses between touches; the screen must
    // not dim while the player thinks. One finger drags one block, so a
    // second touch is ignored rather than turned into a second pointer.
    Device& device = Device::Current();
    device.SetNeverSleep(true);
    device.SetMultiTouch(false);
}

void Init::Start() { StartRoutine(LoadIntro()); }

Routine Init::LoadIntro()
{
    co_await NextFrame {};
    SceneManager::LoadScene(NEXT_SCENE);
}
