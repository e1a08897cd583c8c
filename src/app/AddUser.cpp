/*
 * Adds a user or resets a password from the command line. readPasswordLine reads one line from
 * standard input, hiding the typing on a terminal. addUserCommand turns the name and password to
 * upper case and passes them to addOrResetUser.
 */
#include "app/AddUser.h"

#include "app/Users.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tramonel::app {

QString readPasswordLine(const QString& prompt)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved {};
    // Echo is turned off, and the prompt shown, only when stdin is a terminal whose settings could
    // be read.
    if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::cerr << prompt.toStdString() << std::flush;
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // The user's Enter was not echoed, so the newline is written here after the saved settings
        // are put back.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << std::endl;
    }
    // Drops the carriage return of CRLF input, so "abc\r\n" gives "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

int addUserCommand(
    const data::Database& db, const QString& name, const QString& password, QTextStream& out, QTextStream& err)
{
    const QString user = name.trimmed().toUpper();
    if (user.isEmpty()) {
        err << "Informe o nome do usuário: tramonel --add-user NOME\n";
        return 2;
    }
    if (password.isEmpty()) {
        err << "Senha vazia: nada foi gravado.\n";
        return 1;
    }
    const QString typed = password.toUpper();
    const UserChange change = addOrResetUser(db, user, typed);
    out << (change == UserChange::Added ? QString("Usuário %1 incluído.\n").arg(user)
                                        : QString("Senha do usuário %1 redefinida.\n").arg(user));
    // Printed only when upper-casing changed the password: "abc1" triggers it, "1234" does not.
    if (typed != password)
        out << "A senha foi gravada em maiúsculas, como a tela de entrada a digita.\n";
    return 0;
}

} // namespace tramonel::app
