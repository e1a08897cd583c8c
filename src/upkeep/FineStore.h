#pragma once

#include "data/ListStatement.h"
#include "finance/LinkedTransaction.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace tramonel::upkeep {

inline constexpr const char* fineToName = "A IDENTIFICAR";
inline constexpr const char* fineNamed = "IDENTIFICADO";
inline constexpr const char* finePaid = "PAGO";
inline constexpr const char* fineAppealed = "EM RECURSO";
inline constexpr const char* fineCancelled = "CANCELADO";

// Gravities in order, each with its points.
const QStringList& fineGravities();
const QStringList& fineStatuses();
// 3, 4, 5 or 7; 0 for a gravity that is none of them.
int gravityPoints(const QString& gravidade);

// The driver is to be named this many days after the notice.
inline constexpr int namingDays = 30;

// A traffic fine of a vehicle. Naming an account, an operation and the payment date pays
// it from that account: its bank transaction is booked with it.
struct Fine {
    qint64 codveiculo = 0;
    std::optional<qint64> codfilial;
    QDateTime datainfracao;
    QString local;
    QString cidade;
    QString uf;
    QString codigoinfracao;
    QString descricao;
    QString gravidade = "LEVE";
    double valor = 0;
    QDate datanotificacao;
    QDate datavencimento;
    std::optional<double> valordesconto;
    QDate datadesconto;
    QString situacao = fineToName;
    std::optional<qint64> codfuncionario;
    std::optional<qint64> idviagem;
    bool descontamotorista = false;
    QDate datapagamento;
    std::optional<qint64> idconta;
    std::optional<qint64> idoperacao;

    // The notice date plus the naming days; invalid without a notice.
    QDate prazoIndicacao() const;
    bool booksTransaction() const { return idconta && idoperacao && datapagamento.isValid(); }
    // The discounted amount when paid by its deadline, the full amount otherwise.
    double amountPaid() const;
    bool operator==(const Fine&) const = default;
};

// A trip whose gate movement covers a day, with its driver.
struct TripOnDay {
    qint64 idviagem = 0;
    std::optional<qint64> codfunc;
    QString motorista;
    QDate datasaida;
    QDate dataentrada; // invalid: not yet returned
    bool operator==(const TripOnDay&) const = default;
};

// A driver's points over the twelve months up to a day, and whether they reach the
// suspension limit: 20 points with two or more GRAVÍSSIMA fines, 30 with one, 40 with none.
struct DriverPoints {
    int points = 0;
    int gravissimas = 0;
    bool suspended() const;
    bool operator==(const DriverPoints&) const = default;
};

struct FineFilter {
    QDate from {}; // by infraction date; invalid: no bound
    QDate until {};
    QString placa {}; // empty: every vehicle
    std::optional<qint64> codfuncionario {};
    QString situacao {}; // empty: any
    std::optional<qint64> codfilial {};
};

struct SavedFine {
    qint64 idmulta = 0;
    std::optional<qint64> idtransacoes;
};

// What a fine's codes name, as its screen shows them.
struct FineNames {
    QString placa;
    QString filial;
    QString motorista;
    QString conta;
    QString operacao;
};

// Traffic fines with their bank transaction. Each save is one database transaction: the
// fine and its transaction are written together or not at all. The transaction is dated
// on the payment date.
class FineStore {
public:
    explicit FineStore(const data::Database& db, finance::NextId nextId = data::nextId);

    SavedFine save(std::optional<qint64> idmulta, const Fine& fine) const;
    std::optional<Fine> get(qint64 idmulta) const;
    // The fine with its bank transaction.
    void remove(qint64 idmulta) const;
    FineNames names(const Fine& fine) const;

    // The trips of the plate whose movement left on or before the day and returned on or
    // after it; one not yet returned counts until `today`. By departure.
    std::vector<TripOnDay> tripsOn(const QString& placa, const QDate& day, const QDate& today) const;
    static data::ListStatement tripsOnStatement(const QString& placa, const QDate& day, const QDate& today);

    DriverPoints points(qint64 codfuncionario, const QDate& today) const;
    // Every driver with points in the twelve months up to `today`.
    QHash<qint64, DriverPoints> pointsByDriver(const QDate& today) const;

    // idmulta, placa, fantasia (branch), datainfracao, codigoinfracao, gravidade, pontos,
    // motorista, situacao, datavencimento, valor, valorpago; newest first.
    static data::ListStatement listStatement(const FineFilter& filter);

private:
    void write(qint64 idmulta, const Fine& fine, bool isNew) const;
    finance::LinkedTransaction transaction(qint64 idmulta, const Fine& fine) const;
    finance::LinkedTransactions bankBook() const;
    QHash<qint64, DriverPoints> pointsOf(const QDate& today, std::optional<qint64> codfuncionario) const;

    data::Database db_;
    finance::NextId nextId_;
};

// "12 ponto(s) nos últimos 12 meses, 1 gravíssima(s)", and the suspension when reached.
QString pointsText(const DriverPoints& points);
// How a reached suspension limit is shown.
inline constexpr const char* suspensionStyle = "color: #b00000; font-weight: bold;";

// A stored date and time read back the same on both engines; invalid when null.
QDateTime storedDateTime(const QVariant& value);

} // namespace tramonel::upkeep
