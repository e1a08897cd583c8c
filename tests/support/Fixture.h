/*
 * Inserts registry and trip rows for tests, one row per chained statement. A Fixture factory picks
 * the table and its key column and returns a FixtureRow. The row's setters gather column and value
 * pairs in call order. Its destructor turns them into a single INSERT when the temporary dies at
 * the end of the statement, so only the columns a test names are written.
 */
#pragma once

#include "data/Database.h"

#include <QString>
#include <QVariant>

namespace tramonel::test {

// One registry row, written when the statement that built it ends:
//   fixture.vehicle(1).plate("ABC1D23").name("CAVALO 01");
class FixtureRow {
public:
    // The key column is stored first, so it leads the column list of the INSERT.
    FixtureRow(const data::Database& db, QString table, QString idColumn, qint64 id)
        : db_(db)
        , table_(std::move(table))
    {
        set(idColumn, id);
    }
    // With copying deleted, a gathered row cannot be inserted twice; the factories still return it
    // by value through guaranteed copy elision.
    FixtureRow(const FixtureRow&) = delete;
    FixtureRow& operator=(const FixtureRow&) = delete;
    // Writing the row here is what ties the insert to the end of the statement. noexcept(false)
    // lets an error from exec leave the destructor. Example:
    // vehicle(1).plate("ABC1D23").name("CAVALO 01") runs INSERT INTO veiculo (codveiculo, placa,
    // veiculo) VALUES (:codveiculo, :placa, :veiculo).
    ~FixtureRow() noexcept(false)
    {
        QStringList names;
        data::Params params;
        for (const auto& [column, value] : columns_) {
            names << column;
            params.push_back({ ":" + column, value });
        }
        db_.exec(QString("INSERT INTO %1 (%2) VALUES (:%3)").arg(table_, names.join(", "), names.join(", :")), params);
    }

    // Returns the row itself so calls chain; columns keep the order in which they were set.
    FixtureRow& set(const QString& column, const QVariant& value)
    {
        columns_.push_back({ column, value });
        return *this;
    }

    // The columns tests name most, by what they mean.
    FixtureRow& name(const QString& v) { return set(nameColumn(), v); }
    FixtureRow& plate(const QString& v) { return set("placa", v); }
    FixtureRow& branch(qint64 v) { return set("codfilial", v); }
    FixtureRow& commission(double v) { return set("comisao", v); }
    // Stored as the text "A" or "I", not as a boolean.
    FixtureRow& active(bool v) { return set("situacao", QString(v ? "A" : "I")); }
    FixtureRow& bank(qint64 v) { return set("idbanco", v); }
    FixtureRow& sign(const QString& v) { return set("op", v); }

private:
    // The descriptive column differs per table; a table missing from this list, such as viagem,
    // falls back to "nome".
    QString nameColumn() const
    {
        static const QList<std::pair<QString, QString>> names { { "funcionario", "nome" }, { "fornecedor", "fantasia" },
            { "item", "item" }, { "portaria", "portaria" }, { "filial", "fantasia" }, { "veiculo", "veiculo" },
            { "combustivel", "combustival" }, { "banco", "banco" }, { "conta", "descricao" },
            { "tipooperacaobanco", "descricao" }, { "modelo", "modelo" } };
        for (const auto& [table, column] : names)
            if (table == table_)
                return column;
        return "nome";
    }

    data::Database db_;
    QString table_;
    std::vector<std::pair<QString, QVariant>> columns_;
};

// Builds the registry rows a test needs, each with only the columns it names.
class Fixture {
public:
    explicit Fixture(const data::Database& db)
        : db_(db)
    {
    }

    // Each factory returns the row unsaved. Holding the result in a variable postpones the insert
    // until that variable goes out of scope.
    FixtureRow employee(qint64 id) const { return { db_, "funcionario", "matricula", id }; }
    FixtureRow supplier(qint64 id) const { return { db_, "fornecedor", "idfornec", id }; }
    FixtureRow item(qint64 id) const { return { db_, "item", "iditem", id }; }
    FixtureRow gatehouse(qint64 id) const { return { db_, "portaria", "codigoportaria", id }; }
    FixtureRow branch(qint64 id) const { return { db_, "filial", "codigo", id }; }
    FixtureRow vehicle(qint64 id) const { return { db_, "veiculo", "codveiculo", id }; }
    FixtureRow fuel(qint64 id) const { return { db_, "combustivel", "codcombustival", id }; }
    FixtureRow bank(qint64 id) const { return { db_, "banco", "idbanco", id }; }
    FixtureRow account(qint64 id) const { return { db_, "conta", "idconta", id }; }
    FixtureRow operation(qint64 id) const { return { db_, "tipooperacaobanco", "id", id }; }
    FixtureRow model(qint64 id) const { return { db_, "modelo", "codmodelo", id }; }
    FixtureRow trip(qint64 id) const { return { db_, "viagem", "idviagem", id }; }
    FixtureRow fueling(qint64 id) const { return { db_, "abastecimento", "idabs", id }; }
    FixtureRow movement(qint64 id) const { return { db_, "movimentaportaria", "idmovimentacao", id }; }
    FixtureRow expense(qint64 id) const { return { db_, "despesa", "iddespesa", id }; }

private:
    data::Database db_;
};

} // namespace tramonel::test
