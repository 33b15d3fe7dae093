#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Engine;

// Runs a scenario file against the live game: one command a line, `#`
// comments, quoted texts. Exit codes: 0 all held, 1 an expectation failed,
// 2 the file itself is bad (unknown command, malformed line, missing file).
class ScenarioRunner {
public:
    struct Token {
        std::string text;
        bool quoted = false;
    };
    struct Line {
        std::string file;
        int number = 0;
        std::vector<Token> args;  // after the command words
    };
    struct Outcome {
        enum Kind { Ok, Failed, BadInput } kind = Ok;
        std::string message;  // "expected …, got …" or what is wrong with the line
        static Outcome ok() { return {}; }
        static Outcome failed(std::string m) { return {Failed, std::move(m)}; }
        static Outcome bad(std::string m) { return {BadInput, std::move(m)}; }
    };
    using Handler = std::function<Outcome(ScenarioRunner&, const Line&)>;
    // What is wrong with a line's arguments, or "" when they are well formed.
    using Check = std::function<std::string(const Line&)>;

    // Later layers add their commands ("tap", "touch down", "expect text"...).
    // A command is one or two words; minArgs/maxArgs and `check` are applied
    // to every line before the first runs, so a handler gets well-formed
    // arguments and a malformed line is a usage error wherever it stands.
    static void registerCommand(std::string words, int minArgs, int maxArgs, Handler handler, Check check = {});

    // Longest a single line may run the game, so a typo cannot hang a run.
    static constexpr float kMaxWaitSeconds = 3600;
    static constexpr int kMaxFrames = 216000;  // an hour at 60 frames a second

    explicit ScenarioRunner(Engine& engine);

    int runFile(const std::filesystem::path& path);
    // Reads every line without running any: "" when the whole text is well
    // formed, else "FILE:LINE: what is wrong".
    static std::string check(std::string_view text, const std::string& fileName);
    // A scenario is a regular file of at most kMaxFileBytes: a device, a FIFO
    // or a folder is refused without waiting on it. False with `error` set
    // ("FILE: what is wrong") when it cannot be taken.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static bool readFile(const std::filesystem::path& path, std::string& text, std::string& error);
    int run(std::string_view text, const std::string& fileName);

    Engine& engine() { return engine_; }
    // Runs frames until the predicate holds or the frame budget is spent.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    // A tap on the named control as a finger would make it (fails when it is
    // hidden or covered); other commands use it to press what a player would.
    Outcome tap(const std::string& name);

    // A warning that only says a download found no server (no network, or the
    // kit's hosts, which never resolve in a test run).
    static bool isOfflineDownloadLine(std::string_view text);

    static bool parseInt(const Token& t, int& out);
    // Finite numbers only: nan and infinities are refused.
    static bool parseFloat(const Token& t, float& out);
    // Whether the line's first argument is a whole number.
    static bool wholeArgument(const Line& l) {
        int n;
        return parseInt(l.args[0], n);
    }
    // An unquoted word of `allowed`.
    static bool isWord(const Token& t, std::initializer_list<std::string_view> allowed);
    // The check of a command whose arguments `wellFormed` accepts; `message` says how it is written.
    static Check usage(bool (*wellFormed)(const Line&), std::string message);
    // A whole number within lo..hi, or a number within lo..hi.
    static bool parseInt(const Token& t, int lo, int hi, int& out) { return parseInt(t, out) && out >= lo && out <= hi; }
    static bool parseFloat(const Token& t, float lo, float hi, float& out) { return parseFloat(t, out) && out >= lo && out <= hi; }

private:
    struct Parsed {
        Line line;
        const Handler* handler = nullptr;
    };
    static void registerAllCommands();
    static bool parse(std::string_view text, const std::string& fileName, std::vector<Parsed>& script, std::string& error);
    static void registerCoreCommands();   // CoreCommands.cpp
    static void registerInputCommands();  // InputCommands.cpp
    static void registerUICommands();     // UICommands.cpp
    static void registerRenderCommands(); // RenderCommands.cpp
    static void registerGameCommands();   // GameCommands.cpp
    static void registerAdCommands();     // AdCommands.cpp
    static void registerKitCommands();    // KitCommands.cpp
    static void registerBotCommands();    // BotCommands.cpp
    static bool tokenize(std::string_view text, std::vector<Token>& out, std::string& error);

    Engine& engine_;
};

}  // namespace gw
