/*
 * Answers at once from a flag on the page's Module object, whichever folder is asked for; it takes
 * no lock itself.
 */
#include "platform/web/WebFolderLock.h"

#include <emscripten.h>

namespace {

// The browser lets the page's lock go with the tab.
class PageLock : public FolderLock {};

} // namespace

FolderLockResult WebFolderLocker::Lock(const std::string&)
{
    FolderLockResult result;
    // The strict comparison makes an unset flag count as not held.
    const bool held = EM_ASM_INT({ return Module.bpHoldsGame === true ? 1 : 0; }) != 0;
    if (held) {
        result.outcome = FolderLockResult::Outcome::Held;
        result.lock = std::make_unique<PageLock>();
    } else {
        result.outcome = FolderLockResult::Outcome::InUse;
        result.reason = "the page does not hold the game's lock";
    }
    return result;
}
