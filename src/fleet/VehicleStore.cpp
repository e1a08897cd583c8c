/*
 * Keeps vehicles in the veiculo table, turning the names the registration screen shows into the
 * codes the row stores and back again. values() resolves each name through a NameLookup, the
 * branch store or the fuel store and writes 0 for a name that matches nothing; insert and update
 * both use it, and insert takes its number from nextId_ inside saveWithRetry. get joins the named
 * tables to give names back, list and listStatement share the column list and joins that the
 * search list's VehicleColumn order follows, and uses and remove count the references() statements
 * before any delete.
 */
#include "fleet/VehicleStore.h"

#include "data/SqlValues.h"
#include "fleet/FuelStore.h"
#include "people/BranchStore.h"

namespace tramonel::fleet {

using data::Database;
using data::NameLookup;

namespace {

// What refers to a vehicle: trips by its plate; fuelings, workshop orders, documents and
// the plans made for it alone by its number.
const std::vector<data::Reference>& references()
{
    // Built once on the first call and returned by reference; the order of the entries is the
    // order the counts come back in. Each entry is a count statement with its plural and singular
    // texts. The trip count goes through the plate: for an unknown vehicle the inner select gives
    // NULL, placa = NULL matches no trip, and the count is 0.
    static const std::vector<data::Reference> all {
        { "SELECT COUNT(*) FROM viagem WHERE placa = (SELECT placa FROM veiculo WHERE codveiculo = :id)",
            "%1 viagens registradas", "%1 viagem registrada" },
        { "SELECT COUNT(*) FROM abastecimento WHERE codveiculo = :id", "%1 abastecimentos registrados",
            "%1 abastecimento registrado" },
        { "SELECT COUNT(*) FROM manutencao WHERE codveiculo = :id", "%1 ordens de serviço", "%1 ordem de serviço" },
        { "SELECT COUNT(*) FROM documentoveiculo WHERE codveiculo = :id", "%1 documentos", "%1 documento" },
        { "SELECT COUNT(*) FROM planomanutencao WHERE codveiculo = :id", "%1 planos de manutenção",
            "%1 plano de manutenção" },
    };
    return all;
}

// The registries a vehicle names, by the column its lists show.
NameLookup models(const Database& db)
{
    // Each lookup is table, key column, name column; a fresh one is built on every call, so
    // nothing is cached between calls.
    return { db, "modelo", "codmodelo", "modelo" };
}
NameLookup groups(const Database& db)
{
    return { db, "grupodeveiculo", "codgrupoveiculo", "grupo" };
}
NameLookup costCentres(const Database& db)
{
    return { db, "centrodecusto", "codcentrodecusto", "centrodecusto" };
}
NameLookup units(const Database& db)
{
    return { db, "medida", "codmedida", "unidadedemedida" };
}
// Units are stored in any case; the box gives upper case.
NameLookup unitsUpper(const Database& db)
{
    // Comparing upper case lets the box's upper-case text find a unit stored as, say, "Litros"
    // when the user enters "LITROS"; the list in lists() uses units() so it still shows the stored
    // case.
    return { db, "medida", "codmedida", "UPPER(unidadedemedida)" };
}
NameLookup ownerTypes(const Database& db)
{
    return { db, "tipoproprietario", "codtipoproprietario", "proprietario" };
}
NameLookup vehicleTypes(const Database& db)
{
    return { db, "tipoveiculo", "codtipoveiculo", "tipoveiculo" };
}

// What the vehicle row stores for a name that matches nothing.
QVariant codeOrZero(const std::optional<qint64>& id)
{
    // A name with no match becomes 0 rather than NULL in the row.
    return QVariant(id.value_or(0));
}

// The order here must stay the order of VehicleColumn, which the search list reads by position; a
// column added or moved here needs the enum changed with it. The fuel codes come from the joined
// combustivel rows, so they are NULL when the stored code names no fuel.
const QString columns = QStringLiteral(
    "a.codveiculo, a.veiculo, a.placa, a.codfilial, f.fantasia, a.cor, a.cidade, a.uf, a.anofabricado, a.anomodelo,"
    " a.rntrcantt, a.renavam, a.chassi, a.codmodelo, a.codgrupo, a.codcentrodecusto, a.situacao, a.codmedida,"
    " a.codcombustivel1, a.capacidade1, a.codcombustivel2, a.capacidade2, a.codtipoproprietario,"
    " a.nomeproprietario, a.codtipo, a.motorizado, m.modelo, g.grupo, me.unidadedemedida,"
    " c1.codcombustival AS codcombustival1, c2.codcombustival AS codcombustival2, p.proprietario AS tipoproprietario");

// Every join is LEFT, so a vehicle whose codes are 0 or name rows that are gone is still listed,
// with NULL in the joined columns.
const QString joins = QStringLiteral(" FROM veiculo a"
                                     " LEFT JOIN modelo m ON m.codmodelo = a.codmodelo"
                                     " LEFT JOIN grupodeveiculo g ON g.codgrupoveiculo = a.codgrupo"
                                     " LEFT JOIN filial f ON f.codigo = a.codfilial"
                                     " LEFT JOIN medida me ON me.codmedida = a.codmedida"
                                     " LEFT JOIN combustivel c1 ON c1.codcombustival = a.codcombustivel1"
                                     " LEFT JOIN combustivel c2 ON c2.codcombustival = a.codcombustivel2"
                                     " LEFT JOIN tipoproprietario p ON p.codtipoproprietario = a.codtipoproprietario");

} // namespace

// Both lookups read the same table and key; one matches by description, the other by plate.
VehicleStore::VehicleStore(const Database& db, NextId nextId)
    : db_(db)
    , nextId_(std::move(nextId))
    , byName_(db, "veiculo", "codveiculo", "veiculo")
    , byPlate_(db, "veiculo", "codveiculo", "placa")
{
}

QStringList VehicleStore::names() const
{
    return byName_.names();
}

std::optional<qint64> VehicleStore::idByName(const QString& veiculo) const
{
    return byName_.idByName(veiculo);
}

std::optional<qint64> VehicleStore::idByPlate(const QString& placa) const
{
    return byPlate_.idByName(placa);
}

std::optional<qint64> VehicleStore::branchOf(qint64 codveiculo) const
{
    const QVariant v = db_.scalar("SELECT codfilial FROM veiculo WHERE codveiculo = :id", { { ":id", codveiculo } });
    // Both an empty result and a NULL branch column come back as none.
    return v.isValid() && !v.isNull() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
}

QString VehicleStore::nameByPlate(const QString& placa) const
{
    return byPlate_.rowByName("veiculo", placa).firstText("veiculo");
}

VehicleLists VehicleStore::lists() const
{
    VehicleLists l;
    // Branches are listed as "code - trade name", the same form values() matches back with
    // idByCodeName.
    l.filiais = people::BranchStore(db_).codeNames();
    l.centrosDeCusto = costCentres(db_).names();
    l.grupos = groups(db_).names();
    l.medidas = units(db_).names();
    l.combustiveis = FuelStore(db_).names();
    l.proprietarios = ownerTypes(db_).names();
    l.tipos = vehicleTypes(db_).names();
    return l;
}

qint64 VehicleStore::nextNumber() const
{
    // Only a preview: another workstation can take this number before the save, and insert takes
    // its own.
    return nextId_(db_, "veiculo", "codveiculo");
}

data::Params VehicleStore::values(const Vehicle& v) const
{
    // One fuel store serves both fuel names.
    const FuelStore fuels(db_);
    // Every name is looked up again at each save, one query per lookup; motorizado is stored as 1
    // or 0.
    return { { ":veiculo", v.veiculo }, { ":codmodelo", codeOrZero(models(db_).idByName(v.modelo)) },
        { ":codgrupo", codeOrZero(groups(db_).idByName(v.grupo)) },
        { ":codfilial", codeOrZero(people::BranchStore(db_).idByCodeName(v.filial)) },
        { ":codcentrodecusto", codeOrZero(costCentres(db_).idByName(v.centrodecusto)) }, { ":situacao", v.situacao },
        { ":codmedida", codeOrZero(unitsUpper(db_).idByName(v.medida)) },
        { ":codcombustivel1", codeOrZero(fuels.idByName(v.combustivel1)) }, { ":capacidade1", v.capacidade1 },
        { ":codcombustivel2", codeOrZero(fuels.idByName(v.combustivel2)) }, { ":capacidade2", v.capacidade2 },
        { ":codtipoproprietario", codeOrZero(ownerTypes(db_).idByName(v.tipoproprietario)) },
        { ":nomeproprietario", v.nomeproprietario }, { ":placa", v.placa }, { ":cidade", v.cidade }, { ":uf", v.uf },
        { ":rntrcantt", v.rntrcantt }, { ":anofabricado", v.anofabricado }, { ":anomodelo", v.anomodelo },
        { ":renavam", v.renavam }, { ":chassi", v.chassi },
        { ":codtipo", codeOrZero(vehicleTypes(db_).idByName(v.tipo)) }, { ":cor", v.cor },
        { ":motorizado", v.motorizado ? 1 : 0 } };
}

qint64 VehicleStore::insert(const Vehicle& v) const
{
    return data::saveWithRetry(db_, [&] {
        // Taken inside the lambda, so if saveWithRetry runs it again after a clash, a new number
        // is read rather than the one that clashed.
        const qint64 id = nextId_(db_, "veiculo", "codveiculo");
        data::Params params = values(v);
        params.insert(params.begin(), { ":codveiculo", id });
        db_.exec("INSERT INTO veiculo (codveiculo, veiculo, codmodelo, codgrupo, codfilial, codcentrodecusto, situacao,"
                 " codmedida, codcombustivel1, capacidade1, codcombustivel2, capacidade2, codtipoproprietario,"
                 " nomeproprietario, placa, cidade, uf, rntrcantt, anofabricado, anomodelo, renavam, chassi, codtipo,"
                 " cor, motorizado) VALUES (:codveiculo, :veiculo, :codmodelo, :codgrupo, :codfilial,"
                 " :codcentrodecusto, :situacao, :codmedida, :codcombustivel1, :capacidade1, :codcombustivel2,"
                 " :capacidade2, :codtipoproprietario, :nomeproprietario, :placa, :cidade, :uf, :rntrcantt,"
                 " :anofabricado, :anomodelo, :renavam, :chassi, :codtipo, :cor, :motorizado)",
            params);
        return id;
    });
}

void VehicleStore::update(qint64 codveiculo, const Vehicle& v) const
{
    data::Params params = values(v);
    params.push_back({ ":codveiculo", codveiculo });
    // The count of changed rows is the only sign the vehicle still exists.
    const int changed = db_.exec(
        "UPDATE veiculo SET veiculo = :veiculo, codmodelo = :codmodelo, codgrupo = :codgrupo, codfilial = :codfilial,"
        " codcentrodecusto = :codcentrodecusto, situacao = :situacao, codmedida = :codmedida,"
        " codcombustivel1 = :codcombustivel1, capacidade1 = :capacidade1, codcombustivel2 = :codcombustivel2,"
        " capacidade2 = :capacidade2, codtipoproprietario = :codtipoproprietario,"
        " nomeproprietario = :nomeproprietario, placa = :placa, cidade = :cidade, uf = :uf, rntrcantt = :rntrcantt,"
        " anofabricado = :anofabricado, anomodelo = :anomodelo, renavam = :renavam, chassi = :chassi,"
        " codtipo = :codtipo, cor = :cor, motorizado = :motorizado WHERE codveiculo = :codveiculo",
        params);
    // No row changed means the vehicle was deleted meanwhile; this is reported as a DbError naming
    // its number.
    if (changed == 0)
        throw data::DbError(QString("O veículo %1 não existe mais.").arg(codveiculo));
}

std::optional<Vehicle> VehicleStore::get(qint64 codveiculo) const
{
    // Beyond the list's columns, joins combustivel a second time for the fuel names (c1 and c2
    // give only the codes), plus the cost centre and vehicle type names.
    const data::Rows r = data::Rows::fetch(db_,
        "SELECT " + columns
            + ", cc.centrodecusto AS centrodecusto, n1.combustival AS combustival1, n2.combustival AS combustival2,"
              " t.tipoveiculo"
            + joins
            + " LEFT JOIN centrodecusto cc ON cc.codcentrodecusto = a.codcentrodecusto"
              " LEFT JOIN combustivel n1 ON n1.codcombustival = a.codcombustivel1"
              " LEFT JOIN combustivel n2 ON n2.codcombustival = a.codcombustivel2"
              " LEFT JOIN tipoveiculo t ON t.codtipoveiculo = a.codtipo"
              " WHERE a.codveiculo = :id",
        { { ":id", codveiculo } });
    if (r.isEmpty())
        return std::nullopt;
    // A NULL from an unmatched join turns into an empty string, which is how an unknown code gives
    // an empty name.
    const auto text = [&](const char* field) { return r.value(0, field).toString(); };
    Vehicle v;
    v.veiculo = text("veiculo");
    v.modelo = text("modelo");
    v.grupo = text("grupo");
    const QVariant filial = r.value(0, "codfilial");
    // The branch is named only when a code is stored and a branch row was joined for it; otherwise
    // it stays empty.
    if (!filial.isNull() && !r.value(0, "fantasia").isNull())
        v.filial = people::BranchStore(db_).codeNameOf(qint64(data::toNumber(filial)));
    v.centrodecusto = text("centrodecusto");
    v.situacao = text("situacao");
    v.medida = text("unidadedemedida");
    // Only a stored 0 is a vehicle without an engine.
    const QVariant motorizado = r.value(0, "motorizado");
    // Gives NULL 1 true and 0 false, e.g. a row saved before the column was filled reads as
    // motorized.
    v.motorizado = motorizado.isNull() || data::toNumber(motorizado) != 0;
    v.combustivel1 = text("combustival1");
    v.capacidade1 = data::toNumber(r.value(0, "capacidade1"));
    v.combustivel2 = text("combustival2");
    v.capacidade2 = data::toNumber(r.value(0, "capacidade2"));
    v.tipoproprietario = text("tipoproprietario");
    v.nomeproprietario = text("nomeproprietario");
    v.placa = text("placa");
    v.cidade = text("cidade");
    v.uf = text("uf");
    v.rntrcantt = text("rntrcantt");
    // Years are kept as dates and read back through toDate.
    v.anofabricado = data::toDate(r.value(0, "anofabricado"));
    v.anomodelo = data::toDate(r.value(0, "anomodelo"));
    v.renavam = text("renavam");
    v.chassi = text("chassi");
    v.tipo = text("tipoveiculo");
    v.cor = text("cor");
    return v;
}

data::InUse VehicleStore::uses(qint64 codveiculo) const
{
    return data::usesOf(db_, codveiculo, references());
}

data::InUse VehicleStore::remove(qint64 codveiculo) const
{
    // The counts are taken first; the delete runs only when every count is 0, otherwise the counts
    // come back and no row is deleted.
    return data::removeUnlessUsed(db_, codveiculo, references(), "DELETE FROM veiculo WHERE codveiculo = :id");
}

data::ListStatement VehicleStore::listStatement(std::optional<qint64> codfilial)
{
    data::ListStatement l;
    l.sql = "SELECT " + columns + joins;
    // The branch filter and its parameter are added together, only when a branch is given.
    if (codfilial) {
        l.sql += " WHERE a.codfilial = :codfilial";
        l.params.push_back({ ":codfilial", *codfilial });
    }
    l.sql += " ORDER BY a.codveiculo";
    return l;
}

data::Rows VehicleStore::list(std::optional<qint64> codfilial) const
{
    const data::ListStatement l = listStatement(codfilial);
    return data::Rows::fetch(db_, l.sql, l.params);
}

} // namespace tramonel::fleet
