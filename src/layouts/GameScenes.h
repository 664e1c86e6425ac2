#pragma once

class Engine;

// The one place where the game's scenes ("Boot", "Intro", "TermsKR",
// "TermsEU", "Main") and their object templates are registered with the
// engine. The executable calls it once before loading the first scene and
// starts "Boot" when it is registered.
void RegisterGameScenes(Engine& engine);
