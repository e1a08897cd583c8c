#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "upkeep/DueList.h"

#include <QTest>

using namespace tramonel;
using data::Engine;
using upkeep::DueKind;
using upkeep::DueList;

namespace {

const QDate today(2026, 6, 30);

// One vehicle per service case, each with its own plate, so the whole list reads as a
// table. Orders are closed `daysAgo` before today at `km`, with one line of the service.
class Fleet {
public:
    explicit Fleet(const data::Database& db)
        : db_(db)
        , f_(db)
    {
        f_.branch(1).name("MATRIZ");
        f_.branch(2).name("FILIAL SUL");
        f_.model(1).set("modelo", "CAVALO");
        f_.model(2).set("modelo", "TRUCK");
        f_.supplier(1).name("OFICINA");
    }

    void vehicle(qint64 id, const QString& plate, qint64 model = 2, qint64 branch = 1, const char* situacao = "ATIVO")
    {
        f_.vehicle(id).plate(plate).set("codmodelo", model).branch(branch).set("situacao", QString(situacao));
    }
    void plan(qint64 id, const QString& servico, std::optional<qint64> model, std::optional<qint64> vehicle, double km,
        double days)
    {
        test::FixtureRow(db_, "planomanutencao", "idplano", id)
            .set("servico", servico)
            .set("codmodelo", model ? QVariant(*model) : QVariant())
            .set("codveiculo", vehicle ? QVariant(*vehicle) : QVariant())
            .set("intervalokm", km > 0 ? QVariant(km) : QVariant())
            .set("intervalodias", days > 0 ? QVariant(days) : QVariant());
    }
    void order(qint64 vehicle, const QString& servico, int daysAgo, double km, bool closed = true)
    {
        const qint64 id = ++orders_;
        test::FixtureRow(db_, "manutencao", "idmanutencao", id)
            .set("codveiculo", vehicle)
            .set("tipo", QString("PREVENTIVA"))
            .set("situacao", QString(closed ? "FECHADA" : "ABERTA"))
            .set("dataentrada", today.addDays(-daysAgo))
            .set("datasaida", closed ? QVariant(today.addDays(-daysAgo)) : QVariant())
            .set("hodometro", closed ? QVariant(km) : QVariant());
        test::FixtureRow(db_, "manutencaoitem", "idmanutencaoitem", id)
            .set("idmanutencao", id)
            .set("servico", servico)
            .set("qtde", 1)
            .set("valorunitario", 100);
    }
    void fueling(qint64 vehicle, int daysAgo, double km)
    {
        f_.fueling(++fuelings_).set("codveiculo", vehicle).set("hodometro", km).set("data", today.addDays(-daysAgo));
    }
    void document(qint64 id, qint64 vehicle, qint64 type, const QString& numero, int expiresIn)
    {
        test::FixtureRow(db_, "documentoveiculo", "iddocumento", id)
            .set("codveiculo", vehicle)
            .set("codtipodocumento", type)
            .set("numero", numero)
            .set("datavencimento", today.addDays(expiresIn));
    }
    void licence(qint64 id, qint64 employee, const QString& numero, int expiresIn)
    {
        test::FixtureRow(db_, "habilitacao", "codhabilitacao", id)
            .set("codfuncionario", employee)
            .set("habilitacao", numero)
            .set("categoria", QString("E"))
            .set("datavencimento", today.addDays(expiresIn));
    }
    const test::Fixture& rows() const { return f_; }

private:
    data::Database db_;
    test::Fixture f_;
    qint64 orders_ = 0;
    qint64 fuelings_ = 0;
};

// The seeded document types.
constexpr qint64 crlv = 1;
constexpr qint64 ipva = 2;

void buildFleet(Fleet& fleet)
{
    // By date, every 180 days.
    fleet.plan(1, "REVISÃO GERAL", 1, std::nullopt, 0, 180);
    fleet.vehicle(1, "DAT0001", 1);
    fleet.order(1, "REVISÃO GERAL", 200, 0); // due 20 days ago
    fleet.vehicle(2, "DAT0002", 1);
    fleet.order(2, "REVISÃO GERAL", 160, 0); // due in 20 days
    fleet.vehicle(3, "DAT0003", 1);
    fleet.order(3, "REVISÃO GERAL", 100, 0); // due in 80 days: not listed
    fleet.vehicle(4, "DAT0004", 1); // never done
    fleet.vehicle(5, "DAT0005", 1);
    fleet.order(5, "REVISÃO GERAL", 10, 0, false); // an open order is not the service done

    // By km, every 10,000 km: the date is predicted from the km per day.
    fleet.plan(2, "TROCA DE ÓLEO", 2, std::nullopt, 10000, 0);
    fleet.vehicle(11, "KMS0011");
    fleet.order(11, "TROCA DE ÓLEO", 50, 50000);
    fleet.fueling(11, 5, 59000); // 200 km a day: 1,000 km left are 5 days from the reading
    fleet.vehicle(12, "KMS0012");
    fleet.order(12, "TROCA DE ÓLEO", 50, 50000);
    fleet.fueling(12, 5, 61000); // run past
    fleet.vehicle(13, "KMS0013");
    fleet.order(13, "TROCA DE ÓLEO", 50, 50000);
    fleet.fueling(13, 5, 52000); // 8,000 km left at 44 a day: far
    fleet.vehicle(14, "KMS0014");
    fleet.fueling(14, 200, 9500); // never done: counted from zero, no speed, 5% left
    fleet.vehicle(15, "KMS0015");
    fleet.fueling(15, 200, 5000); // never done, half the interval left: not listed

    // A vehicle's own plan replaces its model's for the same service.
    fleet.vehicle(21, "OWN0021");
    fleet.plan(3, "TROCA DE ÓLEO", std::nullopt, 21, 0, 365);
    fleet.order(21, "TROCA DE ÓLEO", 100, 0);

    // Vehicles out of use are left out, and other branches when one is asked for.
    fleet.vehicle(31, "OUT0031", 1, 1, "VENDIDO");
    fleet.vehicle(32, "SUL0032", 1, 2);
    fleet.order(32, "REVISÃO GERAL", 190, 0);

    // Documents: each vehicle's latest of each type.
    fleet.vehicle(41, "DOC0041", 2, 2);
    fleet.document(1, 41, crlv, "111", -300);
    fleet.document(2, 41, crlv, "112", 65); // renewed: the old one is hidden
    fleet.document(3, 41, ipva, "221", -3);
    fleet.vehicle(42, "DOC0042", 2, 2);
    fleet.document(4, 42, crlv, "113", 10);
    fleet.document(5, 31, crlv, "114", -1); // the sold vehicle's

    // Licences: each employee's latest.
    fleet.rows().employee(1).name("ANA").branch(1);
    fleet.licence(1, 1, "L1", -400);
    fleet.licence(2, 1, "L2", 800); // renewed
    fleet.rows().employee(2).name("BRUNO").branch(2);
    fleet.licence(3, 2, "L3", 12);
}

QStringList lines(const std::vector<upkeep::DueItem>& items)
{
    QStringList out;
    for (const upkeep::DueItem& i : items)
        out << QString("%1|%2|%3|%4|%5|%6")
                   .arg(upkeep::kindName(i.kind), i.subject, i.what, i.filial,
                       i.state == upkeep::DueState::Overdue ? "vencido" : "a vencer", upkeep::dueText(i, today));
    return out;
}

} // namespace

