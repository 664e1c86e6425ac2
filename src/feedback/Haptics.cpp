#include "feedback/Haptics.h"

#include "platform/base/Device.h"
#include "record/DataManager.h"

#include <algorithm>

namespace {

void Buzz(const std::vector<int>& pattern)
{
    Device& device = Device::Current();
    if (!DataManager::Instance().isVibrationOn || !device.CanVibrate())
        return;
    device.Vibrate(pattern);
}

} // namespace

namespace Haptics {

std::vector<int> LandedPattern() { return { 12 }; }

std::vector<int> LinesPattern(int lines, int combo)
{
    // One pulse per line (at most four: six lines at once would buzz for
    // too long), each a little longer in a running combo, and a final
    // longer one from the third combo on.
    const int pulses = std::clamp(lines, 1, 4);
    const int length = combo > 1 ? 45 : 30;
    std::vector<int> pattern;
    for (int i = 0; i < pulses; ++i) {
        if (i > 0)
            pattern.push_back(40);
        pattern.push_back(length);
    }
    if (combo > 2) {
        pattern.push_back(60);
        pattern.push_back(std::min(60 + 10 * (combo - 3), 120));
    }
    return pattern;
}

std::vector<int> GameOverPattern() { return { 90, 70, 90, 70, 220 }; }

void Landed() { Buzz(LandedPattern()); }

void LinesRemoved(int lines, int combo) { Buzz(LinesPattern(lines, combo)); }

void GameOver() { Buzz(GameOverPattern()); }

} // namespace Haptics
