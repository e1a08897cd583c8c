#pragma once

namespace tramonel::app {

// The whole program: settings, database, schema, first user or login, event loop.
// Returns the exit code.
int run(int argc, char** argv);

} // namespace tramonel::app