class TestDueList : public QObject {
    Q_OBJECT
private slots:
    void listsWhatFallsDue_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind"); // -1: every kind
        QTest::addColumn<qint64>("branch"); // 0: every branch
        QTest::addColumn<QStringList>("expected");
        const QStringList services {
            "Serviço preventivo|DAT0004|REVISÃO GERAL|MATRIZ|vencido|nunca realizado",
            "Serviço preventivo|DAT0005|REVISÃO GERAL|MATRIZ|vencido|nunca realizado",
            "Serviço preventivo|KMS0012|TROCA DE ÓLEO|MATRIZ|vencido|passou 1.000 km",
            "Serviço preventivo|DAT0001|REVISÃO GERAL|MATRIZ|vencido|vencido há 20 dias",
            "Serviço preventivo|SUL0032|REVISÃO GERAL|FILIAL SUL|vencido|vencido há 10 dias",
            "Serviço preventivo|KMS0014|TROCA DE ÓLEO|MATRIZ|a vencer|faltam 500 km",
            "Serviço preventivo|KMS0011|TROCA DE ÓLEO|MATRIZ|a vencer|vence hoje",
            "Serviço preventivo|DAT0002|REVISÃO GERAL|MATRIZ|a vencer|vence em 20 dias",
        };
        for (Engine e : test::engines()) {
            const auto row = [&](const char* n) { return &QTest::newRow(qPrintable(test::engineName(e) + ' ' + n)); };
            *row("services") << int(e) << int(DueKind::Service) << qint64(0) << services;
            *row("documents") << int(e) << int(DueKind::Document) << qint64(0)
                              << QStringList { "Documento|DOC0041|IPVA 221|FILIAL SUL|vencido|vencido há 3 dias",
                                     "Documento|DOC0042|CRLV 113|FILIAL SUL|a vencer|vence em 10 dias" };
            *row("licences") << int(e) << int(DueKind::Licence) << qint64(0)
                             << QStringList { "Habilitação|BRUNO|CNH L3 (E)|FILIAL SUL|a vencer|vence em 12 dias" };
            *row("one branch, every kind")
                << int(e) << -1 << qint64(2)
                << QStringList { "Serviço preventivo|SUL0032|REVISÃO GERAL|FILIAL SUL|vencido|vencido há 10 dias",
                       "Documento|DOC0041|IPVA 221|FILIAL SUL|vencido|vencido há 3 dias",
                       "Documento|DOC0042|CRLV 113|FILIAL SUL|a vencer|vence em 10 dias",
                       "Habilitação|BRUNO|CNH L3 (E)|FILIAL SUL|a vencer|vence em 12 dias" };
        }
    }
    void listsWhatFallsDue()
    {
        QFETCH(int, engine);
        QFETCH(int, kind);
        QFETCH(qint64, branch);
        QFETCH(QStringList, expected);
        test::TestDatabase t { Engine(engine) };
        Fleet fleet(t.db());
        buildFleet(fleet);

        upkeep::DueFilter filter;
        filter.today = today;
        if (kind >= 0)
            filter.kind = DueKind(kind);
        if (branch)
            filter.codfilial = branch;
        QCOMPARE(lines(DueList(t.db()).items(filter)), expected);
    }

    // The km per day predicts the date; the item keeps the plan and the vehicle to open an order.
    void aServiceByKmCarriesItsPrediction()
    {
        test::TestDatabase t;
        Fleet fleet(t.db());
        buildFleet(fleet);
        upkeep::DueFilter filter;
        filter.today = today;
        filter.kind = DueKind::Service;
        const auto items = DueList(t.db()).items(filter);
        const auto it
            = std::find_if(items.cbegin(), items.cend(), [](const auto& i) { return i.subject == "KMS0011"; });
        QVERIFY(it != items.cend());
        QCOMPARE(it->kmLeft, std::optional<double>(1000));
        QCOMPARE(it->due, today);
        QCOMPARE(it->owner, qint64(11));
        QCOMPARE(it->id, qint64(2));
        QCOMPARE(it->servico, QString("TROCA DE ÓLEO"));
    }
};

QTEST_GUILESS_MAIN(TestDueList)
#include "tst_duelist.moc"
