#pragma once
#include <optional>
#include <string>
#include <vector>

namespace plat {

class ServicesDb;

// What the game's back office does to the online services, as an operator's command on the local
// database: ban and unban players, name the current store version, and look at what is stored.
// These bypass the players' rules on purpose; the game itself never runs them.
struct BackOfficeCommand {
    enum class Verb { Ban, Unban, SetVersion, List, Accounts, Init, Events };
    Verb verb = Verb::List;
    std::string uid;         // Ban, Unban
    std::string reason;      // Ban: "refund" or "cheat"
    std::string version;     // SetVersion: dotted numbers
    std::string collection;  // List
    std::string since;       // Events: a UTC day, YYYY-MM-DD; empty: from the first
    std::string eventName;   // Events: only events of this name; empty: all
};

// The words after "services". On a bad command answers none and `error` says what is wrong.
std::optional<BackOfficeCommand> parseBackOfficeCommand(const std::vector<std::string>& words, std::string& error);
const char* backOfficeUsage();
// Ban, unban and set-version change what the game reads; list and accounts only look.
bool backOfficeWrites(const BackOfficeCommand& command);

struct BackOfficeOutput {
    int exitCode = 0;
    std::string out;  // for the operator (and scripts): one line per document or account
    std::string err;
};
BackOfficeOutput runBackOffice(ServicesDb& db, const BackOfficeCommand& command);

struct BackOfficeAccount {
    std::string uid;
    std::string displayName;
    bool anonymous = false;
    std::vector<std::string> providers;  // provider names, in order
};
// One line of `services accounts`: user id, guest or linked providers, name.
std::string formatAccountLine(const BackOfficeAccount& account);

}  // namespace plat
