/*
 * Gives a worker a private, uniquely named connection and turns any failure into returned text.
 * The atomic counter keeps names distinct across threads. removeDatabase runs after the try block,
 * so the name is released on success and on failure alike.
 */
#include "data/OwnConnection.h"

#include "data/DbError.h"

#include <QAtomicInt>
#include <QSqlDatabase>

namespace tramonel::data {

QString withOwnConnection(
    const ConnectionSettings& settings, const QString& prefix, const std::function<void(const Database&)>& work)
{
    static QAtomicInt counter;
    const QString name = QString("%1-%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
    QString error;
    try {
        Database db = Database::open(settings, name);
        work(db);
        db.close();
    } catch (const DbError& e) {
        error = e.text();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace tramonel::data
