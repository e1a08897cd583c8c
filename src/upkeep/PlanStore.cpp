/*
 * Reads and writes rows of planomanutencao for MaintenancePlan values. insert and update both pass
 * the plan through check first, so a refused plan throws DbError before any SQL runs. Empty
 * optional fields are bound as NULL through orNull. insert writes with the id that insertWithNewId
 * hands to it.
 */
#include "upkeep/PlanStore.h"

#include "data/Rows.h"
#include "upkeep/UpkeepValues.h"

namespace tramonel::upkeep {

namespace {

// The same six names serve insert and update: :id is the new id on insert and the key of the WHERE
// on update.
data::Params values(qint64 id, const MaintenancePlan& p)
{
    return { { ":id", id }, { ":servico", p.servico }, { ":codmodelo", orNull(p.codmodelo) },
        { ":codveiculo", orNull(p.codveiculo) }, { ":km", orNull(p.intervalokm) },
        { ":dias", orNull(p.intervalodias) } };
}

// An empty interval counts as not positive; nothing, 0 and -5 all give false.
bool positive(const std::optional<double>& v)
{
    return v && *v > 0;
}

} // namespace

PlanStore::PlanStore(const data::Database& db)
    : db_(db)
{
}

void PlanStore::check(const MaintenancePlan& p)
{
    // Both set or both empty fail, so exactly one of model and vehicle is required.
    if (p.codmodelo.has_value() == p.codveiculo.has_value())
        throw data::DbError("O plano de manutenção vale para um modelo ou para um veículo: informe um dos dois.");
    // At least one interval must be above zero; km 10000 with no days passes, while km 0 with days
    // 0 fails.
    if (!positive(p.intervalokm) && !positive(p.intervalodias))
        throw data::DbError(
            QString("O plano \"%1\" precisa de um intervalo em km ou em dias maior que zero.").arg(p.servico));
    // Reached only with one positive interval, so this catches the other one being negative, e.g.
    // km 10000 with days -30.
    if ((p.intervalokm && *p.intervalokm < 0) || (p.intervalodias && *p.intervalodias < 0))
        throw data::DbError(QString("O plano \"%1\" tem um intervalo negativo.").arg(p.servico));
}

qint64 PlanStore::insert(const MaintenancePlan& plan) const
{
    check(plan);
    // The row is written with the id passed to the lambda, and insert returns whatever
    // insertWithNewId returns.
    return data::insertWithNewId(db_, "planomanutencao", "idplano", [&](qint64 id) {
        db_.exec("INSERT INTO planomanutencao (idplano, servico, codmodelo, codveiculo, intervalokm, intervalodias)"
                 " VALUES (:id, :servico, :codmodelo, :codveiculo, :km, :dias)",
            values(id, plan));
    });
}

void PlanStore::update(qint64 idplano, const MaintenancePlan& plan) const
{
    check(plan);
    db_.exec("UPDATE planomanutencao SET servico = :servico, codmodelo = :codmodelo, codveiculo = :codveiculo,"
             " intervalokm = :km, intervalodias = :dias WHERE idplano = :id",
        values(idplano, plan));
}

std::optional<MaintenancePlan> PlanStore::get(qint64 idplano) const
{
    const data::Rows r = data::Rows::fetch(db_,
        "SELECT servico, codmodelo, codveiculo, intervalokm, intervalodias FROM planomanutencao WHERE idplano = :id",
        { { ":id", idplano } });
    // No row for the id gives nullopt rather than an empty plan.
    if (r.isEmpty())
        return std::nullopt;
    return MaintenancePlan { r.text(0, "servico"), r.id(0, "codmodelo"), r.id(0, "codveiculo"),
        r.number(0, "intervalokm"), r.number(0, "intervalodias") };
}

void PlanStore::remove(qint64 idplano) const
{
    db_.exec("DELETE FROM planomanutencao WHERE idplano = :id", { { ":id", idplano } });
}

data::ListStatement PlanStore::listStatement()
{
    // Left joins keep plans whose model or vehicle is empty; those cells come out NULL.
    return { "SELECT p.idplano, p.servico, v.placa, m.modelo, p.intervalokm, p.intervalodias"
             " FROM planomanutencao p LEFT JOIN modelo m ON m.codmodelo = p.codmodelo"
             " LEFT JOIN veiculo v ON v.codveiculo = p.codveiculo ORDER BY p.servico, p.idplano",
        {},
        { { "Plano", data::CellFormat::Integer }, { "Serviço" }, { "Placa" }, { "Modelo" },
            { "A cada (km)", data::CellFormat::Integer }, { "A cada (dias)", data::CellFormat::Integer } } };
}

} // namespace tramonel::upkeep
