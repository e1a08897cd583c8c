#pragma once

#include "trips/TripSearch.h"

namespace tramonel::trips {

// Heading of the statement. Vehicle, driver, branch and movement may be missing: the
// trip's own figures are still there.
struct StatementHeader {
    qint64 idviagem = 0;
    std::optional<qint64> codfilial;
    QString fantasia;
    QString placa;
    QString veiculo;
    QString nome; // driver, also under the signature line
    QString rota;
    QString situacao;
    QDate datasaida;
    QString obs;
    QString idviagemformatado; // "00000042"
    double vlfrete = 0; // 0 when not recorded
    std::optional<double> percomisao;
    std::optional<double> vlcomisao; // of the freight, rounded to cents; null without percentage
};

struct StatementFueling {
    qint64 idabs = 0;
    std::optional<double> hodometro;
    QDate data;
    QString combustival; // empty when the fuel is not registered
    std::optional<double> qtde;
    std::optional<double> valortotal;
    QString fantasia; // supplier; empty when not registered
    QString pagoadiantamento;
};

struct StatementExpense {
    qint64 iddespesa = 0;
    QDate data;
    QString item; // empty when the item is not registered
    std::optional<double> qtde;
    std::optional<double> valor;
    QString fantasia; // supplier; empty when not registered
    QString pagoadiantamento;
};

// The settlement figures at the foot of the statement.
struct StatementTotals {
    double vlfrete = 0;
    std::optional<double> vlcomissao; // not rounded; null without percentage or freight
    double vlabastecimento = 0; // every fueling
    double vldespesa = 0; // every expense
    double restoadiantamento = 0; // advances − items marked "S"
    double saldo = 0; // (freight − commission) − fuel − expenses + change of the advance
};

struct TripStatement {
    std::optional<StatementHeader> header; // nothing when the trip does not exist
    std::optional<TripAdvance> advance;
    std::optional<TripMovement> movement;
    std::vector<StatementFueling> fuelings; // by fueling number
    QString consumo; // same text under the fuelings; empty without fuelings
    std::vector<StatementExpense> expenses; // by expense number
    StatementTotals totals;
};

// Reads everything the statement of one trip prints.
TripStatement loadTripStatement(const data::Database& db, qint64 idviagem);

std::optional<StatementHeader> statementHeader(const data::Database& db, qint64 idviagem);
std::vector<StatementFueling> statementFuelings(const data::Database& db, qint64 idviagem);
std::vector<StatementExpense> statementExpenses(const data::Database& db, qint64 idviagem);
StatementTotals statementTotals(const data::Database& db, qint64 idviagem);

// "00000042": the trip number padded to eight digits (longer numbers are kept whole).
QString tripNumberText(qint64 idviagem);
// "Viagem - 00000042"
QString statementTitle(const QString& idviagemformatado);

// "Quantidade combusítvel: 150 Consumo: 3,33km/l". Without a distance or with nothing
// fueled there is no consumption figure, only the quantity.
QString consumptionLine(double quantity, std::optional<double> distance);

} // namespace tramonel::trips
