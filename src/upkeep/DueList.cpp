/*
 * Gathers what is coming due (driver licences, vehicle documents, preventive services and fines)
 * into one list of DueItem. items calls one collector for each wanted kind; each collector appends
 * to a shared vector and applies the branch filter. Afterwards items fills in branch names and
 * sorts overdue items first, then by due date, then by subject. Licences, documents and fines are
 * chosen by a date limit in SQL. Services are worked out in code from maintenance plans, the last
 * closed order with each service and the odometer's reading and rate, in serviceDue.
 */
#include "upkeep/DueList.h"

#include "data/BrLocale.h"
#include "data/ConnectionSettings.h"
#include "data/Rows.h"
#include "fleet/Odometer.h"
#include "people/LicenceStore.h"
#include "upkeep/DocumentStore.h"
#include "upkeep/FineStore.h"

#include <QHash>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace tramonel::upkeep {

namespace {

// Overdue before `today`; near when due by `today + days`; nothing otherwise.
std::optional<DueState> dateState(const QDate& due, const QDate& today, int days)
{
    // A missing date gives no state, so that criterion cannot raise an alert.
    if (!due.isValid())
        return std::nullopt;
    if (due < today)
        return DueState::Overdue;
    // For example, with today 01/03 and days 30, a due date of 31/03 is 30 days away and Near,
    // while 01/04 gives nothing.
    if (today.daysTo(due) <= days)
        return DueState::Near;
    return std::nullopt;
}

QHash<qint64, QString> branchNames(const data::Database& db)
{
    // Branch names keyed by code; a row without a code is stored under 0.
    QHash<qint64, QString> names;
    const data::Rows r = data::Rows::fetch(db, "SELECT codigo, fantasia FROM filial");
    for (int i = 0; i < r.count(); ++i)
        names.insert(r.id(i, 0).value_or(0), r.text(i, 1));
    return names;
}

bool inBranch(const DueFilter& f, std::optional<qint64> codfilial)
{
    // With no branch filter everything passes, items without a branch included; with a filter, an
    // item without a branch fails, because nullopt never equals a code.
    return !f.codfilial || codfilial == f.codfilial;
}

bool wanted(const DueFilter& f, DueKind kind)
{
    return !f.kind || *f.kind == kind;
}

// A plan's intervals in km and in days; either may be empty.
struct Plan {
    qint64 idplano = 0;
    QString servico;
    std::optional<double> km;
    std::optional<double> days;
};

// The exit date and odometer reading of the last closed order that had the plan's service.
struct Done {
    QDate date;
    std::optional<double> km;
};

struct Vehicle {
    qint64 codveiculo = 0;
    QString placa;
    std::optional<qint64> codmodelo;
    std::optional<qint64> codfilial;
};

// When a plan falls due for a vehicle; nothing when it is not yet near.
std::optional<DueItem> serviceDue(
    const Plan& p, const std::optional<Done>& done, const fleet::VehicleOdometer& odometer, const DueFilter& f)
{
    // The item is filled before its state is known, and is returned only if some criterion sets a
    // state.
    DueItem item;
    item.kind = DueKind::Service;
    item.id = p.idplano;
    item.what = item.servico = p.servico;
    std::optional<DueState> state;
    // The first state found is kept and only Overdue replaces it, so Overdue by km is never
    // lowered to Near by date.
    const auto worst = [&state](std::optional<DueState> s) {
        if (s && (!state || *s == DueState::Overdue))
            state = s;
    };
    // The day interval needs a date it was last done; a service never done with no km interval is
    // Overdue at once, and dueText shows it as never done.
    if (p.days && *p.days > 0) {
        if (done && done->date.isValid()) {
            item.due = done->date.addDays(qint64(*p.days));
            worst(dateState(item.due, f.today, f.days));
        } else if (!p.km) {
            worst(DueState::Overdue);
        }
    }
    // The km criterion needs a current reading; without one, a km-only plan raises nothing.
    if (p.km && *p.km > 0 && odometer.current) {
        // A service never done counts from 0 km; for example, a 10000 km interval at an odometer
        // of 25000 leaves -15000 km, which is Overdue.
        const double dueKm = (done && done->km ? *done->km : 0) + *p.km;
        item.kmLeft = dueKm - odometer.current->km;
        if (*item.kmLeft <= 0) {
            worst(DueState::Overdue);
        } else if (odometer.kmPerDay && *odometer.kmPerDay > 0) {
            // For example, 1500 km left at 100 km a day predicts 15 days after the last reading;
            // the earlier of this and the date-based due is kept.
            const QDate predicted
                = odometer.current->date.addDays(qint64(std::ceil(*item.kmLeft / *odometer.kmPerDay)));
            if (!item.due.isValid() || predicted < item.due)
                item.due = predicted;
            worst(dateState(predicted, f.today, f.days));
        } else if (*item.kmLeft <= *p.km * DueList::nearKmShare) {
            worst(DueState::Near);
        }
    }
    if (!state)
        return std::nullopt;
    item.state = *state;
    return item;
}

} // namespace

