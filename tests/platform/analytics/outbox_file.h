#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/outbox_line.h"

namespace analytics_test {

// Every event of an outbox file that reads, in the order written.
inline std::vector<plat::OutboxEvent> OutboxEventsIn(const std::filesystem::path& file) {
    std::vector<plat::OutboxEvent> out;
    std::ifstream in(file);
    plat::OutboxEvent e;
    for (std::string l; std::getline(in, l);)
        if (plat::ParseOutboxLine(l, e)) out.push_back(e);
    return out;
}

}  // namespace analytics_test
