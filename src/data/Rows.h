#pragma once

#include "data/Database.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace tramonel::data {

// The whole result of a statement, read at once: a helper query lives for one call
// and a listing must not hold a cursor open on the shared connection.
class Rows {
public:
    Rows() = default;
    // Reads every row left in an executed query, or at most `limit` of them (-1: all).
    // A query that fails between rows is a DbError, never a shorter result.
    static Rows read(QSqlQuery& query, int limit = -1);
    // Runs a statement with its values bound and reads its rows.
    static Rows fetch(const Database& db, const QString& sql, const Params& params = {});
    // Rows read after these, with the same fields.
    void append(Rows&& more);

    int count() const { return int(values_.size()); }
    bool isEmpty() const { return values_.isEmpty(); }
    int columnCount() const { return fields_.count(); }
    const QSqlRecord& fields() const { return fields_; }
    QSqlRecord record(int row) const;

    // Column of a named field, case-insensitive; -1 when the result has no such field.
    int indexOf(const QString& field) const { return fields_.indexOf(field); }
    // Like indexOf, but a field the result lacks is an error (DbError naming it).
    int requireField(const QString& field) const;

    const QVariant& value(int row, int column) const { return values_.at(row).at(column); }
    QVariant value(int row, const QString& field) const { return value(row, requireField(field)); }
    // A cell read into a plain value: a null number or identifier is nullopt, a null date
    // invalid, null text empty. A long list looks each column up once (requireField) and
    // reads every row by index; stored date text is read from its digits.
    std::optional<double> number(int row, int column) const;
    std::optional<qint64> id(int row, int column) const;
    QDate date(int row, int column) const;
    QString text(int row, int column) const { return value(row, column).toString(); }
    std::optional<double> number(int row, const QString& field) const { return number(row, requireField(field)); }
    std::optional<qint64> id(int row, const QString& field) const { return id(row, requireField(field)); }
    QDate date(int row, const QString& field) const { return date(row, requireField(field)); }
    QString text(int row, const QString& field) const { return text(row, requireField(field)); }
    // The display text of the named field of every row, in row order.
    QStringList texts(const QString& field) const;
    // The display text of the named field of the first row; empty without rows.
    QString firstText(const QString& field) const;
    // The named field of the first row as an integer; 0 without rows or when null.
    // A value that is not a whole number is an error.
    qint64 firstInteger(const QString& field) const;

private:
    QSqlRecord fields_;
    QList<QVariantList> values_;
};

// How a value reads on screen: empty for null, numbers with a decimal comma and no
// thousands point ("1234,5", "7"), dates as "dd/mm/yyyy" with the time of day only when
// it is not midnight. SQLite's stored date text reads the same as a date of PostgreSQL.
QString displayText(const QVariant& value);

} // namespace tramonel::data
