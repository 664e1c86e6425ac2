#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/MainScene.h"

void RegisterGameScenes(Engine& engine)
{
    // No game scene is built yet; the executable shows the gallery until
    // "Boot" is registered here.
    RegisterMainScene(engine);
}
