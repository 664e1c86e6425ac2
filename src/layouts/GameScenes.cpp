#include "layouts/GameScenes.h"

#include "layouts/EndPopups.h"
#include "layouts/MainScene.h"
#include "layouts/OptionPopups.h"
#include "layouts/StartupScenes.h"
#include "platform/engine/Engine.h"

void RegisterGameScenes(Engine& engine)
{
    // Popup templates first: the main scene instantiates them when it loads.
    RegisterEndPopups();
    RegisterOptionPopups();
    RegisterMainScene(engine);
    RegisterStartupScenes(engine);
}
