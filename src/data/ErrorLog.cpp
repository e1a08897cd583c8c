/*
 * Keeps the log settings in function-local statics behind a single mutex. write builds one line
 * per error, rotates the file when the line would take it past the size limit, then appends the
 * line.
 */
#include "data/ErrorLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace tramonel::data {

namespace {

// Workers log from their own threads.
QMutex& lock()
{
    static QMutex m;
    return m;
}

struct Settings {
    QString user;
    QString path;
    // The defaults are 1 MiB per file and 3 old files.
    qint64 maxBytes = 1024 * 1024;
    int keep = 3;
};

Settings& settings()
{
    static Settings s;
    return s;
}

// The driver's first line only: PostgreSQL's DETAIL lines repeat the row's values.
QString firstLine(const QString& text)
{
    return text.trimmed().section('\n', 0, 0).trimmed();
}

QString oneLine(QString text)
{
    // The statement is collapsed onto one line, so each error stays one line in the file.
    return text.replace('\r', ' ').replace('\n', ' ').simplified();
}

void rotate(const QString& path, int keep)
{
    // Example with keep 3: ".3" is deleted, ".2" becomes ".3", ".1" becomes ".2" and the file
    // becomes ".1". With keep 0 the file is simply deleted.
    QFile::remove(QString("%1.%2").arg(path).arg(keep));
    for (int i = keep - 1; i >= 1; --i)
        QFile::rename(QString("%1.%2").arg(path).arg(i), QString("%1.%2").arg(path).arg(i + 1));
    if (keep > 0)
        QFile::rename(path, path + ".1");
    else
        QFile::remove(path);
}

} // namespace

void ErrorLog::setUser(const QString& user)
{
    QMutexLocker guard(&lock());
    settings().user = user;
}

QString ErrorLog::user()
{
    QMutexLocker guard(&lock());
    return settings().user;
}

QString ErrorLog::path()
{
    QMutexLocker guard(&lock());
    if (settings().path.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/tramonel-erros.log";
    return settings().path;
}

void ErrorLog::setPath(const QString& path)
{
    QMutexLocker guard(&lock());
    settings().path = path;
}

void ErrorLog::setRotation(qint64 maxBytes, int keep)
{
    QMutexLocker guard(&lock());
    settings().maxBytes = maxBytes;
    settings().keep = keep;
}

void ErrorLog::write(const QString& error, const QString& statement)
{
    // path() takes the same non-recursive mutex itself, so it is called before the guard; calling
    // it under the guard would deadlock.
    const QString file = path();
    QMutexLocker guard(&lock());
    const Settings& s = settings();
    QString line = QString("%1 usuário=%2 erro=%3")
                       .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                           s.user.isEmpty() ? QString("-") : s.user, firstLine(error));
    if (!statement.trimmed().isEmpty())
        line += " sql=" + oneLine(statement);
    const QByteArray bytes = line.toUtf8() + '\n';

    QDir().mkpath(QFileInfo(file).absolutePath());
    const qint64 size = QFileInfo(file).size();
    // An empty file is never rotated, even when a single line exceeds the limit.
    if (size > 0 && size + bytes.size() > s.maxBytes)
        rotate(file, s.keep);
    QFile out(file);
    // A log that cannot be written must not turn one error into another.
    if (out.open(QIODevice::Append | QIODevice::WriteOnly))
        out.write(bytes);
}

} // namespace tramonel::data
