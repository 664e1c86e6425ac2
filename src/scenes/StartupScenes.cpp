#include "scenes/StartupScenes.h"

#include "platform/Engine.h"

void RegisterStartupScenes(Engine& engine)
{
    engine.RegisterScene("Boot", BuildBootScene);
    engine.RegisterScene("TermsKR", BuildTermsKRScene);
    engine.RegisterScene("TermsEU", BuildTermsEUScene);
}
