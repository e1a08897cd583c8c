/*
 * Tests login checking, password hashing and the add-user command against a fresh test database
 * for each engine row. Rows go straight into usuario through addUser, then app::verifyLogin is
 * called and its LoginResult compared, while storedPassword reads senha back to see whether a
 * login rewrote it. The cases require that the name match exactly and with case, that only the
 * lowest codigo of a repeated name is checked, and that a NULL senha accepts an empty password. A
 * plain stored password must be replaced by an argon2id hash on its first good login, and
 * addUserCommand is checked for its messages, exit codes and the rows it leaves.
 */
#include "app/AddUser.h"
#include "app/Users.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using app::LoginResult;
using data::Database;
using data::Engine;

namespace {

// Inserts one usuario row with the same text as nome and usuario; senha is bound as given, so a
// null QVariant stores no password and a plain string stores plain text.
void addUser(const Database& db, int codigo, const QString& user, const QVariant& senha)
{
    db.exec("INSERT INTO usuario (codigo, nome, senha, usuario) VALUES (:codigo, :nome, :senha, :usuario)",
        { { ":codigo", codigo }, { ":nome", user }, { ":senha", senha }, { ":usuario", user } });
}

// Reads senha of one row as text; a NULL senha comes back as an empty QString.
QString storedPassword(const Database& db, int codigo)
{
    return db.scalar("SELECT senha FROM usuario WHERE codigo = :c", { { ":c", codigo } }).toString();
}

} // namespace

class TestUsers : public QObject {
    Q_OBJECT
private slots:
    // One data row per engine from test::addEngineRows, read by the test body as the int column
    // engine.
    void checksNameAndPassword_data() { test::addEngineRows(); }
    void checksNameAndPassword()
    {
        QFETCH(int, engine);
        // Each test builds its own TestDatabase for that engine, so rows from other tests are not
        // seen.
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        addUser(db, 1, "ANA", app::hashPassword("S3NHA"));
        // Two rows of one name: only the first (lowest codigo) is checked.
        addUser(db, 2, "BETO", app::hashPassword("PRIMEIRA"));
        addUser(db, 3, "BETO", app::hashPassword("SEGUNDA"));
        addUser(db, 4, "CAIO", QVariant()); // no password at all
        addUser(db, 5, "", QVariant()); // a row without a name is never reached
        // The quote in this name checks that login binds the name as data: D'AVILA logs in, and
        // the case made of quotes and OR matches no row at all.
        addUser(db, 6, "D'AVILA", app::hashPassword("X"));

        // Each case is a typed name and password with the result verifyLogin must give; "ana" and
        // "ANA " being unknown shows that names are neither trimmed nor case-folded.
        const struct {
            const char* user;
            const char* password;
            LoginResult expected;
        } cases[] = {
            { "ANA", "S3NHA", LoginResult::Ok },
            { "ANA", "s3nha", LoginResult::WrongPassword },
            { "ANA", "", LoginResult::WrongPassword },
            { "ana", "S3NHA", LoginResult::UnknownUser },
            { "ANA ", "S3NHA", LoginResult::UnknownUser },
            { "ZECA", "S3NHA", LoginResult::UnknownUser },
            { "", "", LoginResult::UnknownUser },
            { "BETO", "PRIMEIRA", LoginResult::Ok },
            { "BETO", "SEGUNDA", LoginResult::WrongPassword },
            { "CAIO", "", LoginResult::Ok },
            { "CAIO", "X", LoginResult::WrongPassword },
            { "D'AVILA", "X", LoginResult::Ok },
            { "' OR '1'='1", "", LoginResult::UnknownUser },
        };
        // The failure message names the pair that failed, for example "ANA / s3nha".
        for (const auto& c : cases)
            QVERIFY2(app::verifyLogin(db, c.user, c.password) == c.expected,
                qPrintable(QString("%1 / %2").arg(c.user, c.password)));
    }

    void plainPasswordIsReplacedByItsHashOnce_data() { test::addEngineRows(); }
    void plainPasswordIsReplacedByItsHashOnce()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // Stored as plain text, so the wrong-case attempt at 78 is compared against "ABC123" as
        // typed and fails.
        addUser(db, 1, "ANA", "ABC123");
        addUser(db, 2, "ANA", "ABC123"); // second row of the name: left alone