int dueAlertDays()
{
    // 30 is used when the setting is missing, not a number or negative; 0 is accepted.
    constexpr int fallback = 30;
    const QSettings settings(data::ConnectionSettings::userSettingsFile(), QSettings::IniFormat);
    bool ok = false;
    const int days = settings.value("alertas/dias_vencimentos", fallback).toInt(&ok);
    return ok && days >= 0 ? days : fallback;
}

DueList::DueList(const data::Database& db)
    : db_(db)
{
}

std::vector<DueItem> DueList::items(const DueFilter& filter) const
{
    std::vector<DueItem> out;
    // Collectors append in the order licences, documents, services, fines, and the stable sort
    // keeps that order among items with equal keys.
    if (wanted(filter, DueKind::Licence))
        licences(filter, out);
    if (wanted(filter, DueKind::Document))
        documents(filter, out);
    if (wanted(filter, DueKind::Service))
        services(filter, out);
    if (wanted(filter, DueKind::Fine))
        fines(filter, out);
    // Branch names are filled in after collecting, from one query; an unknown code gets an empty
    // name.
    const QHash<qint64, QString> branches = branchNames(db_);
    for (DueItem& i : out)
        if (i.codfilial)
            i.filial = branches.value(*i.codfilial);
    // Overdue comes before Near; within a state, items without a date come first, then earlier
    // dates first, and ties are broken by subject.
    std::stable_sort(out.begin(), out.end(), [](const DueItem& a, const DueItem& b) {
        if (a.state != b.state)
            return a.state == DueState::Overdue;
        if (a.due != b.due)
            return !a.due.isValid() || (b.due.isValid() && a.due < b.due);
        return a.subject < b.subject;
    });
    return out;
}

void DueList::licences(const DueFilter& f, std::vector<DueItem>& out) const
{
    // Licences use licenceDays instead of days, and the branch filter is applied here in code
    // rather than in the statement.
    const data::ListStatement s = people::LicenceStore::expiringStatement(f.today, f.licenceDays);
    const data::Rows r = data::Rows::fetch(db_, s.sql, s.params);
    for (int i = 0; i < r.count(); ++i) {
        DueItem item;
        item.kind = DueKind::Licence;
        item.codfilial = r.id(i, "codfilial");
        if (!inBranch(f, item.codfilial))
            continue;
        item.id = r.id(i, "codhabilitacao").value_or(0);
        item.owner = r.id(i, "codfuncionario").value_or(0);
        item.subject = r.text(i, "nome");
        item.what = QString("CNH %1 (%2)").arg(r.text(i, "habilitacao"), r.text(i, "categoria"));
        item.due = r.date(i, "datavencimento");
        item.state = item.due < f.today ? DueState::Overdue : DueState::Near;
        out.push_back(item);
    }
}

void DueList::documents(const DueFilter& f, std::vector<DueItem>& out) const
{
    // Found per vehicle and type from their index, not by reading every expired document of
    // ten years.
    QString sql = "SELECT d.iddocumento, d.codveiculo, v.placa, v.codfilial, t.tipodocumento, d.numero,"
                  " d.datavencimento FROM veiculo v CROSS JOIN tipodocumento t"
        + DocumentStore::latestOfTypeJoin()
        + " WHERE d.datavencimento < :limite"
          " AND COALESCE(UPPER(v.situacao), 'ATIVO') NOT IN ('INATIVO', 'VENDIDO')";
    // The limit is today + days + 1 with a strict "<", so a due date exactly days away is
    // included, as in dateState; for example, today 01/03 with days 30 compares < 01/04. Vehicles
    // with status INATIVO or VENDIDO are left out, and a null status counts as active.
    data::Params params { { ":limite", f.today.addDays(qint64(f.days) + 1) } };
    if (f.codfilial) {
        sql += " AND v.codfilial = :filial";
        params.emplace_back(":filial", *f.codfilial);
    }
    const data::Rows r = data::Rows::fetch(db_, sql, params);
    for (int i = 0; i < r.count(); ++i) {
        DueItem item;
        item.kind = DueKind::Document;
        item.id = r.id(i, "iddocumento").value_or(0);
        item.owner = r.id(i, "codveiculo").value_or(0);
        item.codfilial = r.id(i, "codfilial");
        item.subject = r.text(i, "placa");
        const QString numero = r.text(i, "numero");
        // Shows the type alone, or the type followed by the document number when there is one.
        item.what = numero.isEmpty() ? r.text(i, "tipodocumento") : r.text(i, "tipodocumento") + ' ' + numero;
        item.due = r.date(i, "datavencimento");
        // Every row returned lies within the limit, so it can only be Overdue or Near.
        item.state = item.due < f.today ? DueState::Overdue : DueState::Near;
        out.push_back(item);
    }
}

