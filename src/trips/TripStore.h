#pragma once

#include "data/Database.h"
#include "trips/TripSearch.h"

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

// The trip's own row with the names of its branch, vehicle and driver. Vehicle, driver,
// branch and movement may be missing: the trip's own figures are still there.
struct TripHeader {
    qint64 idviagem = 0;
    std::optional<qint64> codfilial;
    QString fantasia;
    QString placa;
    QString veiculo;
    QString nome; // driver
    QString rota;
    QString situacao;
    QDate datasaida;
    QString obs;
    QString idviagemformatado; // "00000042"
    double vlfrete = 0; // 0 when not recorded
    std::optional<double> percomisao;
    std::optional<double> vlcomisao; // of the freight, rounded to cents; null without percentage
};

// A fueling of the trip. Fuel, supplier, branch and employee may be unregistered: the
// fueling is still listed, so the list adds up to the fuel total.
struct FuelingRow {
    qint64 idabs = 0;
    std::optional<qint64> codfilial;
    QString fantasia; // branch
    std::optional<double> hodometro;
    QDate data;
    QString combustivel; // empty when the fuel is not registered
    std::optional<double> qtde;
    std::optional<double> numdoc;
    std::optional<double> valortotal;
    QString fornecedor; // "number - trade name"
    QString fornecedor2; // trade name
    QString funcionario;
    QString pagoadiantamento;
};
struct ExpenseRow {
    qint64 iddespesa = 0;
    qint64 idviagem = 0;
    QDate data;
    QString item; // empty when the item is not registered
    std::optional<double> qtde;
    std::optional<double> valor;
    QString fantasia; // supplier; empty when not registered
    QString pagoadiantamento;
};

// A stored trip with everything the trip screen shows of it.
struct Trip {
    TripHeader header;
    std::optional<TripAdvance> advance;
    std::optional<TripMovement> movement;
    std::vector<FuelingRow> fuelings; // by fueling number
    std::vector<ExpenseRow> expenses; // by expense number
};

struct ExpenseValues {
    QDate data;
    QString item; // unknown names are stored as 0
    double qtde = 0;
    double valor = 0;
    QString fornecedor; // optional
    bool pagoAdiantamento = false;
};
// Rows a trip screen stored under a new trip's number before the trip itself was saved.
struct AddedRows {
    std::vector<qint64> fuelings; // idabs; their bank transactions follow them
    std::vector<qint64> expenses; // iddespesa
};

struct InsertResult {
    qint64 idviagem = 0;
    bool renumbered = false; // the number was taken meanwhile; the added rows moved along
};

// The trip with its gate movement and advance, and the trip's expenses and fuelings.
// Each save is one database transaction; a failing statement leaves nothing and the
// DbError goes up.
class TripStore {
public:
    explicit TripStore(const data::Database& db);

    // One more than the largest trip number used anywhere (trips and everything that
    // refers to a trip), so rows left behind by an unsaved trip are never adopted.
    qint64 nextNumber() const;

    // Movement, advance (as `advance` decides; Warn writes none) and trip row. Saved under
    // `codviagem` unless a trip already holds that number; then under a new one, and
    // only the `added` rows move to it. A driver who is no employee is refused.
    InsertResult insert(
        qint64 codviagem, const TripValues& v, AdvanceAction advance, const AddedRows& added = {}) const;
    // The five updates of an existing trip.
    void update(qint64 idviagem, const TripValues& v) const;
    // The trip with its bank transactions, fuelings, movement, advance and expenses.
    void remove(qint64 idviagem) const;

    // Nothing when there is no such trip.
    std::optional<Trip> get(qint64 idviagem) const;
    std::optional<TripHeader> header(qint64 idviagem) const;

    std::vector<FuelingRow> fuelings(qint64 idviagem) const;
    // A fueling with the bank transaction it booked.
    void removeFueling(qint64 idabs) const;

    std::vector<ExpenseRow> expenses(qint64 idviagem) const;
    qint64 insertExpense(qint64 idviagem, const ExpenseValues& v) const;
    void updateExpense(qint64 iddespesa, const ExpenseValues& v) const;
    void removeExpense(qint64 iddespesa) const;

private:
    InsertResult insertOnce(qint64 codviagem, const TripValues& v, AdvanceAction advance, const AddedRows& added) const;
    void moveAdded(const AddedRows& added, qint64 from, qint64 to) const;
    void insertMovement(qint64 idviagem, const TripValues& v, qint64 saida, qint64 entrada) const;
    void insertAdvance(qint64 idviagem, const TripValues& v, AdvanceAction action) const;
    data::Params driverParams(const TripValues& v) const;
    data::Params expenseParams(const ExpenseValues& v) const;
    qint64 gatehouse(const QString& portaria) const;

    data::Database db_;
};

// "00000042": the trip number padded to eight digits (longer numbers are kept whole).
QString tripNumberText(qint64 idviagem);

} // namespace tramonel::trips
