// Whether this run reaches the PostgreSQL server the suites use, as a test of its own, so
// that a plain `ctest` lists the PostgreSQL rows as skipped instead of passing in silence.
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tramonel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!test::engines().contains(data::Engine::Postgres))
        return 77; // engines() said SKIP, or stopped the run when the server is required
    try {
        test::TestDatabase t(data::Engine::Postgres, false);
        std::printf("PostgreSQL: %s\n", qPrintable(t.db().scalar("SELECT version()").toString()));
    } catch (const data::DbError& e) {
        std::fprintf(stderr, "PostgreSQL server unreachable: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