void DueList::services(const DueFilter& f, std::vector<DueItem>& out) const
{
    QHash<qint64, QList<Plan>> byModel;
    QHash<qint64, QList<Plan>> byVehicle;
    const data::Rows plans = data::Rows::fetch(
        db_, "SELECT idplano, servico, codmodelo, codveiculo, intervalokm, intervalodias FROM planomanutencao");
    // With no plans, no service can be due, and the per-service queries are skipped.
    if (plans.isEmpty())
        return;
    for (int i = 0; i < plans.count(); ++i) {
        const Plan p { plans.id(i, "idplano").value_or(0), plans.text(i, "servico"), plans.number(i, "intervalokm"),
            plans.number(i, "intervalodias") };
        // A plan with a vehicle belongs to that vehicle even if it also names a model.
        if (const auto v = plans.id(i, "codveiculo"))
            byVehicle[*v] << p;
        else if (const auto m = plans.id(i, "codmodelo"))
            byModel[*m] << p;
    }

    // The last closed order with each planned service, per vehicle: one statement per service,
    // each walking a vehicle's orders newest first and stopping at the first that has it.
    QHash<QPair<qint64, QString>, Done> done;
    // Distinct service names, so each name is queried once however many plans share it.
    QStringList services;
    for (int i = 0; i < plans.count(); ++i)
        if (!services.contains(plans.text(i, "servico")))
            services << plans.text(i, "servico");
    for (const QString& servico : services) {
        // :ate is tomorrow so orders closed today count; vehicles with no such order get a null
        // ultima and are dropped by the join.
        const data::Rows last = data::Rows::fetch(db_,
            "SELECT x.codveiculo, m.datasaida, m.hodometro FROM (SELECT v.codveiculo, (SELECT m.idmanutencao"
            " FROM manutencao m WHERE m.codveiculo = v.codveiculo AND m.situacao = 'FECHADA' AND m.datasaida < :ate"
            " AND EXISTS (SELECT 1 FROM manutencaoitem i WHERE i.idmanutencao = m.idmanutencao"
            " AND i.servico = :servico) ORDER BY m.datasaida DESC LIMIT 1) AS ultima FROM veiculo v) x"
            " JOIN manutencao m ON m.idmanutencao = x.ultima",
            { { ":ate", f.today.addDays(1) }, { ":servico", servico } });
        for (int i = 0; i < last.count(); ++i)
            done.insert({ last.id(i, 0).value_or(0), servico }, Done { last.date(i, 1), last.number(i, 2) });
    }

    QString sql = "SELECT codveiculo, placa, codmodelo, codfilial FROM veiculo"
                  " WHERE COALESCE(UPPER(situacao), 'ATIVO') NOT IN ('INATIVO', 'VENDIDO')";
    data::Params params;
    if (f.codfilial) {
        sql += " AND codfilial = :filial";
        params.emplace_back(":filial", *f.codfilial);
    }
    const data::Rows vehicles = data::Rows::fetch(db_, sql, params);
    const QHash<qint64, fleet::VehicleOdometer> odometers = fleet::Odometer(db_).ofAll(f.today);
    for (int i = 0; i < vehicles.count(); ++i) {
        const Vehicle v { vehicles.id(i, 0).value_or(0), vehicles.text(i, 1), vehicles.id(i, 2), vehicles.id(i, 3) };
        // The vehicle's own plans come first; a model plan is added only for a service the vehicle
        // does not plan itself, so an own plan overrides the model's plan for the same service.
        QList<Plan> applicable = byVehicle.value(v.codveiculo);
        if (v.codmodelo)
            for (const Plan& p : byModel.value(*v.codmodelo))
                if (std::none_of(applicable.cbegin(), applicable.cend(),
                        [&p](const Plan& own) { return own.servico == p.servico; }))
                    applicable << p;
        for (const Plan& p : applicable) {
            const auto it = done.constFind({ v.codveiculo, p.servico });
            auto item = serviceDue(
                p, it == done.cend() ? std::nullopt : std::optional<Done>(*it), odometers.value(v.codveiculo), f);
            if (!item)
                continue;
            item->owner = v.codveiculo;
            item->codfilial = v.codfilial;
            item->subject = v.placa;
            out.push_back(*item);
        }
    }
}