        QCOMPARE(app::verifyLogin(db, "ANA", "abc123"), LoginResult::WrongPassword);
        QCOMPARE(storedPassword(db, 1), QString("ABC123")); // a failure writes nothing

        QCOMPARE(app::verifyLogin(db, "ANA", "ABC123"), LoginResult::Ok);
        const QString hash = storedPassword(db, 1);
        // The hash keeps its algorithm prefix, which is what tells a hashed senha from a plain
        // one.
        QVERIFY2(hash.startsWith("$argon2id$"), qPrintable(hash));
        QVERIFY(!hash.contains("ABC123"));
        // Login reads only row 1, so row 2 keeps its plain text.
        QCOMPARE(storedPassword(db, 2), QString("ABC123"));

        QCOMPARE(app::verifyLogin(db, "ANA", "ABC123"), LoginResult::Ok);
        QCOMPARE(storedPassword(db, 1), hash); // hashed once, then only verified
        QCOMPARE(app::verifyLogin(db, "ANA", "ABC124"), LoginResult::WrongPassword);
    }

    void hashesAreSaltedArgon2id()
    {
        const QString a = app::hashPassword("SENHA");
        const QString b = app::hashPassword("SENHA");
        QVERIFY(a.startsWith("$argon2id$"));
        // Two hashes of the same password differ, so each call draws its own salt; both must still
        // verify.
        QVERIFY(a != b);
        QVERIFY(app::passwordMatches(a, "SENHA") && app::passwordMatches(b, "SENHA"));
        QVERIFY(!app::passwordMatches(a, "SENHA "));
        // A value with the hash prefix but unusable content must be refused, not matched.
        QVERIFY(!app::passwordMatches("$argon2id$corrompido", "SENHA"));
    }

    void addUserCommandAddsAndResets_data() { test::addEngineRows(); }
    void addUserCommandAddsAndResets()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // ANA takes codigo 7 with a plain password, so the user added at 113 gets 8, one above the
        // largest codigo.
        addUser(db, 7, "ANA", "VELHA");

        QString out, err;
        QTextStream o(&out), e(&err);
        // The name is stored upper-case (fulano becomes FULANO) and so is the password, which is
        // why "SEGREDO1" logs in at 120; the output must not show the password in any case.
        QCOMPARE(app::addUserCommand(db, "fulano", "segredo1", o, e), 0);
        o.flush();
        QCOMPARE(out,
            QString("Usuário FULANO incluído.\nA senha foi gravada em maiúsculas, como a tela de entrada a digita.\n"));
        QVERIFY(!out.contains("SEGREDO1", Qt::CaseInsensitive));
        QCOMPARE(db.scalar("SELECT codigo FROM usuario WHERE usuario = :u", { { ":u", "FULANO" } }).toInt(), 8);
        QVERIFY(storedPassword(db, 8).startsWith("$argon2id$"));
        QCOMPARE(app::verifyLogin(db, "FULANO", "SEGREDO1"), LoginResult::Ok);

        out.clear();
        // An existing name gets its password reset instead of a second row, after which the old
        // password fails.
        QCOMPARE(app::addUserCommand(db, "ANA", "NOVA", o, e), 0);
        o.flush();
        QCOMPARE(out, QString("Senha do usuário ANA redefinida.\n"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM usuario WHERE usuario = :u", { { ":u", "ANA" } }).toInt(), 1);
        QCOMPARE(app::verifyLogin(db, "ANA", "VELHA"), LoginResult::WrongPassword);
        QCOMPARE(app::verifyLogin(db, "ANA", "NOVA"), LoginResult::Ok);

        out.clear();
        // An empty password returns 1 and a blank name returns 2; neither writes a row, so the
        // count stays 2 (ANA and FULANO).
        QCOMPARE(app::addUserCommand(db, "BIA", "", o, e), 1);
        QCOMPARE(app::addUserCommand(db, "  ", "X", o, e), 2);
        e.flush();
        QVERIFY(err.contains("Senha vazia: nada foi gravado."));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM usuario").toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
