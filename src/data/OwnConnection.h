#pragma once

#include "data/ConnectionSettings.h"
#include "data/Database.h"

#include <functional>

namespace tramonel::data {

// Runs `work` on a connection of its own (a connection belongs to the thread that opened
// it), named `prefix` and a number, then closes and removes it. Returns why it failed:
// the DbError's text, or "" when it succeeded.
QString withOwnConnection(
    const ConnectionSettings& settings, const QString& prefix, const std::function<void(const Database&)>& work);

} // namespace tramonel::data
