#include "app/scenario/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gw {
namespace {

struct CommandInfo {
    int minArgs;
    int maxArgs;
    ScenarioRunner::Handler handler;
};

std::map<std::string, CommandInfo, std::less<>>& commands() {
    static std::map<std::string, CommandInfo, std::less<>> c;
    return c;
}
}  // namespace

void ScenarioRunner::registerCommand(std::string words, int minArgs, int maxArgs, Handler handler) {
    commands()[std::move(words)] = {minArgs, maxArgs, std::move(handler)};
}

ScenarioRunner::ScenarioRunner(Engine& engine) : engine_(engine) {
    static const bool once =
        (registerCoreCommands(), registerInputCommands(), registerUICommands(), registerRenderCommands(),
         registerGameCommands(), registerAdCommands(), registerKitCommands(), registerBotCommands(), true);
    (void)once;
}

bool ScenarioRunner::tokenize(std::string_view text, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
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
    return ec == std::errc() && p == e;
}

bool ScenarioRunner::parseFloat(const Token& t, float& out) {
    if (t.quoted) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}

int ScenarioRunner::runFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path.string() << ": cannot open scenario file\n";
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return run(ss.str(), path.string());
}

int ScenarioRunner::run(std::string_view text, const std::string& fileName) {
    // The whole file is checked before anything runs, so a typo on the last
    // line does not cost a long run.
    std::vector<Parsed> script;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(raw, tokens, error)) {
            std::cerr << fileName << ":" << number << ": " << error << "\n";
            return 2;
        }
        if (tokens.empty()) continue;
        if (tokens[0].quoted) {
            std::cerr << fileName << ":" << number << ": a line must start with a command\n";
            return 2;
        }
        const CommandInfo* info = nullptr;
        size_t words = 0;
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
        if (!info) {
            std::cerr << fileName << ":" << number << ": unknown command '" << tokens[0].text
                      << (tokens.size() > 1 && !tokens[1].quoted ? " " + tokens[1].text : std::string()) << "'\n";
            return 2;
        }
        Parsed p;
        p.line.file = fileName;
        p.line.number = number;
        p.line.args.assign(tokens.begin() + long(words), tokens.end());
        const int n = int(p.line.args.size());
        if (n < info->minArgs || n > info->maxArgs) {
            std::cerr << fileName << ":" << number << ": wrong number of arguments for '" << tokens[0].text
                      << (words == 2 ? " " + tokens[1].text : std::string()) << "'\n";
            return 2;
        }
        p.handler = &info->handler;
        script.push_back(std::move(p));
    }

    Log::setCapture(true);
    for (const Parsed& p : script) {
        const Outcome o = (*p.handler)(*this, p.line);
        if (o.kind == Outcome::Failed) {
            std::cerr << p.line.file << ":" << p.line.number << ": " << o.message << "\n";
            return 1;
        }
        if (o.kind == Outcome::BadInput) {
            std::cerr << p.line.file << ":" << p.line.number << ": " << o.message << "\n";
            return 2;
        }
        if (engine_.quitRequested()) break;
    }
    return 0;
}

bool ScenarioRunner::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.frame();
    }
    return done();
}

}  // namespace gw
