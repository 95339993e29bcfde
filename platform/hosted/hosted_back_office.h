#pragma once
#include <optional>
#include <string>

#include "platform/back_office.h"

namespace plat {

// `services --server URL init`: creates or upgrades the schema on the database that URL names (as
// its owner: the URL's user must be allowed to create a schema there) and the login role
// vellumcairn_player, whose only right is to call the game's functions. `playerPassword` sets the
// role's password (sent to the server only as its SCRAM verifier); none keeps the one it has, and a
// role that does not exist yet is refused without one. `storeVersion` becomes the store's current
// version when the database names none yet.
BackOfficeOutput InitHostedServices(const std::string& url, const std::optional<std::string>& playerPassword,
                                    const std::string& storeVersion);

// The other back-office commands, on the server as the operator (the URL's user).
BackOfficeOutput RunHostedBackOffice(const std::string& url, const BackOfficeCommand& command);

// The layout this build knows: the number of its last schema step.
int HostedSchemaLayout();

}  // namespace plat
