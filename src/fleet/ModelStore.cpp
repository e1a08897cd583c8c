/*
 * Reads and writes vehicle models through four name lookups over the model, layout, brand and
 * model type tables, each keyed by its code column. Listing and single reads share one SELECT that
 * joins the layout, so only models whose layout row exists appear. insert turns the chosen names
 * into codes. remove checks for vehicles and deletes within one transaction.
 */
#include "fleet/ModelStore.h"

namespace tramonel::fleet {

namespace {

// A name that matched nothing is stored as code 0 rather than null.
QVariant orZero(const std::optional<qint64>& v)
{
    return QVariant(v.value_or(0));
}

ModelRow modelRow(const data::Rows& r, int row)
{
    // Fields are read by column name, so the order of the SELECT's columns does not matter here.
    return { r.value(row, "codmodelo").toLongLong(), r.value(row, "modelo").toString(),
        r.value(row, "descricao").toString() };
}

// The inner join drops any model whose layout code matches no layout, including those stored with
// 0.
const QString listed = "SELECT m.codmodelo, m.modelo, l.descricao FROM modelo m"
                       " JOIN layoutveiculo l ON l.codlayout = m.codlayout";

} // namespace

ModelStore::ModelStore(const data::Database& db)
    : models_(db, "modelo", "codmodelo", "modelo")
    , layouts_(db, "layoutveiculo", "codlayout", "descricao")
    , brands_(db, "marca", "codmarca", "marca")
    , types_(db, "tipomodelo", "codtipomodelo", "tipomodelo")
{
}

data::ListStatement ModelStore::listStatement()
{
    using F = data::CellFormat;
    // No parameters; three display columns in the order of the SELECT.
    return { listed + " ORDER BY m.codmodelo", {},
        { { "Codigo", F::Text }, { "Modelo", F::Text }, { "Layout do Modelo", F::Text } } };
}

std::optional<ModelRow> ModelStore::get(qint64 codmodelo) const
{
    // Uses the same joined SELECT, so a model without a matching layout gives no row even though
    // it exists.
    const data::Rows r = data::Rows::fetch(models_.db(), listed + " WHERE m.codmodelo = :id", { { ":id", codmodelo } });
    if (r.isEmpty())
        return std::nullopt;
    return modelRow(r, 0);
}

qint64 ModelStore::insert(const NewModel& m) const
{
    const data::Database& db = models_.db();
    return data::insertWithNewId(db, "modelo", "codmodelo", [&](qint64 id) {
        db.exec("INSERT INTO modelo (codmodelo, modelo, quantidadeestepe, codtipomodelo, codmarca, codlayout)"
                " VALUES (:codmodelo, :modelo, :quantidadeestepe, :codtipomodelo, :codmarca, :codlayout)",
            { { ":codmodelo", id }, { ":modelo", m.modelo },
                { ":quantidadeestepe",
                    m.quantidadeestepe ? QVariant(*m.quantidadeestepe) : QVariant(QMetaType(QMetaType::Double)) },
                { ":codtipomodelo", orZero(types_.idByName(m.tipomodelo)) },
                { ":codmarca", orZero(brands_.idByName(m.marca)) },
                { ":codlayout", orZero(layouts_.idByName(m.layout)) } });
    });
}

QStringList ModelStore::remove(qint64 codmodelo) const
{
    const data::Database& db = models_.db();
    data::Transaction tx(db);
    // Each vehicle using the model is named by its plate, else its name, else its code as text,
    // ordered by code.
    const QStringList users = data::Rows::fetch(db,
        "SELECT COALESCE(placa, veiculo, CAST(codveiculo AS VARCHAR(20))) AS nome FROM veiculo"
        " WHERE codmodelo = :id ORDER BY codveiculo",
        { { ":id", codmodelo } }).texts("nome");
    if (users.isEmpty()) {
        // A model's preventive plans are part of it and go with it.
        db.exec("DELETE FROM planomanutencao WHERE codmodelo = :id", { { ":id", codmodelo } });
        db.exec("DELETE FROM modelo WHERE codmodelo = :id", { { ":id", codmodelo } });
    }
    // Committed whether or not anything was deleted; when vehicles were found, the commit only
    // ends the read.
    tx.commit();
    return users;
}

QStringList ModelStore::names() const
{
    return models_.names();
}

std::optional<qint64> ModelStore::idByName(const QString& modelo) const
{
    return models_.idByName(modelo);
}

QStringList ModelStore::layouts() const
{
    return layouts_.names();
}

QStringList ModelStore::brands() const
{
    return brands_.names();
}

QStringList ModelStore::types() const
{
    return types_.names();
}

} // namespace tramonel::fleet
