#include "screens/TermsManager.h"

#include "platform/base/Prefs.h"
#include "record/StoredInt.h"
#include "screens/NativeManager.h"

#include <algorithm>

bool TermsManager::IsNeedToAcceptTermsKR()
{
    return NativeManager::GetCountryCode() == "KR" && StoredInt::Read(m_keyTermsKR, 0) == 0;
}

bool TermsManager::IsNeedToAcceptTermsEU()
{
    const std::string country = NativeManager::GetCountryCode();
    const bool european = std::find(m_arrayEUCountryCode.begin(), m_arrayEUCountryCode.end(), country)
        != m_arrayEUCountryCode.end();
    return european && StoredInt::Read(m_keyTermsEU, 0) == 0;
}

void TermsManager::AcceptTermsKR() { Prefs::Store().SetInt(m_keyTermsKR, 1); }

void TermsManager::AcceptTermsEU() { Prefs::Store().SetInt(m_keyTermsEU, 1); }
