#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// Reads and writes of the trip registration: the trip with its gate movement and
// advance, and the trip's expenses and fuelings. Plain values in, rows out.
namespace tramonel::trips {

// What the trip screen holds, already read from its boxes.
struct TripValues {
    qint64 codfilial = 0;
    QString placa;
    QString motorista; // driver's name; the number and commission are looked up on saving
    QString rota;
    QString situacao;
    QString obs;
    double vlfrete = 0;

    QDate dataAdiantamento;
    std::optional<double> valorAdiantamento; // empty box: no value
    double valorGasto = 0;
    QString obsAdiantamento;
    QDate dataAcerto;

    QDate dataSaida;
    double kmSaida = 0;
    QString portariaSaida; // gatehouse names; unknown ones are stored as 0
    QDate dataEntrada;
    double kmEntrada = 0;
    QString portariaEntrada;
};

inline const QString situacaoAberto = QStringLiteral("ABERTO");
inline const QString situacaoFechado = QStringLiteral("FECHADO");

// What a new trip gets as advance row, by which of date and amount were given.
enum class AdvanceAction { EmptyRow, Warn, FullRow };
AdvanceAction advanceDecision(bool dateGiven, bool amountGiven);

// One more than the largest trip number used anywhere (trips and everything that
// refers to a trip), so rows left behind by an unsaved trip are never adopted.
qint64 nextTripNumber(const data::Database& db);

struct InsertResult {
    qint64 idviagem = 0;
    bool renumbered = false; // the number was taken meanwhile; children moved along
};

// Movement, advance (as `advance` decides; Warn writes none) and trip row, in one
// transaction. Saved under `codviagem` unless a trip already holds that number.
InsertResult insertTrip(const data::Database& db, qint64 codviagem, const TripValues& v, AdvanceAction advance);

// The five updates of an existing trip, in one transaction.
void updateTrip(const data::Database& db, qint64 idviagem, const TripValues& v);

// The trip with its bank transactions, fuelings, movement, advance and expenses.
void deleteTrip(const data::Database& db, qint64 idviagem);

// A stored trip as the trip screen shows it when it is opened: names looked up, the
// spent part of the advance summed from what was paid with it. Outer joins: a trip
// without movement or advance comes with those parts empty.
struct StoredTrip {
    qint64 idviagem = 0;
    QVariant codfilial;
    QString fantasia;
    QString placa;
    QString veiculo;
    QString situacao;
    QString motorista;
    QString rota;
    QString obs;
    double vlfrete = 0;
    QDate dataAdiantamento;
    QVariant valorAdiantamento; // null: empty box
    double valorGasto = 0;
    QVariant valorRestante; // null when the amount is null
    QString obsAdiantamento;
    QDate dataAcerto;
    QDate dataSaida;
    QVariant kmSaida;
    QString portariaSaida;
    QDate dataEntrada;
    double kmEntrada = 0;
    QString portariaEntrada;
};
std::optional<StoredTrip> storedTrip(const data::Database& db, qint64 idviagem);

// Lookups by displayed text: empty when nothing matches.
QString branchName(const data::Database& db, const QString& codigo);
QString vehicleName(const data::Database& db, const QString& placa);
qint64 driverNumber(const data::Database& db, const QString& nome);
qint64 gatehouseNumber(const data::Database& db, const QString& portaria);
qint64 itemNumber(const data::Database& db, const QString& item);
qint64 supplierNumber(const data::Database& db, const QString& fantasia);

// Drop-down lists.
QStringList gatehouseNames(const data::Database& db);
QStringList driverNames(const data::Database& db);
QStringList itemNames(const data::Database& db);
QStringList activeSupplierNames(const data::Database& db);

struct FuelingRow {
    qint64 idabs = 0;
    QVariant codfilial;
    QString fantasia;
    double hodometro = 0;
    QDate data;
    QString combustivel;
    double qtde = 0;
    double numdoc = 0;
    double valortotal = 0;
    QString fornecedor; // "number - trade name"
    QString fornecedor2; // trade name
    QString funcionario;
    QString pagoadiantamento;
};
std::vector<FuelingRow> tripFuelings(const data::Database& db, qint64 idviagem);

// Removes a fueling with the bank transaction it booked, in one transaction.
void deleteFueling(const data::Database& db, qint64 idabs);

struct ExpenseRow {
    qint64 iddespesa = 0;
    qint64 idviagem = 0;
    QDate data;
    QString item;
    double qtde = 0;
    double valor = 0;
    QString fantasia;
    QString pagoadiantamento;
};
std::vector<ExpenseRow> tripExpenses(const data::Database& db, qint64 idviagem);

struct ExpenseValues {
    QDate data;
    QString item; // unknown names are stored as 0
    double qtde = 0;
    double valor = 0;
    QString fornecedor; // optional
    bool pagoAdiantamento = false;
};
qint64 insertExpense(const data::Database& db, qint64 idviagem, const ExpenseValues& v);
void updateExpense(const data::Database& db, qint64 iddespesa, const ExpenseValues& v);
void deleteExpense(const data::Database& db, qint64 iddespesa);

} // namespace tramonel::trips
