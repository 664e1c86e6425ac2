#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/EndPopups.h"
#include "scenes/MainScene.h"
#include "scenes/OptionPopups.h"
#include "scenes/StartupScenes.h"

void RegisterGameScenes(Engine& engine)
{
    // No game scene is built yet; the executable shows the gallery until
    // "Boot" is registered here.
    RegisterEndPopups();
    RegisterOptionPopups();
    RegisterMainScene(engine);
    RegisterStartupScenes(engine);
}
