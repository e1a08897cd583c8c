#pragma once

#include "data/InUse.h"
#include "data/ListStatement.h"
#include "data/NameLookup.h"

#include <QDate>

#include <functional>
#include <optional>

namespace tramonel::fleet {

// A vehicle as the registration screen gathers it: the names its lists show, numbers
// and dates already read.
struct Vehicle {
    QString veiculo;
    QString modelo;
    QString grupo;
    QString filial; // "code - trade name"
    QString centrodecusto;
    QString situacao;
    QString medida;
    bool motorizado = true;
    QString combustivel1;
    double capacidade1 = 0;
    QString combustivel2;
    double capacidade2 = 0;
    QString tipoproprietario;
    QString nomeproprietario;
    QString placa;
    QString cidade;
    QString uf;
    QString rntrcantt;
    QDate anofabricado;
    QDate anomodelo;
    QString renavam;
    QString chassi;
    QString tipo;
    QString cor;
};

// The drop-down lists of the registration screen, in stored order.
struct VehicleLists {
    QStringList filiais; // "code - trade name"
    QStringList centrosDeCusto;
    QStringList grupos;
    QStringList medidas;
    QStringList combustiveis;
    QStringList proprietarios;
    QStringList tipos;
};

// The search list's columns, in the order the listing selects them: the shown ones first.
namespace VehicleColumn {
enum : int {
    CODVEICULO,
    VEICULO,
    PLACA,
    CODFILIAL,
    FANTASIA,
    COR,
    CIDADE,
    UF,
    ANOFABRICADO,
    ANOMODELO,
    RNTRCANTT,
    RENAVAM,
    CHASSI,
    CODMODELO,
    CODGRUPO,
    CODCENTRODECUSTO,
    SITUACAO,
    CODMEDIDA,
    CODCOMBUSTIVEL1,
    CAPACIDADE1,
    CODCOMBUSTIVEL2,
    CAPACIDADE2,
    CODTIPOPROPRIETARIO,
    NOMEPROPRIETARIO,
    CODTIPO,
    MOTORIZADO,
    MODELO,
    GRUPO,
    UNIDADEDEMEDIDA,
    CODCOMBUSTIVAL1,
    CODCOMBUSTIVAL2,
    TIPOPROPRIETARIO,
    Count
};
}

// "Largest stored identifier plus one"; replaceable so a test can play a second
// workstation that took the same number.
using NextId = std::function<qint64(const data::Database&, const QString& table, const QString& column)>;

// The vehicle registry. Names are turned into codes here: a name that matches nothing
// is stored as code 0. Every save is one transaction; a refused one throws DbError.
class VehicleStore {
public:
    explicit VehicleStore(const data::Database& db, NextId nextId = data::nextId);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& veiculo) const;
    std::optional<qint64> idByPlate(const QString& placa) const;
    // The branch the vehicle belongs to; none for an unknown vehicle or one without a branch.
    std::optional<qint64> branchOf(qint64 codveiculo) const;
    // Description of the vehicle with that plate; empty when none has it.
    QString nameByPlate(const QString& placa) const;

    VehicleLists lists() const;
    // The number a new vehicle would get now.
    qint64 nextNumber() const;
    // Returns the number used, taken inside the insert's transaction.
    qint64 insert(const Vehicle& v) const;
    // Rewrites every column but the number.
    void update(qint64 codveiculo, const Vehicle& v) const;
    // The stored vehicle with its codes turned into names; a code that is empty or
    // matches nothing gives an empty name.
    std::optional<Vehicle> get(qint64 codveiculo) const;

    // What still refers to a vehicle, in this order: trips by its plate, fuelings,
    // workshop orders, documents and plans of its own by its number.
    data::InUse uses(qint64 codveiculo) const;
    // Deletes the vehicle unless something refers to it; then nothing is deleted and
    // what refers to it comes back.
    data::InUse remove(qint64 codveiculo) const;

    // Every vehicle, or those of one branch, ordered by number, whether or not the
    // rows their codes name exist; columns as VehicleColumn.
    static data::ListStatement listStatement(std::optional<qint64> codfilial);
    data::Rows list(std::optional<qint64> codfilial) const;

private:
    data::Params values(const Vehicle& v) const;

    data::Database db_;
    NextId nextId_;
    data::NameLookup byName_;
    data::NameLookup byPlate_;
};

} // namespace tramonel::fleet
