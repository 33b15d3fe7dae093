/*
 * Keeps analytics events in a local journal file and reads them back. Writing turns an event into
 * one JSON object on a line of its own and appends it; reading parses the file line by line and
 * passes over what it can't use. Both ask for the path anew on each call, and an empty path means
 * nothing is stored. The dependency check is separate: logging does not wait for it.
 */
#include "engine/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"

namespace gw {

ServiceTaskPtr AnalyticsService::checkAndFixDependencies() {
    auto task = services_.settleNext();
    // The status stays Unknown until the task settles, so callers should read it from the task's
    // completion, not right after the call.
    task->then([this](const ServiceTask&) { status_ = AnalyticsDependencyStatus::Available; });
    return task;
}

std::filesystem::path AnalyticsService::journalPath() const {
    const std::filesystem::path db = Settings::databasePath();
    return db.empty() ? db : db.parent_path() / services_.config().analyticsJournal;
}

void AnalyticsService::logEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> parameters) {
    const std::filesystem::path path = journalPath();
    if (path.empty()) {
        Log::warningf("Analytics event {} not kept: there is no data folder in this run", name);
        return;
    }
    nlohmann::json line;
    line["name"] = name;
    line["parameters"] = nlohmann::json::object();
    // Stored by key, so a repeated parameter keeps its last value: a=1 then a=2 is written as a=2.
    for (auto& [key, value] : parameters) line["parameters"][key] = value;
    // Cutting to milliseconds makes %S print three decimals: 5250 ms into a minute reads 05.250.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(DeviceClock::now());
    line["time"] = fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Done once per service object, before its first write; later lines end in a newline of their
    // own.
    if (!journalChecked_) {
        // A line an earlier run left cut short gets its end, so it alone is lost.
        journalChecked_ = true;
        std::ifstream last(path, std::ios::binary | std::ios::ate);
        // Opened at the end, so tellg is the file's size; a new journal has 0 and needs no repair.
        if (last && last.tellg() > 0) {
            last.seekg(-1, std::ios::end);
            if (last.get() != '\n') out << '\n';
        }
    }
    // dump() escapes line breaks inside strings, so an event can't spread over two lines.
    out << line.dump() << '\n' << std::flush;
    // Tested after the flush, so a failed open and a failed write are both reported here.
    if (!out) Log::errorf("Analytics event {} could not be written to {}", name, path.string());
}

std::vector<AnalyticsEvent> AnalyticsService::readJournal() const {
    std::vector<AnalyticsEvent> events;
    std::ifstream in(journalPath());
    int lineNo = 0;
    for (std::string text; std::getline(in, text);) {
        ++lineNo;
        // With exceptions off, bad text gives a discarded value, so one damaged line doesn't stop
        // the rest from being read.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            Log::warningf("Analytics journal line {} is damaged; skipped", lineNo);
            continue;
        }
        AnalyticsEvent e{j["name"].get<std::string>(), {}, j.value("time", "")};
        if (j.contains("parameters") && j["parameters"].is_object())
            for (const auto& [key, value] : j["parameters"].items())
                e.parameters.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
        events.push_back(std::move(e));
    }
    return events;
}

}  // namespace gw
