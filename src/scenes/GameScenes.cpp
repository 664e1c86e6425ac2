#include "scenes/GameScenes.h"

#include "platform/Engine.h"

void RegisterGameScenes(Engine& engine)
{
    // No game scene is built yet; the executable shows the gallery until
    // "Boot" is registered here.
    (void)engine;
}
