/*
 * Stores and checks the passwords of table usuario as libsodium Argon2id strings. Every lookup
 * goes through firstRow, which takes the row with the lowest codigo for a name. verifyLogin checks
 * the typed password against that row, and when the stored value was plain text it replaces it
 * with a hash after a match. addOrResetUser hashes first, then, inside one transaction, either
 * updates that row or inserts a new one with the next codigo. libsodium is started on first use,
 * before any hash work.
 */
#include "app/Users.h"

#include <sodium.h>
#include <stdexcept>

namespace tramonel::app {

namespace {

const QString hashPrefix = QStringLiteral("$argon2id$");

void ensureSodium()
{
    // The function-local static runs sodium_init only on the first call, and a failure is
    // remembered, so every later call throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("Não foi possível iniciar a biblioteca de criptografia (libsodium).");
}

struct UserRow {
    bool found = false;
    qint64 codigo = 0;
    QString senha;
};

UserRow firstRow(const data::Database& db, const QString& user)
{
    // Empty text binds as NULL, so an empty name finds no row.
    QSqlQuery q = db.query("SELECT codigo, usuario, senha FROM usuario WHERE usuario = :usuario ORDER BY codigo",
        { { ":usuario", user } });
    UserRow row;
    // A row whose usuario reads back empty is treated as not found, so a blank name never logs in.
    if (q.next() && !q.value(1).toString().isEmpty()) {
        row.found = true;
        row.codigo = q.value(0).toLongLong();
        row.senha = q.value(2).toString();
    }
    return row;
}

void storeHash(const data::Database& db, qint64 codigo, const QString& hash)
{
    db.exec("UPDATE usuario SET senha = :senha WHERE codigo = :codigo", { { ":senha", hash }, { ":codigo", codigo } });
}

} // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("Memória insuficiente para gerar o hash da senha.");
    // crypto_pwhash_str writes a NUL-terminated ASCII string, so Latin-1 decoding keeps it byte
    // for byte.
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(hashPrefix);
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    // A value without the Argon2id prefix is taken as plain text and compared as it is.
    if (!isPasswordHash(stored))
        return stored == typed;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

LoginResult verifyLogin(const data::Database& db, const QString& user, const QString& password)
{
    const UserRow row = firstRow(db, user);
    if (!row.found)
        return LoginResult::UnknownUser;
    if (!passwordMatches(row.senha, password))
        return LoginResult::WrongPassword;
    // The rehash comes only after a match, so a wrong password never overwrites the stored text.
    if (!isPasswordHash(row.senha))
        setPassword(db, row.codigo, password);
    return LoginResult::Ok;
}

void setPassword(const data::Database& db, qint64 codigo, const QString& password)
{
    storeHash(db, codigo, hashPassword(password));
}

UserChange addOrResetUser(const data::Database& db, const QString& user, const QString& password)
{
    if (user.isEmpty())
        throw std::invalid_argument("Informe o nome do usuário.");
    // Hashing happens before the transaction begins, so a throw for lack of memory leaves the
    // table untouched.
    const QString hash = hashPassword(password);
    data::Transaction t(db);
    const UserRow row = firstRow(db, user);
    if (row.found) {
        storeHash(db, row.codigo, hash);
        t.commit();
        return UserChange::PasswordReset;
    }
    const qint64 codigo = data::nextId(db, "usuario", "codigo");
    db.exec("INSERT INTO usuario (codigo, nome, senha, usuario) VALUES (:codigo, :nome, :senha, :usuario)",
        { { ":codigo", codigo }, { ":nome", user }, { ":senha", hash }, { ":usuario", user } });
    t.commit();
    return UserChange::Added;
}

bool hasUsers(const data::Database& db)
{
    return db.scalar("SELECT COUNT(*) FROM usuario").toLongLong() > 0;
}

} // namespace tramonel::app
