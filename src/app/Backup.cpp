#include "app/Backup.h"

#include "data/ConnectionSettings.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tramonel::app {

using data::ConnectionSettings;
using data::Database;
using data::DbError;
using data::Engine;

namespace {

// VACUUM INTO reads in one transaction: the copy is the database as of one moment, whoever
// writes meanwhile. It goes to a temporary name first, so a copy cut short never looks whole.
void vacuumInto(const Database& db, const QString& target)
{
    const QString partial = target + ".parcial";
    QFile::remove(partial);
    try {
        db.exec("VACUUM INTO :arquivo", { { ":arquivo", partial } });
    } catch (const DbError& e) {
        QFile::remove(partial);
        throw DbError(QString("Não foi possível copiar o banco de dados para %1: %2").arg(target, e.text()));
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        throw DbError(QString("Não foi possível gravar a cópia em %1.").arg(target));
    }
}

QString integrity(const Database& db)
{
    QStringList lines;
    QSqlQuery q = db.query("PRAGMA integrity_check");
    // A badly damaged file lists thousands of faults; the first few say enough.
    while (q.next() && lines.size() < 5)
        lines << q.value(0).toString();
    return lines.join("; ");
}

// The files SQLite keeps beside a database: a copy or a restore must treat them as one.
const QStringList& fileSet()
{
    static const QStringList suffixes { QString(), "-wal", "-shm", "-journal" };
    return suffixes;
}

void removeSet(const QString& file)
{
    for (const QString& suffix : fileSet())
        QFile::remove(file + suffix);
}

// The file `path` names once every symbolic link on the way is followed, existing or not.
QString resolvedPath(const QString& path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    for (int hop = 0; info.isSymLink() && hop < 40; ++hop)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Whether writing `target` would write over the database file or one of its journals.
bool isPartOfDatabase(const QString& target, const QString& databaseFile)
{
    const QString written = resolvedPath(target);
    const QString database = resolvedPath(databaseFile);
    for (const QString& suffix : fileSet())
        if (written == database + suffix || written == resolvedPath(databaseFile + suffix))
            return true;
    return false;
}

// Opens `copy` and says why it cannot be put back, or "" when it can.
QString unusableBackup(const QString& copy)
{
    try {
        ConnectionSettings settings;
        settings.engine = Engine::Sqlite;
        settings.sqlitePath = copy;
        Database db = Database::open(settings, "tramonel-restauracao");
        const QString check = integrity(db);
        const int stored = schema::storedVersion(db);
        // An older copy gets its later tables when upgraded; a current one must have them all.
        const QStringList missing
            = check == "ok" && stored == schema::programVersion() ? schema::missingTables(db) : QStringList();
        db.close();
        if (check != "ok")
            return QString("o arquivo está danificado (%1)").arg(check);
        if (stored == 0)
            return "o arquivo não é um banco de dados do Tramonel";
        if (stored > schema::programVersion())
            return QString("o arquivo foi criado por uma versão mais nova do Tramonel (esquema %1; este programa "
                           "conhece até %2)")
                .arg(stored)
                .arg(schema::programVersion());
        if (!missing.isEmpty())
            return QString("faltam tabelas do Tramonel no arquivo (%1)").arg(missing.join(", "));
    } catch (const DbError& e) {
        return QString("o arquivo não pôde ser lido como banco de dados (%1)").arg(e.text());
    }
    return {};
}

bool moveFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString sqlitePath(const ConnectionSettings& settings)
{
    return QFileInfo(settings.sqlitePath.isEmpty() ? ConnectionSettings::defaultSqlitePath() : settings.sqlitePath)
        .absoluteFilePath();
}

// Sole use of a database file for as long as it lives: its journal written into the file
// and the file locked, so nobody else reads or saves until it is released. Throws DbError
// when another connection (another window or workstation) has the file open.
class SoleUse {
public:
    explicit SoleUse(const QString& file)
    {
        ConnectionSettings settings;
        settings.engine = Engine::Sqlite;
        settings.sqlitePath = file;
        try {
            db_ = Database::open(settings, "tramonel-restauracao-uso");
        } catch (const DbError&) {
            // A file that does not even open is what a restore is for; nobody saves into it.
            return;
        }
        // Leaving WAL in exclusive mode needs every other connection gone; a memory journal
        // leaves no file behind to follow the database's name once it is moved.
        QSqlQuery q(db_.handle());
        const bool changed = q.exec("PRAGMA busy_timeout = 2000") && q.exec("PRAGMA locking_mode = EXCLUSIVE")
            && q.exec("PRAGMA journal_mode = MEMORY");
        if (changed && q.next() && q.value(0).toString().compare("memory", Qt::CaseInsensitive) == 0)
            return;
        // SQLITE_BUSY and SQLITE_LOCKED, extended codes included, or the mode left as it was;
        // any other failure is a damaged file, which the restore replaces.
        const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
        q = QSqlQuery();
        if (!changed && code != 5 && code != 6)
            return;
        db_.close();
        throw DbError(QString("O banco de dados %1 está em uso (o Tramonel está aberto nesta ou em outra "
                              "estação); feche-o e tente de novo. Nada foi alterado.")
                          .arg(file));
    }
    ~SoleUse() { db_.close(); }
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;

private:
    Database db_;
};

} // namespace

QString serverBackupText()
{
    return "Com PostgreSQL as cópias de segurança são feitas no servidor (pg_dump); nada foi feito.";
}

void backupTo(const Database& db, const QString& target)
{
    if (db.engine() != Engine::Sqlite)
        throw DbError(serverBackupText());
    if (isPartOfDatabase(target, db.settings().sqlitePath))
        throw DbError(QString("A cópia não pode ser gravada em %1: é o próprio banco de dados ou um dos seus "
                              "arquivos auxiliares (-wal, -shm, -journal). Escolha outro arquivo; nada foi feito.")
                          .arg(target));
    vacuumInto(db, QFileInfo(target).absoluteFilePath());
}

QString restoreFrom(const ConnectionSettings& settings, const QString& file)
{
    if (settings.engine != Engine::Sqlite)
        throw DbError(serverBackupText());
    const QString target = sqlitePath(settings);
    if (!QFileInfo(file).isFile())
        throw DbError(QString("O arquivo %1 não existe; nada foi alterado.").arg(file));
    // Checked on a copy beside the database, which then takes its place in one rename. The
    // chosen file's journal comes along: what it holds is part of the database.
    const QString incoming = target + ".restaurando";
    removeSet(incoming);
    QDir().mkpath(QFileInfo(target).absolutePath());
    for (const QString& suffix : { QString(), QString("-wal"), QString("-journal") }) {
        if (!suffix.isEmpty() && !QFileInfo::exists(file + suffix))
            continue;
        if (!QFile::copy(file + suffix, incoming + suffix)) {
            removeSet(incoming);
            throw DbError(QString("Não foi possível copiar %1 para %2; nada foi alterado.")
                              .arg(file + suffix, incoming + suffix));
        }
    }
    const QString why = unusableBackup(incoming);
    if (!why.isEmpty()) {
        removeSet(incoming);
        throw DbError(QString("A cópia %1 não foi restaurada: %2. Nada foi alterado.").arg(file, why));
    }
    std::optional<SoleUse> sole;
    if (QFileInfo::exists(target)) {
        try {
            sole.emplace(target);
        } catch (const DbError&) {
            removeSet(incoming);
            throw;
        }
    }
    // The current file goes aside with its journal, so that it opens there with everything
    // it held, and no journal is left to be replayed into the copy.
    QString aside;
    QStringList moved;
    for (const QString& suffix : fileSet()) {
        if (!QFileInfo::exists(target + suffix))
            continue;
        if (aside.isEmpty())
            aside = QString("%1.antes-restauracao-%2")
                        .arg(target, QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss"));
        if (!moveFile(target + suffix, aside + suffix)) {
            for (const QString& back : moved)
                moveFile(aside + back, target + back);
            removeSet(incoming);
            throw DbError(
                QString("Não foi possível pôr de lado o banco de dados atual (%1); nada foi alterado.").arg(target));
        }
        moved << suffix;
    }
    QFile::remove(incoming + "-shm");
    if (QFileInfo::exists(incoming + "-wal"))
        moveFile(incoming + "-wal", target + "-wal");
    if (!moveFile(incoming, target))
        throw DbError(
            QString("Não foi possível pôr a cópia no lugar de %1; o banco anterior está em %2.").arg(target, aside));
    return aside;
}

int backupCommand(const ConnectionSettings& settings, const QString& backup, const QString& restore)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (settings.engine != Engine::Sqlite) {
        err << serverBackupText() << "\n";
        return 1;
    }
    try {
        if (!restore.isEmpty()) {
            const QString aside = restoreFrom(settings, restore);
            out << QString("Cópia %1 restaurada em %2.").arg(restore, sqlitePath(settings));
            if (!aside.isEmpty())
                out << QString(" O banco anterior foi guardado em %1.").arg(aside);
            out << "\n";
            return 0;
        }
        const QString path = sqlitePath(settings);
        if (!QFileInfo(path).isFile())
            throw DbError(QString("O banco de dados %1 não existe.").arg(path));
        Database db = Database::open(settings, "tramonel-copia");
        backupTo(db, backup);
        db.close();
        out << QString("Cópia de %1 gravada em %2.\n").arg(path, QFileInfo(backup).absoluteFilePath());
        return 0;
    } catch (const DbError& e) {
        err << e.text() << "\n";
    }
    return 1;
}

QString copiesFolder(const QString& databaseFile)
{
    return QFileInfo(databaseFile).absoluteDir().filePath("copias");
}

QString dailyCopyPath(const QString& databaseFile, const QDate& day)
{
    return QDir(copiesFolder(databaseFile))
        .filePath(QString("%1-%2.db").arg(QFileInfo(databaseFile).completeBaseName(), day.toString("yyyy-MM-dd")));
}

bool makeDailyCopy(const Database& db, const QDate& today, int keep)
{
    if (db.engine() != Engine::Sqlite || keep <= 0)
        return false;
    const QString file = db.settings().sqlitePath;
    const QString path = dailyCopyPath(file, today);
    const bool make = !QFileInfo::exists(path);
    if (make) {
        if (!QDir().mkpath(copiesFolder(file)))
            throw DbError(QString("Não foi possível criar a pasta %1.").arg(copiesFolder(file)));
        vacuumInto(db, path);
    }
    // The oldest written go first, whatever date their names carry (a clock set wrong once
    // leaves names from the future); today's copy always stays.
    const QRegularExpression name(
        QString("^%1-\\d{4}-\\d{2}-\\d{2}\\.db$").arg(QRegularExpression::escape(QFileInfo(file).completeBaseName())));
    QFileInfoList copies;
    for (const QFileInfo& f : QDir(copiesFolder(file)).entryInfoList(QDir::Files))
        if (name.match(f.fileName()).hasMatch() && f.fileName() != QFileInfo(path).fileName())
            copies << f;
    std::sort(copies.begin(), copies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() > b.fileName();
    });
    for (qsizetype i = keep - 1; i < copies.size(); ++i)
        QFile::remove(copies[i].filePath());
    return make;
}

