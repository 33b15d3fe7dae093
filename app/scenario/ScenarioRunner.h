#pragma once

#include <filesystem>
#include <functional>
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

    // Later layers add their commands ("tap", "touch down", "expect text"...).
    // A command is one or two words; minArgs/maxArgs are checked before the run.
    static void registerCommand(std::string words, int minArgs, int maxArgs, Handler handler);

    explicit ScenarioRunner(Engine& engine);

    int runFile(const std::filesystem::path& path);
    int run(std::string_view text, const std::string& fileName);

    Engine& engine() { return engine_; }
    // Runs frames until the predicate holds or the frame budget is spent.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    // A tap on the named control as a finger would make it (fails when it is
    // hidden or covered); other commands use it to press what a player would.
    Outcome tap(const std::string& name);

    static bool parseInt(const Token& t, int& out);
    static bool parseFloat(const Token& t, float& out);

private:
    struct Parsed {
        Line line;
        const Handler* handler = nullptr;
    };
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
