#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tramonel::upkeep {

// What falls due. Each kind is one source of the list; a new kind adds a source.
enum class DueKind { Licence, Document, Service, Fine };
enum class DueState { Overdue, Near };

struct DueItem {
    DueKind kind = DueKind::Licence;
    qint64 id = 0; // codhabilitacao, iddocumento, idplano or idmulta
    qint64 owner = 0; // the employee's matricula or the vehicle's codveiculo
    std::optional<qint64> codfilial;
    QString filial; // trade name
    QString subject; // employee name or plate
    QString what; // "CNH 123 (E)", "CRLV 4567", "TROCA DE ÓLEO"
    QString servico; // the plan's service, for opening an order
    QDate due; // the expiry, or the service's date due or predicted; invalid: never done
    std::optional<double> kmLeft; // services by km; negative when run past
    DueState state = DueState::Near;

    bool operator==(const DueItem&) const = default;
};

struct DueFilter {
    QDate today = QDate::currentDate();
    int licenceDays = 30; // how far ahead a licence is near
    int days = 30; // how far ahead the rest is near
    std::optional<qint64> codfilial;
    std::optional<DueKind> kind; // none: every kind
};

// How far ahead documents and services count as near: [alertas] dias_vencimentos of the
// user's settings file, 30 when missing or not a number of 0 or more. Licences keep
// [alertas] dias_cnh.
int dueAlertDays();

// The one list of what is overdue or near: each employee's latest driving licence, each
// vehicle's latest document of each type, and the preventive services of the vehicles in
// use by date and by km, and the fines whose driver is still to be named by the naming
// deadline or that are still to be paid by their due date.
//
// A service is counted from the last closed order of the vehicle with a line of that
// service: due its days after the order's exit and its km after the order's reading. Never
// done, its km count from zero and it has no date due, so a plan by days alone is overdue.
// The km due gives a predicted date from the vehicle's km per day. A vehicle's own plan
// for a service replaces its model's.
class DueList {
public:
    explicit DueList(const data::Database& db);

    // Overdue first, then by date due (never done first), then by subject.
    std::vector<DueItem> items(const DueFilter& filter) const;

    // Near when a km plan has no speed to predict from and this share of the interval is
    // left.
    static constexpr double nearKmShare = 0.1;

private:
    void licences(const DueFilter& f, std::vector<DueItem>& out) const;
    void documents(const DueFilter& f, std::vector<DueItem>& out) const;
    void services(const DueFilter& f, std::vector<DueItem>& out) const;
    void fines(const DueFilter& f, std::vector<DueItem>& out) const;

    data::Database db_;
};

// "Habilitação", "Documento", "Serviço preventivo", "Multa".
QString kindName(DueKind kind);
// "vencido há 3 dias", "vence hoje", "vence em 12 dias", "nunca realizado", or by km
// ("passou 1.200 km", "faltam 800 km") when the date is not known.
QString dueText(const DueItem& item, const QDate& today);

} // namespace tramonel::upkeep
