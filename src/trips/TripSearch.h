#pragma once

#include "data/Database.h"
#include "data/ListStatement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tramonel::trips {

// One line of the trip search list: a trip with its gate movement, its advance and the
// totals of its fuelings and expenses. A null figure stays empty on the screen.
struct TripListRow {
    qint64 idviagem = 0;
    std::optional<qint64> codfilial;
    QString fantasia;
    QString placa;
    QString veiculo;
    std::optional<qint64> codfunc;
    QString nome;
    QString situacao;
    QDate datasaida;
    std::optional<double> kmsaida;
    QDate dataentrada;
    std::optional<double> kmentrada;
    QDate dataadiantamento;
    std::optional<double> valoradiantamento;
    std::optional<double> valorgasto;
    QDate dataacerto;
    QDate dataacerto1; // second copy, kept for the hidden column
    std::optional<double> totalabastecimento; // null without fuelings
    std::optional<double> totaldespesa; // null without expenses
    std::optional<double> totalgastoviagem; // null when either of the two is null
    QString rota;
    QString obs;
    double vlfrete = 0; // 0 when not recorded
};

// Trips whose exit date lies in [from, to], both days whole, of one branch or of all.
struct TripPeriod {
    QDate from;
    QDate to;
    std::optional<qint64> codfilial;
};

// Rows come sorted as the list shows them: without settlement date first, then by
// settlement date, then by trip number.
std::vector<TripListRow> listTrips(const data::Database& db, const TripPeriod& period);
// `count` rows of that listing from row `first` (0 is the first).
std::vector<TripListRow> listTripPage(const data::Database& db, const TripPeriod& period, int first, int count);
// The one trip, also when it has no gate movement; empty when it does not exist.
std::vector<TripListRow> listTrip(const data::Database& db, qint64 idviagem);

// The list's footer, summed by the database over every row of the listing.
struct TripListTotals {
    qint64 rows = 0;
    double valorgasto = 0;
    double totalabastecimento = 0;
    double totaldespesa = 0;
    double totalgastoviagem = 0;
};

TripListTotals tripListTotals(const data::Database& db, const TripPeriod& period);

// The statements behind the functions above, as they are run (a benchmark times them bare).
data::ListStatement tripListStatement(const TripPeriod& period);
data::ListStatement tripPageStatement(const TripPeriod& period, int first, int count);
data::ListStatement tripSingleStatement(qint64 idviagem);
data::ListStatement tripTotalsStatement(const TripPeriod& period);

// The trip's cash advance and what was paid out of it (items marked "S").
struct TripAdvance {
    qint64 idviagem = 0;
    std::optional<double> valoradiantamento;
    QDate dataadiantamento;
    QString obs;
    std::optional<double> vlrestante; // advance − spent; null with the advance
    QDate dataacerto;
    double vlabastecimento = 0; // fuelings marked "S"
    double vldespesa = 0; // expenses marked "S"
    double vltotalgasto = 0; // the two together
};

// Nothing when the trip has no advance row.
std::optional<TripAdvance> tripAdvance(const data::Database& db, qint64 idviagem);

// The trip's gate movement with the names of both gatehouses (empty when unknown).
struct TripMovement {
    qint64 idmovimentacao = 0;
    std::optional<qint64> idpotariasaida;
    std::optional<double> kmsaida;
    QDate datasaida;
    std::optional<qint64> idportariaentrada;
    std::optional<double> kmentrada;
    QDate dataentrada;
    qint64 idviagem = 0;
    double kmrodado = 0; // 0 until the entry is recorded
    std::optional<double> distancia; // km at entry − km at exit; null while either is
    QString portariasaida;
    QString portariaentrada;
};

// Nothing when the trip has no movement row.
std::optional<TripMovement> tripMovement(const data::Database& db, qint64 idviagem);

// "1500,5": a number with a decimal comma and no thousands separator; empty when missing.
QString numberEditText(std::optional<double> value);

} // namespace tramonel::trips
