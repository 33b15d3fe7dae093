/*
 * Turns scenario text into a list of command calls and plays them in file order against the
 * engine. Handlers sit in one process-wide table that the constructor, or the static check(),
 * fills before anything is looked up in it. parse() splits each line into tokens, finds its
 * command, tests the arguments and stores a pointer to the table's handler; run() starts calling
 * handlers after the whole text has passed. Handlers advance the game through engine(), and run()
 * stops at the first outcome that is not Ok or once the engine asks to quit.
 */
#include "app/scenario/ScenarioRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gw {
namespace {

// An empty check means the argument count is the sole test before the handler runs.
struct CommandInfo {
    int minArgs;
    int maxArgs;
    ScenarioRunner::Handler handler;
    ScenarioRunner::Check check;
};

// Parsed lines keep pointers to handlers stored here. Map nodes stay put when others are inserted,
// so those pointers hold as long as entries are not erased.
std::map<std::string, CommandInfo, std::less<>>& commands() {
    static std::map<std::string, CommandInfo, std::less<>> c;
    return c;
}
}  // namespace

void ScenarioRunner::registerCommand(std::string words, int minArgs, int maxArgs, Handler handler, Check check) {
    // Registering the same words again replaces the earlier entry without notice.
    commands()[std::move(words)] = {minArgs, maxArgs, std::move(handler), std::move(check)};
}

void ScenarioRunner::registerAllCommands() {
    // The static's initializer runs once per process, so further runners and check() calls cost
    // nothing. A new group of commands has to be added to this list to be found.
    static const bool once =
        (registerCoreCommands(), registerInputCommands(), registerUICommands(), registerRenderCommands(),
         registerGameCommands(), registerAdCommands(), registerKitCommands(), registerBotCommands(), true);
    (void)once;
}

ScenarioRunner::ScenarioRunner(Engine& engine) : engine_(engine) { registerAllCommands(); }

bool ScenarioRunner::tokenize(std::string_view text, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A # also ends a bare word, so Button#2 reads as Button and the rest is dropped. A
            // name holding # or a space must be quoted.
            break;
        } else if (c == '"') {
            // Marked quoted even when empty, so "" still counts as an argument, and a quoted
            // number is refused by parseInt and parseFloat.
            Token t{{}, true};
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char n = text[i + 1];
                    t.text += n == 'n' ? '\n' : n;
                    i += 2;
                } else if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    t.text += text[i++];
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            out.push_back(std::move(t));
        } else {
            Token t;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#') t.text += text[i++];
            out.push_back(std::move(t));
        }
    }
    return true;
}

bool ScenarioRunner::parseInt(const Token& t, int& out) {
    if (t.quoted) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // Requiring p == e refuses trailing characters: 12x parses as 12 but stops before the x. out
    // may already hold 12 by then, so callers must go by the result.
    return ec == std::errc() && p == e;
}

bool ScenarioRunner::parseFloat(const Token& t, float& out) {
    if (t.quoted) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // from_chars accepts inf and nan as numbers, hence the finiteness test.
    return ec == std::errc() && p == e && std::isfinite(out);
}

bool ScenarioRunner::readFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    // Non-blocking, so opening a FIFO with no writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("{}: cannot open scenario file: {}", path.string(), std::strerror(errno));
        return false;
    }
    struct stat st {};
    // The message is built before the lambda closes the file, so strerror(errno) still describes
    // the call that failed.
    const auto fail = [&](std::string message) {
        ::close(fd);
        error = fmt::format("{}: {}", path.string(), message);
        return false;
    };
    // Asks about the open descriptor, not the path, so the file tested is the one read below.
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("a scenario must be a regular file");
    const std::string tooBig = fmt::format("a scenario holds at most {} bytes", kMaxFileBytes);
    if (size_t(st.st_size) > kMaxFileBytes) return fail(tooBig);
    // Read up to one byte past the limit: a file that grew since is refused too.
    text.assign(kMaxFileBytes + 1, '\0');
    size_t have = 0;
    // read may return fewer bytes than asked, so it repeats until end of file or a full buffer.
    // With a limit of 1048576 the buffer is 1048577: a file of exactly the limit passes, one more
    // byte fails.
    while (have < text.size()) {
        const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        have += size_t(n);
    }
    ::close(fd);
    if (have > kMaxFileBytes) {
        error = fmt::format("{}: {}", path.string(), tooBig);
        return false;
    }
    text.resize(have);
    text.shrink_to_fit();  // the read room was the limit's, a megabyte, for the whole run
    return true;
}

