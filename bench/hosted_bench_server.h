#pragma once
// The throwaway PostgreSQL server of a hosted-services benchmark run (tests/hosted/pg_server.sh), or
// the server whose operator URL VELLUM_BENCH_SERVER names; and the percentiles the runs print.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/hosted/hosted_back_office.h"
#include "platform/hosted/pg_connection.h"

namespace bench_hosted {

// Started once, stopped when the program ends. `prefix` names its folder and its databases.
struct Server {
    std::string prefix, dir, url;
    bool own = false;
    explicit Server(std::string name) : prefix(std::move(name)) {
        if (const char* given = std::getenv("VELLUM_BENCH_SERVER")) {
            url = given;
            return;
        }
        dir = (std::filesystem::temp_directory_path() / ("vellum-" + prefix + "-bench-pg-" + std::to_string(getpid())))
                  .string();
        own = std::system(("sh " VELLUM_SOURCE_DIR "/tests/hosted/pg_server.sh start '" + dir + "'").c_str()) == 0;
        std::ifstream in(dir + "/operator_url");
        std::getline(in, url);
    }
    ~Server() {
        if (own) std::system(("sh " VELLUM_SOURCE_DIR "/tests/hosted/pg_server.sh stop '" + dir + "'").c_str());
    }
    // A fresh database laid out by init; answers the operator's and the player's URLs.
    bool database(const char* playerPassword, std::string& operatorUrl, std::string& playerUrl, std::string& error) {
        auto c = plat::pg::Connection::open(url, {}, error);
        if (!c) return false;
        std::random_device rd;
        const std::string name = prefix + std::to_string(rd());
        if (plat::pg::Reply r = c->script("CREATE DATABASE " + name); !r.ok) {
            error = r.message;
            return false;
        }
        operatorUrl = url.substr(0, url.rfind('/') + 1) + name;
        const std::size_t start = operatorUrl.find("://") + 3;
        playerUrl = operatorUrl.substr(0, start) + "vellumcairn_player:" + playerPassword +
                    operatorUrl.substr(operatorUrl.find('@', start));
        const auto init = plat::InitHostedServices(operatorUrl, playerPassword, "1.0.0");
        error = init.err;
        return init.exitCode == 0;
    }
};

inline double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

}  // namespace bench_hosted
