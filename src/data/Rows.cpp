/*
 * Copies query results into memory as a field record plus a list of value rows, and turns cells
 * into plain values and display text. read drains a query into Rows and checks the query's error
 * only after the loop. fetch runs a statement and passes read errors to db.failed. The typed
 * getters all read through value(), and the text getters through displayText.
 */
#include "data/Rows.h"

#include "data/BrLocale.h"
#include "data/SqlValues.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>

#include <cmath>

namespace tramonel::data {

Rows Rows::read(QSqlQuery& query, int limit)
{
    Rows rows;
    rows.fields_ = query.record();
    const int n = rows.fields_.count();
    // With the default limit of -1 the count never equals it, so every row is read. With a limit
    // of 50 the loop stops after the fiftieth row.
    while (rows.count() != limit && query.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(query.value(i));
        rows.values_.append(std::move(row));
    }
    // The error is checked after the loop because next() returning false also ends it when reading
    // fails. The database's own text is preferred when it has any.
    if (const QSqlError e = query.lastError(); e.isValid())
        throw DbError(
            e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText().trimmed(), {}, query.lastQuery());
    return rows;
}

Rows Rows::fetch(const Database& db, const QString& sql, const Params& params)
{
    QSqlQuery q = db.query(sql, params);
    try {
        return read(q);
    } catch (const DbError&) {
        // db.failed builds the error that is thrown instead of the plain read error, from the
        // query and the statement.
        throw db.failed(std::move(q), sql);
    }
}

void Rows::append(Rows&& more)
{
    // The first appended page supplies the field record to an empty result.
    if (fields_.isEmpty())
        fields_ = more.fields_;
    values_.append(std::move(more.values_));
}

QSqlRecord Rows::record(int row) const
{
    QSqlRecord r = fields_;
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, values_.at(row).at(i));
    return r;
}

std::optional<double> Rows::number(int row, int column) const
{
    const QVariant& v = value(row, column);
    if (v.isNull())
        return std::nullopt;
    return toNumber(v);
}

std::optional<qint64> Rows::id(int row, int column) const
{
    const QVariant& v = value(row, column);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QDate Rows::date(int row, int column) const
{
    return toDate(value(row, column));
}

int Rows::requireField(const QString& field) const
{
    const int i = indexOf(field);
    if (i < 0)
        throw DbError(QString("Campo \"%1\" não encontrado no resultado da consulta.").arg(field));
    return i;
}

QStringList Rows::texts(const QString& field) const
{
    const int column = requireField(field);
    QStringList list;
    list.reserve(count());
    for (const QVariantList& row : values_)
        list.append(displayText(row.at(column)));
    return list;
}

QString Rows::firstText(const QString& field) const
{
    const int column = requireField(field);
    return isEmpty() ? QString() : displayText(value(0, column));
}

qint64 Rows::firstInteger(const QString& field) const
{
    const int column = requireField(field);
    if (isEmpty() || value(0, column).isNull())
        return 0;
    const QVariant& v = value(0, column);
    bool ok = false;
    qint64 n = 0;
    // A double is rounded and must lie within qint64's range, so 4.5 reads as 5. Other types go
    // through text, so " 42 " reads as 42, but "4.5" held as text is an error.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        ok = std::isfinite(d) && std::fabs(d) < 9e18;
        n = ok ? qRound64(d) : 0;
    } else {
        n = v.toString().trimmed().toLongLong(&ok);
    }
    if (!ok)
        throw DbError(QString("O campo \"%1\" não contém um número inteiro: %2").arg(field, displayText(v)));
    return n;
}

namespace {

QString dateTimeText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // Midnight drops the time of day.
    return dt.time() == QTime(0, 0) ? dt.toString("dd/MM/yyyy") : dt.toString("dd/MM/yyyy HH:mm:ss");
}

QString numberText(double v)
{
    if (!std::isfinite(v))
        return QString::number(v);
    // Whole numbers below 1e15 print as integer digits, so 7.0 prints as "7". Doubles hold such
    // integers exactly.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    QLocale plain = brLocale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Other numbers use brLocale without its group separator and with the shortest digits that
    // read back as the same double.
    return plain.toString(v, 'f', QLocale::FloatingPointShortest);
}

} // namespace

QString displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString("dd/MM/yyyy");
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QString: {
        // Text in the stored date-time pattern is read back as a date-time, so it shows like a
        // real date. A text that matches the pattern but is no real date-time stays as given.
        static const QRegularExpression stored(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)");
        const QString s = value.toString();
        if (!stored.match(s).hasMatch())
            return s;
        const QDateTime dt = QDateTime::fromString(s, "yyyy-MM-dd HH:mm:ss");
        return dt.isValid() ? dateTimeText(dt) : s;
    }
    default:
        return value.toString();
    }
}

} // namespace tramonel::data
