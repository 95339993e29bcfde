/*
 * Finds the app's URL opener and installs the desktop one only if none is registered, so an
 * earlier one wins.
 */
#include "platform/url_opener.h"

#include <memory>

#include "engine/app/open_url.h"
#include "engine/core/app.h"

namespace plat {

void DesktopUrlOpener::open(std::string_view url) { eng::openUrl(url); }

UrlOpener& urlOpener(eng::App& app) {
    if (UrlOpener* o = app.findService<UrlOpener>()) return *o;
    return app.setService<UrlOpener>(std::make_shared<DesktopUrlOpener>());
}

}  // namespace plat
