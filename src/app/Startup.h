#pragma once

#include "data/ConnectionSettings.h"

#include <functional>
#include <memory>

namespace tramonel::data {
class Database;
}

namespace tramonel::app {

class Screens;

// The whole program: settings, database, schema, first user or login, event loop.
// Returns the exit code.
int run(int argc, char** argv);

using ScreensFactory = std::function<std::unique_ptr<Screens>(const data::Database&)>;

// Everything once the application object exists: opens and upgrades the database, asks
// for the server's password when the server wants one the settings did not give, for the
// first user when there is none, creates the screens (with `makeScreens` when
// given) and shows the login, then runs `eventLoop` while the screens live and returns
// what it returns. A failure on the way is shown in the one start-up error box and
// returns 1.
int start(const data::ConnectionSettings& settings, const std::function<int(Screens&)>& eventLoop,
    const ScreensFactory& makeScreens = {});

} // namespace tramonel::app
