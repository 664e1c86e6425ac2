/*
 * Binds each startup scene's name to the function that builds it, then runs the registrations of
 * the title popups and tutorial guide.
 */
#include "layouts/StartupScenes.h"

#include "layouts/TitlePopups.h"
#include "layouts/TutorialGuideTemplate.h"
#include "platform/engine/Engine.h"

void RegisterStartupScenes(Engine& engine)
{
    engine.RegisterScene("Boot", BuildBootScene);
    engine.RegisterScene("Intro", BuildIntroScene);
    engine.RegisterScene("TermsKR", BuildTermsKRScene);
    engine.RegisterScene("TermsEU", BuildTermsEUScene);
    RegisterTitlePopups();
    RegisterTutorialGuide();
}
