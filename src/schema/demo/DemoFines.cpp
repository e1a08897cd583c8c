/*
 * Generates each vehicle's traffic fines after the trips are written, reading the trips back so
 * that a fine during a trip names that trip and its driver. Each vehicle draws from its own random
 * stream, seeded only from the options seed and the vehicle's index. Fines are collected in
 * memory, sorted by infraction time and numbered in that order, then written to multa. A fine paid
 * from a branch account also gets a bank transaction, written afterwards with the fine's number
 * and plate in its description.
 */
#include "data/Rows.h"
#include "schema/demo/Generator.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tramonel::schema::demo {

namespace {

struct Infraction {
    const char* codigo;
    const char* descricao;
    const char* gravidade;
    double valor; // in today's reais
};
const Infraction infractions[] = {
    { "74550", "TRANSITAR EM VELOCIDADE SUPERIOR À MÁXIMA EM ATÉ 20%", "MÉDIA", 130.16 },
    { "74630", "TRANSITAR EM VELOCIDADE SUPERIOR À MÁXIMA EM MAIS DE 20% ATÉ 50%", "GRAVE", 195.23 },
    { "74710", "TRANSITAR EM VELOCIDADE SUPERIOR À MÁXIMA EM MAIS DE 50%", "GRAVÍSSIMA", 880.41 },
    { "60501", "AVANÇAR O SINAL VERMELHO DO SEMÁFORO", "GRAVÍSSIMA", 293.47 },
    { "51851", "ESTACIONAR EM LOCAL PROIBIDO PELA SINALIZAÇÃO", "MÉDIA", 130.16 },
    { "68350", "TRANSITAR COM EXCESSO DE PESO", "MÉDIA", 130.16 },
    { "58350", "DEIXAR DE USAR O CINTO DE SEGURANÇA", "GRAVE", 195.23 },
    { "76331", "CONDUZIR O VEÍCULO COM EQUIPAMENTO OBRIGATÓRIO INEFICIENTE", "GRAVE", 195.23 },
    { "55412", "TRANSITAR PELO ACOSTAMENTO", "GRAVÍSSIMA", 880.41 },
    { "70301", "USAR BUZINA EM DESACORDO COM OS PADRÕES", "LEVE", 88.38 },
};
const char* const roads[] = { "BR-116", "BR-101", "BR-381", "BR-153", "BR-040", "SP-330", "SP-348", "BR-364" };

// A written trip as read back. An invalid back date is treated as a trip still out at the end of
// the period.
struct DemoTrip {
    qint64 idviagem = 0;
    QVariant codfunc;
    QDate out, back;
};

} // namespace

