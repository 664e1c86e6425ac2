#pragma once

#include <array>
#include <string_view>

// Decides whether the Korean or the European terms screen is still due,
// from the device's country and the two stored answers, and records the
// answers. Each flag is written once and never returns to 0.
class TermsManager {
public:
    static constexpr const char* m_keyTermsKR = "QL_ZT40_TERMS_KR";
    static constexpr const char* m_keyTermsEU = "QL_ZT40_TERMS_EU";

    static constexpr std::array<std::string_view, 28> m_arrayEUCountryCode {
        "GR", "NL", "DK", "DE", "LV", "RO", "LU", "LT", "MT", "BE", "BG", "SE", "ES", "SK",
        "SI", "IE", "EE", "GB", "AT", "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU",
    };

    static bool IsNeedToAcceptTermsKR();
    static bool IsNeedToAcceptTermsEU();
    static void AcceptTermsKR();
    static void AcceptTermsEU();
};
