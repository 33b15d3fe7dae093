#pragma once

#include <string>
#include <string_view>

namespace gw {

// The system's share sheet. The desktop has none, so the text goes to the
// clipboard instead: SDL's while a window is up, and in every run a copy
// kept here, so headless runs and tests can see what was shared.
class ShareSheet {
public:
    enum class Outcome { SheetShown, CopiedToClipboard, Failed };

    // `title` heads the sheet on a phone; the clipboard takes only `text`.
    static Outcome Share(std::string_view title, std::string_view text);

    // What the last share put on the clipboard; empty when nothing was.
    static const std::string& clipboard() { return clipboard_; }
    static const std::string& lastTitle() { return title_; }
    static void clear() {
        clipboard_.clear();
        title_.clear();
    }

private:
    static inline std::string clipboard_;
    static inline std::string title_;
};

}  // namespace gw
