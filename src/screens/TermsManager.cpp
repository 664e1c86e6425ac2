#include "screens/TermsManager.h"

#include "platform/base/Prefs.h"
#include "record/StoredInt.h"
#include "screens/NativeManager.h"

#include <algorithm>
#include <climits>

namespace {

// A consent flag is 0 when the question is still open and any positive
// number once it was answered (the game writes 1). A negative one is no
// answer the game could have written: it is logged, and the question is
// asked again rather than taken as given.
bool ConsentGiven(const char* key) { return StoredInt::Read(key, 0, 0, INT_MAX) != 0; }

} // namespace

bool TermsManager::IsNeedToAcceptTermsKR()
{
    return NativeManager::GetCountryCode() == "KR" && !ConsentGiven(m_keyTermsKR);
}

bool TermsManager::IsNeedToAcceptTermsEU()
{
    const std::string country = NativeManager::GetCountryCode();
    const bool european = std::find(m_arrayEUCountryCode.begin(), m_arrayEUCountryCode.end(), country)
        != m_arrayEUCountryCode.end();
    return european && !ConsentGiven(m_keyTermsEU);
}

void TermsManager::AcceptTermsKR() { Prefs::Store().SetInt(m_keyTermsKR, 1); }

void TermsManager::AcceptTermsEU() { Prefs::Store().SetInt(m_keyTermsEU, 1); }