void Generator::writeFines()
{
    // The trips as written, by plate: a fine on a trip day names that trip's driver.
    std::map<QString, std::vector<DemoTrip>> tripsOf;
    // The inner join keeps only trips that have a gate movement.
    const data::Rows rows = data::Rows::fetch(db_,
        "SELECT v.placa, v.idviagem, v.codfunc, m.datasaida, m.dataentrada FROM viagem v"
        " JOIN movimentaportaria m ON m.idviagem = v.idviagem");
    for (int i = 0; i < rows.count(); ++i)
        tripsOf[rows.text(i, 0)].push_back(
            { rows.id(i, 1).value_or(0), rows.value(i, 2), rows.date(i, 3), rows.date(i, 4) });

    BulkInsert multa(db_, "multa",
        { "idmulta", "codveiculo", "codfilial", "datainfracao", "local", "cidade", "uf", "codigoinfracao", "descricao",
            "gravidade", "valor", "datanotificacao", "datavencimento", "valordesconto", "datadesconto",
            "prazoindicacao", "situacao", "codfuncionario", "idviagem", "descontamotorista", "datapagamento", "idconta",
            "idoperacao" });
    BulkInsert transacoes(db_, "transacoes",
        { "idtransacoes", "filial", "banco", "conta", "iddestinatario", "tipodestinatario", "valor", "data",
            "descricao", "tipooperacao", "idviagem", "idmulta" });
    struct Pending {
        QDateTime when;
        QVariantList row;
        QVariantList transaction; // empty when not paid from an account
        QString placa;
    };
    std::vector<Pending> fines;
    const Op& op = ops_[MaintenanceOp];
    // Counts whole years of the period, with a minimum of one: six months (about 183 days) gives 1
    // and thirteen months gives 2. Each vehicle then gets 1 to 4 fines per year, before fines
    // noticed after the period are dropped.
    const int years = std::max(1, int(std::ceil(first_.daysTo(last_) / 365.0)));
    for (int v = 0; v < int(vehicles_.size()); ++v) {
        // The seed does not depend on rng_, so these draws do not change when earlier steps draw
        // more or fewer numbers.
        Rng r(opt_.seed * 2971215073u + std::uint32_t(v) * 433494437u + 13u);
        const Vehicle& veh = vehicles_[std::size_t(v)];
        const Branch& br = branches_[std::size_t(veh.branch)];
        // operator[] inserts an empty list for a plate without trips, and that vehicle's fines
        // then all fall on base days.
        const std::vector<DemoTrip>& trips = tripsOf[veh.placa];
        const int count = years * r.between(1, 4);
        for (int n = 0; n < count; ++n) {
            QDate day;
            const DemoTrip* trip = nullptr;
            // Most fines fall on a trip; some on days the vehicle was at the base.
            if (!trips.empty() && r.chance(0.85)) {
                trip = &r.pick(trips);
                const QDate back = trip->back.isValid() ? trip->back : last_;
                day = trip->out.addDays(r.between(0, int(std::max<qint64>(0, trip->out.daysTo(back)))));
            } else {
                day = first_.addDays(r.between(0, int(first_.daysTo(last_))));
            }
            if (day > last_)
                day = last_;
            const Infraction& inf = infractions[r.between(0, int(std::size(infractions)) - 1)];
            const QDate notice = day.addDays(r.between(10, 45));
            const QDate due = notice.addDays(r.between(30, 45));
            const QDate discountBy = due.addDays(-r.between(0, 10));
            // Rounded to cents. With a price index of 1, 130.16 stays 130.16, and the discounted
            // amount is round(130.16 × 80) / 100 = 104.13, that is, 20% off.
            const double valor = std::round(inf.valor * priceIndex(day) * 100) / 100;
            const double desconto = std::round(valor * 80) / 100;
            if (notice > last_)
                continue; // not received yet
            // Off a trip, the clerk names the vehicle's usual driver.
            QVariant driver = trip ? trip->codfunc : QVariant(employees_[std::size_t(veh.driver)].matricula);
            QString situacao = "IDENTIFICADO";
            QDate paid;
            // A notice dated less than 30 days before the period end is still inside its
            // identification window (prazoindicacao is the notice date plus 30 days), so half of
            // those fines have no driver yet.
            if (notice.addDays(30) >= last_ && r.chance(0.5)) {
                situacao = "A IDENTIFICAR";
                driver = QVariant();
            } else if (due < last_ && (due < last_.addDays(-60) || r.chance(0.85))) {
                // Long past their due date, fines are settled: paid, most of them, or appealed.
                if (r.chance(0.92)) {
                    situacao = "PAGO";
                    // 70% are paid up to five days before the discount deadline, and the rest 0 to
                    // 3 days before the due date.
                    paid = r.chance(0.7) ? discountBy.addDays(-r.between(0, 5)) : due.addDays(-r.between(0, 3));
                } else {
                    situacao = r.chance(0.5) ? "EM RECURSO" : "CANCELADO";
                }
            }
            // The discount applies to any payment on or before discountBy, including one drawn
            // from the due date when discountBy lies within three days of it.
            const double amount = paid.isValid() && paid <= discountBy ? desconto : valor;
            // Only paid fines get one of their branch's accounts. Without an account, the fine has
            // no idconta, no idoperacao and no transaction.
            const QVariant conta = paid.isValid() && !br.accounts.empty()
                ? QVariant(accounts_[std::size_t(r.pick(br.accounts))].idconta)
                : QVariant();
            Pending p;
            p.placa = veh.placa;
            p.when = QDateTime(day, QTime(r.between(0, 23), r.between(0, 59)));
            p.row = { 0, veh.codveiculo, br.codigo, db_.bindable(p.when),
                QString("%1 KM %2").arg(roads[r.between(0, int(std::size(roads)) - 1)]).arg(r.between(1, 900)),
                QVariant(), QVariant(), inf.codigo, inf.descricao, inf.gravidade, valor, dates_->day(notice),
                dates_->day(due), desconto, dates_->day(discountBy), dates_->day(notice.addDays(30)), situacao, driver,
                trip ? QVariant(trip->idviagem) : QVariant(), r.chance(0.3) ? "S" : "N",
                paid.isValid() ? dates_->day(paid) : QVariant(), conta, conta.isValid() ? op.id : QVariant() };
            if (conta.isValid()) {
                int bank = 0;
                for (const Account& a : accounts_)
                    if (a.idconta == conta.toInt())
                        bank = a.idbanco;
                // The description and the fine reference (positions 8 and 11) are filled in once
                // the fines are numbered. Debit operations store a negative amount.
                p.transaction = { 0, br.codigo, bank, conta, QVariant(), QVariant(), op.debit ? -amount : amount,
                    dates_->day(paid), QString("MULTA %1 %2"), op.id, trip ? QVariant(trip->idviagem) : QVariant(), 0 };
            }
            fines.push_back(std::move(p));
        }
    }
    // Typed in as the notices came.
    std::stable_sort(fines.begin(), fines.end(), [](const Pending& a, const Pending& b) { return a.when < b.when; });
    // Ids start at 1 and follow infraction time. stable_sort keeps generation order among fines at
    // the same minute.
    qint64 id = 0;
    for (Pending& p : fines) {
        p.row[0] = ++id;
        multa.add(p.row);
    }
    multa.finish();
    id = 0;
    // Walks the fines in the same sorted order as above, so id matches the number each fine was
    // written with.
    for (Pending& p : fines) {
        ++id;
        if (p.transaction.isEmpty())
            continue;
        p.transaction[0] = nextTransacao_++;
        p.transaction[8] = p.transaction[8].toString().arg(id).arg(p.placa);
        p.transaction[11] = id;
        transacoes.add(p.transaction);
    }
    transacoes.finish();
}

} // namespace tramonel::schema::demo
