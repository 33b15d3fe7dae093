#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/ServiceTask.h"

namespace gw {

class Services;

enum class AnalyticsDependencyStatus { Unknown, Available, UnavailableOther };

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    std::string time;  // UTC, ISO 8601
};

// The analytics service. Events go to a journal in the data folder, one JSON
// line each ({"name", "parameters", "time"}), as a phone build would upload
// them. Each line is appended and flushed on its own, so a crash can at
// worst cut the last line short; the reader skips such a line.
class AnalyticsService {
public:
    explicit AnalyticsService(Services& services) : services_(services) {}

    // Completes with the status "available": the desktop needs nothing more.
    ServiceTaskPtr checkAndFixDependencies();
    AnalyticsDependencyStatus dependencyStatus() const { return status_; }

    void logEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> parameters = {});

    // Beside the settings database; empty when the settings live in memory.
    std::filesystem::path journalPath() const;
    std::vector<AnalyticsEvent> readJournal() const;

private:
    Services& services_;
    AnalyticsDependencyStatus status_ = AnalyticsDependencyStatus::Unknown;
    bool journalChecked_ = false;
};

}  // namespace gw