bool ScenarioRunner::isWord(const Token& t, std::initializer_list<std::string_view> allowed) {
    return !t.quoted && std::find(allowed.begin(), allowed.end(), t.text) != allowed.end();
}

ScenarioRunner::Check ScenarioRunner::usage(bool (*wellFormed)(const Line&), std::string message) {
    // The closure owns its message, since the table keeps it long after registration.
    return [wellFormed, message = std::move(message)](const Line& l) { return wellFormed(l) ? std::string() : message; };
}

int ScenarioRunner::runFile(const std::filesystem::path& path) {
    std::string text, error;
    if (!readFile(path, text, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    return run(text, path.string());
}

bool ScenarioRunner::parse(std::string_view text, const std::string& fileName, std::vector<Parsed>& script, std::string& error) {
    // The whole file is checked before anything runs, so a typo on the last
    // line does not cost a long run.
    int number = 0;
    size_t pos = 0;
    auto bad = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", fileName, number, what);
        return false;
    };
    // With <=, empty text or a final newline yields one last blank line, which is skipped. For
    // "tap A\n", pos goes 0, 6, 7 and the loop ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        std::vector<Token> tokens;
        std::string why;
        if (!tokenize(raw, tokens, why)) return bad(why);
        if (tokens.empty()) continue;
        if (tokens[0].quoted) return bad("a line must start with a command");
        const CommandInfo* info = nullptr;
        size_t words = 0;
        // Two words are tried before one: touch down 1 640 360 matches "touch down" with three
        // arguments, while tap Play falls back to "tap" with one. Quoting the second word keeps it
        // an argument.
        if (tokens.size() >= 2 && !tokens[1].quoted) {
            auto it = commands().find(tokens[0].text + " " + tokens[1].text);
            if (it != commands().end()) {
                info = &it->second;
                words = 2;
            }
        }
        if (!info) {
            auto it = commands().find(tokens[0].text);
            if (it != commands().end()) {
                info = &it->second;
                words = 1;
            }
        }
        const std::string name = words == 2 ? tokens[0].text + " " + tokens[1].text : tokens[0].text;
        if (!info)
            return bad(fmt::format("unknown command '{}{}'", tokens[0].text,
                                   tokens.size() > 1 && !tokens[1].quoted ? " " + tokens[1].text : std::string()));
        Parsed p;
        p.line.file = fileName;
        p.line.number = number;
        p.line.args.assign(tokens.begin() + long(words), tokens.end());
        const int n = int(p.line.args.size());
        // The count comes first because checks index args without testing its size.
        if (n < info->minArgs || n > info->maxArgs) return bad(fmt::format("wrong number of arguments for '{}'", name));
        if (info->check)
            if (std::string wrong = info->check(p.line); !wrong.empty()) return bad(wrong);
        p.handler = &info->handler;
        script.push_back(std::move(p));
    }
    return true;
}

std::string ScenarioRunner::check(std::string_view text, const std::string& fileName) {
    registerAllCommands();
    std::vector<Parsed> script;
    std::string error;
    // The result can be ignored: error stays empty on success, and each refusal fills it.
    parse(text, fileName, script, error);
    return error;
}

int ScenarioRunner::run(std::string_view text, const std::string& fileName) {
    std::vector<Parsed> script;
    if (std::string error; !parse(text, fileName, script, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    Log::setCapture(true);
    for (const Parsed& p : script) {
        const Outcome o = (*p.handler)(*this, p.line);
        if (o.kind != Outcome::Ok) {
            std::cerr << p.line.file << ":" << p.line.number << ": " << o.message << "\n";
            // An expectation that did not hold is 1; a line the game cannot carry out as written is 2.
            return o.kind == Outcome::Failed ? 1 : 2;
        }
        // Quitting skips the remaining lines and still returns 0.
        if (engine_.quitRequested()) break;
    }
    return 0;
}

bool ScenarioRunner::runUntil(const std::function<bool()>& done, int maxFrames) {
    // Tests before each frame and once after the last, so a condition that already holds costs no
    // frame, and a budget of 0 still gets one test.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.frame();
    }
    return done();
}

}  // namespace gw
