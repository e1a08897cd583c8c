/*
 * Helpers for vehicle tests. They seed the branches and models a vehicle refers to, give one fully
 * filled fleet::Vehicle, read a stored veiculo row back, and list the fields that differ from an
 * expectation. fullVehicleRow() holds the codes that fullVehicle()'s names stand for, and
 * withValues adjusts such an expectation. COMPARE_ROW checks a row read by vehicleRow against it
 * through rowDifferences.
 */
#pragma once

#include "data/SqlValues.h"
#include "fleet/VehicleStore.h"
#include "support/Fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

#include <cmath>

// Lets fleet::Vehicle serve as a column type in QTest data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(tramonel::fleet::Vehicle)

namespace tramonel::test {

// Registry rows a vehicle names, besides the seeded lookup tables. Names carry an
// apostrophe on purpose: they are data.
struct VehicleNames {
    static inline const QString matriz = "MATRIZ";
    static inline const QString filial = "FILIAL D'OESTE";
    // The branch as a vehicle entry shows it, code and name; code 2 matches idFilial.
    static inline const QString filialText = "2 - FILIAL D'OESTE";
    static inline const QString matrizText = "1 - MATRIZ";
    static inline const QString modelo = "FH 540 D'ELBA";
    static inline const QString outroModelo = "AXOR 2544";
};

// Codes of the rows that seedVehicleRegistry adds.
enum VehicleIds : int {
    idMatriz = 1,
    idFilial = 2,
    idModelo = 5,
    idOutroModelo = 6,
};

// Seeded lookup rows used below: fuel 1 "DIESEL S10", 3 "GASOLINA"; unit 1 "KM", 2 "HORA";
// group 2 "CARRETAS"; cost centre 3 "MANUTENCAO"; owner type 2 "TERCEIRO"; type 3 "TRUCK".
inline void seedVehicleRegistry(const data::Database& db)
{
    const Fixture f(db);
    f.branch(idMatriz).name(VehicleNames::matriz);
    f.branch(idFilial).name(VehicleNames::filial);
    // Each model gets its own layout code, 1 and 2.
    f.model(idModelo).name(VehicleNames::modelo).set("codlayout", 1);
    f.model(idOutroModelo).name(VehicleNames::outroModelo).set("codlayout", 2);
}

// A vehicle with every field given.
inline fleet::Vehicle fullVehicle()
{
    fleet::Vehicle v;
    v.veiculo = "CAVALO D'ELBA 01";
    v.modelo = VehicleNames::modelo;
    v.grupo = "CARRETAS";
    v.filial = VehicleNames::filialText;
    v.centrodecusto = "MANUTENCAO";
    v.situacao = "ATIVO";
    v.medida = "KM";
    v.motorizado = true;
    v.combustivel1 = "DIESEL S10";
    v.capacidade1 = 1234.56;
    v.combustivel2 = "GASOLINA";
    v.capacidade2 = 80.5;
    v.tipoproprietario = "TERCEIRO";
    v.nomeproprietario = "TRANSPORTES SANT'ANA";
    v.placa = "ABC1D23";
    v.cidade = "CHAPECO";
    v.uf = "SC";
    v.rntrcantt = "123456789";
    v.anofabricado = QDate(2019, 1, 1);
    v.anomodelo = QDate(2020, 1, 1);
    v.renavam = "00998877665";
    v.chassi = "9BWZZZ377VT004251";
    v.tipo = "TRUCK";
    v.cor = "BRANCO";
    return v;
}

// The row fullVehicle() is stored as.
inline QVariantMap fullVehicleRow()
{
    // Each name in fullVehicle() appears here as the code of its seeded row: group 2, cost centre
    // 3, unit 1, fuels 1 and 3, owner type 2, type 3. motorizado true is stored as 1.
    return { { "veiculo", "CAVALO D'ELBA 01" }, { "codmodelo", idModelo }, { "codgrupo", 2 }, { "codfilial", idFilial },
        { "codcentrodecusto", 3 }, { "situacao", "ATIVO" }, { "codmedida", 1 }, { "codcombustivel1", 1 },
        { "capacidade1", 1234.56 }, { "codcombustivel2", 3 }, { "capacidade2", 80.5 }, { "codtipoproprietario", 2 },
        { "nomeproprietario", "TRANSPORTES SANT'ANA" }, { "placa", "ABC1D23" }, { "cidade", "CHAPECO" }, { "uf", "SC" },
        { "rntrcantt", "123456789" }, { "anofabricado", QDate(2019, 1, 1) }, { "anomodelo", QDate(2020, 1, 1) },
        { "renavam", "00998877665" }, { "chassi", "9BWZZZ377VT004251" }, { "codtipo", 3 }, { "cor", "BRANCO" },
        { "motorizado", 1 } };
}

// row is taken by value, and keys present in more replace those in row.
inline QVariantMap withValues(QVariantMap row, const QVariantMap& more)
{
    row.insert(more);
    return row;
}

// Field names are lower-cased so the keys match whatever case the engine reports. If there is no
// row, the result is an empty map.
inline QVariantMap vehicleRow(const data::Database& db, qint64 codveiculo)
{
    QVariantMap row;
    QSqlQuery q = db.query("SELECT * FROM veiculo WHERE codveiculo = :id", { { ":id", codveiculo } });
    if (!q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

// Differences between a stored row and the expected values; numbers compare as numbers,
// an invalid QVariant stands for null.
inline QStringList rowDifferences(const QVariantMap& row, const QVariantMap& expected)
{
    QStringList out;
    // Only the keys of expected are checked, so extra stored columns are ignored. A key missing
    // from row reads as an invalid QVariant, which counts as null.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant a = row.value(it.key());
        const QVariant& e = it.value();
        bool same = false;
        // An expected null needs a null or absent stored value.
        if (!e.isValid())
            same = a.isNull();
        else if (e.typeId() == QMetaType::QDate)
            same = data::toDate(a) == e.toDate();
        else if (e.typeId() == QMetaType::QString)
            same = a.toString() == e.toString();
        else
            same = !a.isNull() && std::abs(data::toNumber(a) - e.toDouble()) < 1e-6;
        if (!same)
            out << QString("%1: %2, expected %3").arg(it.key(), a.toString(), e.toString());
    }
    return out;
}

} // namespace tramonel::test

// Wrapped in do/while(false) so it acts as one statement, for example after an if. On failure,
// QVERIFY2 returns from the calling test function with every difference joined by "; ".
#define COMPARE_ROW(row, ...)                                                                                          \
    do {                                                                                                               \
        const QStringList diff = ::tramonel::test::rowDifferences(row, __VA_ARGS__);                                   \
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join("; ")));                                                         \
    } while (false)
