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
#include <QTextStream>

#include <cstdio>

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

} // namespace

QString serverBackupText()
{
    return "Com PostgreSQL as cópias de segurança são feitas no servidor (pg_dump); nada foi feito.";
}

void backupTo(const Database& db, const QString& target)
{
    if (db.engine() != Engine::Sqlite)
        throw DbError(serverBackupText());
    vacuumInto(db, QFileInfo(target).absoluteFilePath());
}

QString restoreFrom(const ConnectionSettings& settings, const QString& file)
{
    if (settings.engine != Engine::Sqlite)
        throw DbError(serverBackupText());
    const QString target = sqlitePath(settings);
    if (!QFileInfo(file).isFile())
        throw DbError(QString("O arquivo %1 não existe; nada foi alterado.").arg(file));
    // Checked on a copy beside the database, which then takes its place in one rename.
    const QString incoming = target + ".restaurando";
    for (const QString& f : { incoming, incoming + "-wal", incoming + "-shm" })
        QFile::remove(f);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(file, incoming))
        throw DbError(QString("Não foi possível copiar %1 para %2; nada foi alterado.").arg(file, incoming));
    const QString why = unusableBackup(incoming);
    if (!why.isEmpty()) {
        for (const QString& f : { incoming, incoming + "-wal", incoming + "-shm" })
            QFile::remove(f);
        throw DbError(QString("A cópia %1 não foi restaurada: %2. Nada foi alterado.").arg(file, why));
    }
    // The current file goes aside with its journal, so that it opens there with everything
    // it held, and no journal is left to be replayed into the copy.
    QString aside;
    QStringList moved;
    for (const QString& suffix : { QString(), QString("-wal"), QString("-shm"), QString("-journal") }) {
        if (!QFileInfo::exists(target + suffix))
            continue;
        if (aside.isEmpty())
            aside = QString("%1.antes-restauracao-%2")
                        .arg(target, QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss"));
        if (!moveFile(target + suffix, aside + suffix)) {
            for (const QString& back : moved)
                moveFile(aside + back, target + back);
            for (const QString& f : { incoming, incoming + "-wal", incoming + "-shm" })
                QFile::remove(f);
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
    // Names sort by date: the oldest go first.
    const QRegularExpression name(
        QString("^%1-\\d{4}-\\d{2}-\\d{2}\\.db$").arg(QRegularExpression::escape(QFileInfo(file).completeBaseName())));
    QDir folder(copiesFolder(file));
    QStringList copies = folder.entryList(QDir::Files, QDir::Name).filter(name);
    while (copies.size() > keep)
        folder.remove(copies.takeFirst());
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