void DueList::fines(const DueFilter& f, std::vector<DueItem>& out) const
{
    // Each deadline read by status and date through its own index.
    struct Deadline {
        const char* column;
        QStringList statuses;
        const char* what;
    };
    // Naming the driver is due only while the fine is fineToName; payment is due both in that
    // status and once named, and each deadline and status pair runs its own query.
    const Deadline deadlines[] = { { "prazoindicacao", { fineToName }, "INDICAR CONDUTOR" },
        { "datavencimento", { fineToName, fineNamed }, "PAGAR" } };
    for (const Deadline& d : deadlines)
        for (const QString& situacao : d.statuses) {
            // %1 is the deadline column taken from the table above.
            QString sql = QString("SELECT m.idmulta, m.codveiculo, v.placa, m.codfilial, m.codigoinfracao, m.%1"
                                  " FROM multa m JOIN veiculo v ON v.codveiculo = m.codveiculo"
                                  " WHERE m.situacao = :situacao AND m.%1 < :limite")
                              .arg(d.column);
            data::Params params { { ":situacao", situacao }, { ":limite", f.today.addDays(qint64(f.days) + 1) } };
            if (f.codfilial) {
                sql += " AND m.codfilial = :filial";
                params.emplace_back(":filial", *f.codfilial);
            }
            const data::Rows r = data::Rows::fetch(db_, sql, params);
            for (int i = 0; i < r.count(); ++i) {
                DueItem item;
                item.kind = DueKind::Fine;
                item.id = r.id(i, 0).value_or(0);
                item.owner = r.id(i, 1).value_or(0);
                item.subject = r.text(i, 2);
                item.codfilial = r.id(i, 3);
                // trimmed drops the trailing space when the fine has no infraction code.
                item.what = QString("%1 %2").arg(d.what, r.text(i, 4)).trimmed();
                item.due = r.date(i, 5);
                item.state = item.due < f.today ? DueState::Overdue : DueState::Near;
                out.push_back(item);
            }
        }
}

QString kindName(DueKind kind)
{
    // Service and any value outside the listed cases fall through to the preventive-service label
    // after the switch.
    switch (kind) {
    case DueKind::Licence:
        return QStringLiteral("Habilitação");
    case DueKind::Document:
        return QStringLiteral("Documento");
    case DueKind::Fine:
        return QStringLiteral("Multa");
    case DueKind::Service:
        break;
    }
    return QStringLiteral("Serviço preventivo");
}

QString dueText(const DueItem& item, const QDate& today)
{
    // Km already passed takes precedence over any date; for example, kmLeft -250 reads "passou 250
    // km".
    if (item.kmLeft && *item.kmLeft <= 0)
        return QStringLiteral("passou %1 km").arg(data::formatNumber(-*item.kmLeft, 0));
    // Without a date, a service with no km figure was never done, and a positive kmLeft shows the
    // km still remaining.
    if (!item.due.isValid()) {
        if (item.kind == DueKind::Service && !item.kmLeft)
            return QStringLiteral("nunca realizado");
        if (item.kmLeft)
            return QStringLiteral("faltam %1 km").arg(data::formatNumber(*item.kmLeft, 0));
        return {};
    }
    // For example, a due date of yesterday gives -1 and reads "vencido há 1 dia", in the feminine
    // for a licence; a date 3 days ahead reads "vence em 3 dias".
    const qint64 days = today.daysTo(item.due);
    if (days == 0)
        return QStringLiteral("vence hoje");
    const qint64 n = days < 0 ? -days : days;
    const QString count = n == 1 ? QStringLiteral("1 dia") : QStringLiteral("%1 dias").arg(n);
    const QString past
        = item.kind == DueKind::Licence ? QStringLiteral("vencida há %1") : QStringLiteral("vencido há %1");
    return days < 0 ? past.arg(count) : QStringLiteral("vence em %1").arg(count);
}

} // namespace tramonel::upkeep
