// Kills a process in the middle of its saves and checks what it left behind.
//
//   tramonel-crashrun [--kills N] [--type NAME] [--seed N] [--max-delay MS]
//
// For each multi-statement save (or the one named), on a new SQLite file: N times, a
// child process saves in a loop through the stores and is killed with SIGKILL a random
// moment after it began its first, second or third save; then the file is opened again and checked (integrity_check,
// every trip with its movement and advance agreeing with it, nothing left of a deleted trip, every fueling with exactly
// the bank transaction it should have, every new employee with his own licence, every bank transaction whole, no
// identifier twice). Exits 0 when every check passed.
#include "SaveTypes.h"
#include "schema/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace tramonel;

namespace {

// What the child writes to its pipe around each save under test.
constexpr char saveBegins = 'b';
constexpr char saveEnded = 'e';

[[noreturn]] void child(const data::ConnectionSettings& settings, const reliability::SaveType& type, int first, int out)
{
    try {
        const data::Database db = data::Database::open(settings, "crashrun-child");
        for (int k = first;; ++k) {
            const qint64 subject = type.setup(db, k);
            if (write(out, &saveBegins, 1) != 1)
                _exit(4);
            type.save(db, subject, k);
            if (write(out, &saveEnded, 1) != 1)
                _exit(4);
        }
    } catch (const data::DbError& e) {
        QTextStream(stderr) << "o processo filho falhou ao gravar: " << e.text() << "\n";
    }
    _exit(3);
}

struct Tally {
    int kills = 0;
    int killedInsideSave = 0;
    qint64 saves = 0;
};

// One kill: true when the child was killed (not dead on its own) and what it wrote was read.
// The kill comes `delayMs` after the child began its `nth` save under test, so that it
// lands in that save or just past it whatever time the saves and their setup take.
bool killOnce(const data::ConnectionSettings& settings, const reliability::SaveType& type, int first, int nth,
    int delayMs, Tally& tally)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        close(fds[0]);
        child(settings, type, first, fds[1]);
    }
    close(fds[1]);
    char last = 0;
    for (int begun = 0; begun < nth;) {
        if (read(fds[0], &last, 1) != 1) { // the child died on its own
            waitpid(pid, nullptr, 0);
            close(fds[0]);
            return false;
        }
        begun += last == saveBegins;
        tally.saves += last == saveEnded;
    }
    usleep(useconds_t(delayMs) * 1000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n; ++i)
            tally.saves += buffer[i] == saveEnded;
        last = buffer[n - 1];
    }
    close(fds[0]);
    ++tally.kills;
    tally.killedInsideSave += last == saveBegins;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool runType(QTextStream& out, const reliability::SaveType& type, int kills, int maxDelay, QRandomGenerator& rng)
{
    QTemporaryDir dir;
    data::ConnectionSettings settings;
    settings.engine = data::Engine::Sqlite;
    settings.sqlitePath = dir.filePath("crashrun.db");
    {
        data::Database db = data::Database::open(settings, "crashrun");
        schema::migrate(db);
        reliability::seedRegistries(db);
        db.close();
    }
    QElapsedTimer clock;
    clock.start();
    Tally tally;
    for (int i = 0; i < kills; ++i) {
        const int delay = int(rng.bounded(maxDelay + 1));
        if (!killOnce(settings, type, (i + 1) * 100000, 1 + int(rng.bounded(3)), delay, tally)) {
            out << type.name << ": o processo filho terminou antes de ser morto\n";
            return false;
        }
        data::Database db = data::Database::open(settings, "crashrun");
        const QStringList problems = reliability::problems(db);
        db.close();
        if (!problems.isEmpty()) {
            out << type.name << QString(": depois da morte %1 (aos %2 ms):\n").arg(i + 1).arg(delay);
            for (const QString& p : problems.mid(0, 20))
                out << "  " << p << "\n";
            return false;
        }
    }
    out << QString("%1: %2 mortes (%3 no meio da gravação), %4 gravações completas, %5 s, banco íntegro\n")
               .arg(type.name, -24)
               .arg(tally.kills)
               .arg(tally.killedInsideSave)
               .arg(tally.saves)
               .arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption kills("kills", "Mortes por tipo de gravação.", "N", "30");
    const QCommandLineOption type("type", "Só este tipo de gravação.", "nome");
    const QCommandLineOption seed("seed", "Semente dos atrasos aleatórios.", "N");
    const QCommandLineOption maxDelay(
        "max-delay", "Maior atraso, em ms, entre o início de uma gravação e a morte.", "MS", "20");
    parser.addOptions({ kills, type, seed, maxDelay });
    parser.process(app);

    QTextStream out(stdout);
    const quint32 s = parser.isSet(seed) ? parser.value(seed).toUInt() : QRandomGenerator::system()->generate();
    QRandomGenerator rng(s);
    out << "semente " << s << "\n";
    out.flush();
    bool ok = true;
    for (const reliability::SaveType& t : reliability::saveTypes()) {
        if (parser.isSet(type) && t.name != parser.value(type))
            continue;
        ok = runType(out, t, parser.value(kills).toInt(), parser.value(maxDelay).toInt(), rng) && ok;
        out.flush();
    }
    return ok ? 0 : 1;
}
