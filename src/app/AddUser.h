#pragma once

#include "data/Database.h"

#include <QString>
#include <QTextStream>

namespace tramonel::app {

// One line from standard input, without echo when it is a terminal (prompt on stderr).
QString readPasswordLine(const QString& prompt);

// "tramonel --add-user NAME": adds the user or resets its password. Name and password
// are stored in upper case, as the login boxes type them. Returns the exit code; the
// password is never written out.
int addUserCommand(
    const data::Database& db, const QString& name, const QString& password, QTextStream& out, QTextStream& err);

} // namespace tramonel::app
