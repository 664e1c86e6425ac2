/*
 * Binds four scene names to the functions that build them, then registers the title popups and the
 * tutorial guide, which need no engine.
 */
#include "scenes/StartupScenes.h"

#include "platform/Engine.h"
#include "scenes/TitlePopups.h"
#include "scenes/TutorialGuideTemplate.h"

void RegisterStartupScenes(Engine& engine)
{
    engine.RegisterScene("Boot", BuildBootScene);
    engine.RegisterScene("Intro", BuildIntroScene);
    engine.RegisterScene("TermsKR", BuildTermsKRScene);
    engine.RegisterScene("TermsEU", BuildTermsEUScene);
    RegisterTitlePopups();
    RegisterTutorialGuide();
}
