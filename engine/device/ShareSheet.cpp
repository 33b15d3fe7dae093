/*
 * Copies text to SDL's clipboard when video is running and remembers the last successful share.
 */
#include "engine/device/ShareSheet.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace gw {

ShareSheet::Outcome ShareSheet::Share(std::string_view title, std::string_view text) {
    if (text.empty()) {
        Log::error("Nothing to share: the text is empty");
        return Outcome::Failed;
    }
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string copy(text);
    // SDL's clipboard needs its video subsystem, which only a window starts.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::errorf("Could not put the shared text on the clipboard: {}", SDL_GetError());
        return Outcome::Failed;
    }
    // Set only after the copy succeeded, so a failed share keeps the previous values.
    title_ = title;
    clipboard_ = copy;
    Log::infof("Shared to the clipboard: {}", clipboard_);
    return Outcome::CopiedToClipboard;
}

}  // namespace gw