int dailyCopiesSetting()
{
    const QSettings s(ConnectionSettings::userSettingsFile(), QSettings::IniFormat);
    return s.value("backup/daily_copies", 14).toInt();
}

DailyCopy::DailyCopy(const ConnectionSettings& settings, std::function<void(const QString&)> report)
{
    if (settings.engine != Engine::Sqlite)
        return;
    const int keep = dailyCopiesSetting();
    if (keep <= 0)
        return;
    thread_ = std::thread([settings, keep, report = std::move(report)] {
        const QString connection = "tramonel-copia-diaria";
        QString failure;
        try {
            Database db = Database::open(settings, connection);
            try {
                makeDailyCopy(db, QDate::currentDate(), keep);
            } catch (const DbError& e) {
                failure = e.text();
            }
            db.close();
        } catch (const DbError& e) {
            failure = e.text();
        }
        if (failure.isEmpty())
            return;
        // Told on the first failed start of the day only; later starts still try.
        QSettings s(ConnectionSettings::userSettingsFile(), QSettings::IniFormat);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        if (s.value("backup/failure_reported").toString() == today)
            return;
        s.setValue("backup/failure_reported", today);
        const QString text = QString("A cópia de segurança diária do banco de dados não foi feita.\n\n%1").arg(failure);
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [report, text] { report(text); }, Qt::QueuedConnection);
    });
}

DailyCopy::~DailyCopy()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace tramonel::app
