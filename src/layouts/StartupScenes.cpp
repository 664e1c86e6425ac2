/*
 * Registers the start-up scene builders with the engine under the names used to load them,
 * together with the popup and tutorial templates.
 */
#include "layouts/StartupScenes.h"

#include "platform/Engine.h"
#include "layouts/TitlePopups.h"
#include "layouts/TutorialGuideTemplate.h"

void RegisterStartupScenes(Engine& engine)
{
    engine.RegisterScene("Boot", BuildBootScene);
    engine.RegisterScene("Intro", BuildIntroScene);
    engine.RegisterScene("TermsKR", BuildTermsKRScene);
    engine.RegisterScene("TermsEU", BuildTermsEUScene);
    RegisterTitlePopups();
    RegisterTutorialGuide();
}
