/*
 * Passes the component's frame update and destruction on to the one GameServiceManager.
 */
#include "services/GameServicesPump.h"

#include "services/GameServiceManager.h"

void GameServicesPump::Update() { GameServiceManager::Instance().Pump(); }

void GameServicesPump::OnDestroy() { GameServiceManager::Instance().PumpDestroyed(this); }
