/*
 * Builds the SQL behind the gatehouse lists and stores a vehicle's return on its trip's gate
 * movement. The two statement builders share one column list and one set of joins, and they add
 * each filter and its bound parameter only when that filter is given. registerReturn resolves the
 * gatehouse by name first. Then, under a transaction, it rereads the movement, checks it with
 * returnProblem and writes the return with an UPDATE that only touches a movement still without an
 * entry.
 */
#include "trips/GateStore.h"

#include "data/BrLocale.h"
#include "data/Rows.h"
#include "people/GatehouseStore.h"

namespace tramonel::trips {

namespace {

// These are the columns shared by both lists, in the column order the gatehouse screen's grids
// index: trip, plate, vehicle, driver, branch, departure date, departure km and departure
// gatehouse.
const QString movementColumns = "SELECT m.idviagem, v.placa, ve.veiculo, fu.nome, f.fantasia, m.datasaida, m.kmsaida, "
                                "ps.portaria AS portariasaida";
// The left joins keep a movement listed even when its vehicle, driver, branch or gatehouse row is
// missing; only the trip itself must exist.
const QString movementJoins = " FROM movimentaportaria m JOIN viagem v ON v.idviagem = m.idviagem"
                              " LEFT JOIN veiculo ve ON ve.placa = v.placa"
                              " LEFT JOIN funcionario fu ON fu.matricula = v.codfunc"
                              " LEFT JOIN filial f ON f.codigo = v.codfilial"
                              " LEFT JOIN portaria ps ON ps.codigoportaria = m.idpotariasaida";

} // namespace

std::optional<ReturnRefusal> returnProblem(
    const QDate& datasaida, double kmsaida, const QDate& dataentrada, double kmentrada)
{
    using F = ReturnRefusal::Field;
    // An invalid departure date skips the date check.
    if (datasaida.isValid() && dataentrada < datasaida)
        return ReturnRefusal { F::Date,
            QString("A data de entrada (%1) é anterior à data de saída (%2) !")
                .arg(dataentrada.toString("dd/MM/yyyy"), datasaida.toString("dd/MM/yyyy")) };
    // The km is always compared, and equal readings pass. For example, a departure at 120000 and a
    // return at 119500 is refused on Km.
    if (kmentrada < kmsaida)
        return ReturnRefusal { F::Km,
            QString("O Km de entrada (%1) é menor que o Km de saída (%2) !")
                .arg(data::formatNumber(kmentrada, 0), data::formatNumber(kmsaida, 0)) };
    return std::nullopt;
}

GateStore::GateStore(const data::Database& db)
    : db_(db)
{
}

data::ListStatement GateStore::outStatement(std::optional<qint64> codfilial)
{
    data::ListStatement s;
    // A vehicle is out when its movement has a departure and no return.
    s.sql = movementColumns + movementJoins + " WHERE m.dataentrada IS NULL AND m.datasaida IS NOT NULL";
    if (codfilial) {
        s.sql += " AND v.codfilial = :filial";
        s.params.emplace_back(":filial", *codfilial);
    }
    // The oldest departure comes first, and the trip number keeps ties in a stable order.
    s.sql += " ORDER BY m.datasaida, m.idviagem";
    s.columns = { { "Viagem", data::CellFormat::Integer }, { "Placa" }, { "Veículo" }, { "Motorista" }, { "Filial" },
        { "Saída", data::CellFormat::Date }, { "Km Saída", data::CellFormat::Integer }, { "Portaria Saída" } };
    return s;
}

data::ListStatement GateStore::movementsStatement(const GateFilter& f)
{
    data::ListStatement s;
    // NULLIF shows a return km of 0 as empty.
    s.sql = movementColumns + ", m.dataentrada, NULLIF(m.kmentrada, 0) AS kmentrada, pe.portaria AS portariaentrada"
        + movementJoins
        + " LEFT JOIN portaria pe ON pe.codigoportaria = m.idportariaentrada"
          " WHERE ((m.datasaida >= :de AND m.datasaida < :ate) OR (m.dataentrada >= :de AND m.dataentrada < :ate))";
    // The upper bound is exclusive and set one day past until, so any time on the until day still
    // falls inside the period.
    s.params = { { ":de", f.from }, { ":ate", f.until.addDays(1) } };
    if (f.codfilial) {
        s.sql += " AND v.codfilial = :filial";
        s.params.emplace_back(":filial", *f.codfilial);
    }
    if (f.codigoportaria) {
        // The gatehouse filter matches a movement that either left or came back through that
        // gatehouse.
        s.sql += " AND (m.idpotariasaida = :portaria OR m.idportariaentrada = :portaria)";
        s.params.emplace_back(":portaria", *f.codigoportaria);
    }
    s.sql += " ORDER BY m.datasaida DESC, m.idviagem DESC";
    s.columns = { { "Viagem", data::CellFormat::Integer }, { "Placa" }, { "Veículo" }, { "Motorista" }, { "Filial" },
        { "Saída", data::CellFormat::Date }, { "Km Saída", data::CellFormat::Integer }, { "Portaria Saída" },
        { "Entrada", data::CellFormat::Date }, { "Km Entrada", data::CellFormat::Integer }, { "Portaria Entrada" } };
    return s;
}

std::optional<ReturnRefusal> GateStore::registerReturn(qint64 idviagem, const GateReturn& r) const
{
    using F = ReturnRefusal::Field;
    // The gatehouse is resolved before the transaction opens, so an unknown name is refused
    // without reading the movement.
    const std::optional<qint64> portaria = people::GatehouseStore(db_).idByName(r.portaria);
    if (!portaria)
        return ReturnRefusal { F::Gatehouse, QString("Portaria não cadastrada: %1 !").arg(r.portaria) };
    data::Transaction tx(db_);
    const data::Rows m = data::Rows::fetch(db_,
        "SELECT datasaida, kmsaida, dataentrada FROM movimentaportaria WHERE idviagem = :id", { { ":id", idviagem } });
    // A trip with no movement row never left through the gate, so there is nothing to close.
    if (m.isEmpty())
        return ReturnRefusal { F::Trip, QString("A viagem %1 não tem movimento de saída !").arg(idviagem) };
    // A movement that already has an entry is refused, and its stored entry date is reported.
    if (const QDate done = m.date(0, "dataentrada"); done.isValid())
        return ReturnRefusal { F::Trip,
            QString("A viagem %1 já tem a entrada registrada em %2 !").arg(idviagem).arg(done.toString("dd/MM/yyyy")) };
    // A departure with no km reaches returnProblem as 0.
    if (auto refused
        = returnProblem(m.date(0, "datasaida"), m.number(0, "kmsaida").value_or(0), r.dataentrada, r.kmentrada))
        return refused;
    // Another workstation may have registered it since it was read.
    if (db_.exec("UPDATE movimentaportaria SET dataentrada = :data, kmentrada = :km, idportariaentrada = :portaria"
                 " WHERE idviagem = :id AND dataentrada IS NULL",
            { { ":data", r.dataentrada }, { ":km", r.kmentrada }, { ":portaria", *portaria }, { ":id", idviagem } })
        == 0)
        return ReturnRefusal { F::Trip,
            QString("A entrada da viagem %1 já foi registrada em outra estação !").arg(idviagem) };
    // The commit is reached only after the UPDATE changed a row; every refusal returns before it.
    tx.commit();
    return std::nullopt;
}

} // namespace tramonel::trips
