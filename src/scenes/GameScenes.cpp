#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/EndPopups.h"
#include "scenes/MainScene.h"
#include "scenes/OptionPopups.h"
#include "scenes/StartupScenes.h"

void RegisterGameScenes(Engine& engine)
{
    // Popup templates first: the main scene instantiates them when it loads.
    RegisterEndPopups();
    RegisterOptionPopups();
    RegisterMainScene(engine);
    RegisterStartupScenes(engine);
}
