/*
 * Lays out the trip statement report for trips written to a test database, then checks its text,
 * page setup, pagination, totals and PDF output. Each test fills the database, and layOutTrip
 * loads one trip's statement, turns it into report data and lays it out at a fixed print time. The
 * result is a LaidOutReport whose items are found by name, page and band. The helpers read single
 * items per page, gather the ticks of the paid-with-advance boxes and find texts covering each
 * other. addLongStatementTrip writes a trip with the longest names and amounts to test wrapping
 * and page breaks.
 */
#include "SearchFixture.h"
#include "report/Layout.h"
#include "report/Paint.h"
#include "support/TestDatabase.h"
#include "trips/TripStatementReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel;
using namespace tramonel::test::trips;
using data::Engine;
using report::BandKind;
using report::LaidOutReport;

namespace {

// A fixed print time keeps the impressao item stable: it reads 20/03/2026 14:30:00 in every run.
const QDateTime printedAt(QDate(2026, 3, 20), QTime(14, 30));

LaidOutReport layOutTrip(const Database& db, qint64 id)
{
    // Load, convert and lay out in one step; every test reads its report through this path.
    return report::layOut(
        trips::tripStatementReport(), trips::tripStatementData(trips::loadTripStatement(db, id)), printedAt);
}

// Text of the only item with this name on the page.
QString textOn(const LaidOutReport& r, int page, const QString& name)
{
    QStringList found;
    for (const auto& l : r.named(name))
        if (l.page == page)
            found << l.item.text;
    // Anything but exactly one match yields a marker with the count, so a failed QCOMPARE shows
    // whether the item was missing or repeated.
    return found.size() == 1 ? found.front() : QString("<%1 items named %2>").arg(found.size()).arg(name);
}

// Texts that cover each other on a page (a growing text that did not push what is below).
QStringList overlaps(const LaidOutReport& r)
{
    QStringList found;
    for (int p = 0; p < r.pageCount(); ++p) {
        const QList<report::Item>& items = r.pages.at(p).items;
        for (qsizetype i = 0; i < items.size(); ++i) {
            for (qsizetype j = i + 1; j < items.size(); ++j) {
                const report::Item& a = items.at(i);
                const report::Item& b = items.at(j);
                // Only pairs of non-empty texts are compared; other kinds of item and empty fields
                // are skipped.
                if (a.kind != report::Item::Kind::Text || b.kind != report::Item::Kind::Text || a.text.isEmpty()
                    || b.text.isEmpty())
                    continue;
                const QRectF common = a.rect.intersected(b.rect);
                // Both sides must overlap by more than 0.01, so items that merely share an edge
                // are not reported.
                if (common.width() > 0.01 && common.height() > 0.01)
                    found << QString("page %1: \"%2\" over \"%3\"").arg(p + 1).arg(a.text, b.text);
            }
        }
    }
    return found;
}

// Names as long as their columns allow, amounts of 9.999.999,99, and enough rows for
// two pages.
void addLongStatementTrip(const Database& db, qint64 id)
{
    // Repeats the phrase until long enough, cuts to length and trims, so a cut ending on a space
    // gives a text slightly shorter than length.
    const auto words = [](const char* start, int length) {
        QString s = start;
        while (s.size() < length)
            s += " RODOVIA REGIS BITTENCOURT";
        return s.left(length).trimmed();
    };
    addRegistries(db);
    // Each UPDATE has no WHERE, so it rewrites every row of its table with the long text.
    db.exec("UPDATE funcionario SET nome = :n", { { ":n", words("JOSE CARLOS DE OLIVEIRA SANTOS MAGALHAES", 100) } });
    db.exec("UPDATE veiculo SET veiculo = :v", { { ":v", words("CAVALO MECANICO SCANIA R450 6X2", 100) } });
    db.exec("UPDATE portaria SET portaria = :p", { { ":p", words("PORTARIA PRINCIPAL DO CENTRO LOGISTICO", 100) } });
    db.exec("INSERT INTO fornecedor (idfornec, fantasia) VALUES (2, :f)",
        { { ":f", words("AUTO POSTO E RESTAURANTE CHURRASCARIA DO GAUCHO BOA VIAGEM", 100) } });
    db.exec("INSERT INTO item (iditem, item) VALUES (2, :i)",
        { { ":i", words("MANUTENCAO CORRETIVA DO SISTEMA DE FREIOS", 100) } });
    addTrip(db, trip(id).freight(9999999.99).commission(10.0));
    db.exec("UPDATE viagem SET rota = :r, obs = :o",
        { { ":r", words("SAO PAULO/SP - PORTO VELHO/RO VIA CUIABA/MT", 100) },
            { ":o", words("CARGA FRIGORIFICADA COM ESCOLTA E SEGURO ADICIONAL", 100) } });
    addMovement(db, id, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 9000000, 9999999.99);
    addAdvance(db, id, 9999999.99, QDate(2026, 3, 28));
    db.exec("UPDATE adiantamento SET obs = :o", { { ":o", words("DINHEIRO PARA PEDAGIOS E ALIMENTACAO", 200) } });
    // One fueling and one expense at 9.999.999,99 test the widest amounts; the loop adds 25 small
    // ones of each, 26 rows per list.
    addFueling(db, id, 9999999.99, false, 9999999.99, 1, 2);
    addExpense(db, id, 9999999.99, false, 2, 2);
    for (int i = 0; i < 25; ++i) {
        // i % 2 and i % 3 vary which items are paid from the advance, so both tick states appear.
        addFueling(db, id, 10, i % 2 == 0, 100, 1, 1 + i % 2);
        addExpense(db, id, 5, i % 3 == 0, 1 + i % 2, 1 + i % 2);
    }
    // Sets every fueling's hodometro to the widest amount, checked on the first row below.
    db.exec("UPDATE abastecimento SET hodometro = 9999999.99");
}

QList<bool> ticks(const LaidOutReport& r, const QString& name)
{
    QList<bool> list;
    for (const auto& l : r.named(name))
        list << l.item.checked;
    return list;
}

} // namespace

class TestTripStatementReport : public QObject {
    Q_OBJECT
private slots:
    // Freight 900 at 10 %, fuel 300 (100 "S"), expenses 50 (20 "S"), advance 150, on one
    // page: the footer with the totals and the signature is there too.
    void example_data() { test::addEngineRows(); }
    void example()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        addRegistries(t.db());
        addStatementTrip(t.db(), 42, 10.0, true);
        const LaidOutReport r = layOutTrip(t.db(), 42);

        // One page, letter, portrait, with margins of 6.35 on every side.
        QCOMPARE(r.pageCount(), 1);
        QCOMPARE(r.setup.paper, report::Paper::Letter);
        QVERIFY(!r.setup.landscape);
        QCOMPARE(r.setup.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));

        const QList<std::pair<QString, QString>> expected {
            { "Variable1", "Viagem - 00000042" },
            { "_Viagem.VEICULO", "CAVALO 01" },
            { "_Viagem.NOME", "JOSE DA SILVA" },
            { "_Viagem.DATASAIDA", "05/03/2026" },
            { "_Viagem.ROTA", "SAO PAULO - CURITIBA" },
            { "impressao", "20/03/2026 14:30:00" },
            { "_Viagem.VLFRETE", "R$ 900,00" },
            { "_Viagem.PERCOMISAO", "10,00 %" },
            { "_Viagem.VLCOMISAO", "R$ 90,00" },
            { "_Viagem.OBS", "CARGA SECA" },
            { "_adiantamento.VALORADIANTAMENTO", "R$ 150,00" },
            { "_adiantamento.VLTOTALGASTO", "R$ 120,00" },
            { "_adiantamento.VLRESTANTE", "R$ 30,00" },
            { "_adiantamento.OBS", "PARA PEDAGIOS" },
            { "_Mov.PORTARIASAIDA", "PORTARIA NORTE" },
            { "_Mov.PORTARIAENTRADA", "PORTARIA SUL" },
            { "_Mov.KMSAIDA", "12.000,00" },
            { "_Mov.DATAENTRADA", "07/03/2026" },
            { "_Mov.DISTANCIA", "1.000,00" },
            { "_Abastecimento.CONSUMO", "Quantidade combusítvel: 250,5 Consumo: 3,99km/l" },
            { "_Totais.VLFRETE", "R$ 900,00" },
            { "_Totais.VLCOMISSAO", "R$ 90,00" },
            { "_Totais.VLABASTECIMENTO", "R$ 300,00" },
            { "_Totais.VLDESPESA", "R$ 50,00" },
            { "_Totais.RESTOADIANTAMENTO", "R$ 30,00" },
            { "_Totais.SALDO", "R$ 490,00" },
            { "assinatura", "JOSE DA SILVA" },
        };
        // Appending the name to both sides makes a failing comparison show which item differs.
        for (const auto& [name, text] : expected)
            QCOMPARE(textOn(r, 0, name) + " <- " + name, text + " <- " + name);
        // The balance sits in the page footer band, where it repeats on each page.
        QCOMPARE(r.named("_Totais.SALDO").front().item.band, BandKind::PageFooter);

        QStringList fuelValues;
        for (const auto& l : r.named("_Abastecimento.VALORTOTAL"))
            fuelValues << l.item.text;
        // Fuel rows come out 200 before 100, and only the 100 one, marked S, is ticked.
        QCOMPARE(fuelValues, QStringList({ "200,00", "100,00" }));
        QCOMPARE(ticks(r, "CheckBox1"), QList<bool>({ false, true }));
        QCOMPARE(ticks(r, "CheckBox2"), QList<bool>({ false, true }));

        // Sections in their order, with their captions.
        const QStringList texts = r.texts(0);
        qsizetype at = -1;
        for (const char* caption :
            { "Pagina: 1 de 1", "Detalhe da viagem", "Veículo:", "Motorista:", "Data de impressão:", "Frete",
                "Valor Frete", "%Comissão", "Valor da Comissão", "Observação", "Adiantamento", "Valor Adiantado",
                "Valor Gasto", "Valor Restante", "Data do acerto", "Movimentação de portaria", "Saída", "Entrada",
                "Hodômetro:", "Distância percorrida:", "Controle de abastecimentos", "Combustível", "Pago com",
                "Adiantamento", "Controle de despesa", "Item", "Totais", "R$ Frete:", "R$ Comissão:",
                "R$ Abastecimento:", "R$ Despesa:", "R$ Troco Adiantamento:", "R$ Saldo:" }) {
            // Each caption is searched after the previous one's position, so their order is
            // checked; Adiantamento occurs twice, as a section title and again after Pago com.
            const qsizetype next = texts.indexOf(QString(caption), at + 1);
            QVERIFY2(next > at, caption);
            at = next;
        }
    }

    // Long names wrap and push what follows; dates and amounts of 9.999.999,99 fit their
    // columns: nothing on any page is cut or covered.
    void nothingIsCut()
    {
        test::TestDatabase t;
        addLongStatementTrip(t.db(), 9);
        const LaidOutReport r = layOutTrip(t.db(), 9);
        // At least two pages, so cutting and covering are checked across a page break.
        QVERIFY(r.pageCount() >= 2);

        QStringList cut;
        for (const report::Located& l : r.cutTexts())
            cut << QString("page %1: %2 \"%3\"").arg(l.page + 1).arg(l.item.name, l.item.text);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        const QStringList covered = overlaps(r);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));

        // The long texts are there whole, on several lines (the trip's remark has the
        // page's width).
        QCOMPARE(r.named("_Viagem.OBS").first().item.text.size(), 100);
        // These texts keep at least 90 characters (trimming may drop a few) and wrap onto more
        // than one line.
        for (const QString name : { "_Viagem.NOME", "_Viagem.VEICULO", "_Viagem.ROTA", "_adiantamento.OBS",
                 "_Mov.PORTARIASAIDA", "assinatura" }) {
            const QList<report::Located> found = r.named(name);
            QVERIFY2(!found.isEmpty(), qPrintable(name));
            QVERIFY2(found.first().item.text.size() >= 90, qPrintable(name));
            QVERIFY2(found.first().item.lines.size() > 1, qPrintable(name));
        }
        const QList<report::Located> suppliers = r.named("_Abastecimento.FANTASIA");
        // 26 fuelings: the large one plus the 25 from the loop.
        QCOMPARE(suppliers.size(), 26);
        QVERIFY(suppliers.first().item.text.startsWith("AUTO POSTO E RESTAURANTE"));
        QCOMPARE(textOn(r, 0, "_Totais.VLFRETE"), QString("R$ 9.999.999,99"));
        QCOMPARE(textOn(r, 0, "_adiantamento.VALORADIANTAMENTO"), QString("R$ 9.999.999,99"));
        QCOMPARE(r.named("_Abastecimento.VALORTOTAL").first().item.text, QString("9.999.999,99"));
        QCOMPARE(r.named("_Abastecimento.HODOMETRO").first().item.text, QString("9.999.999,99"));
        QCOMPARE(r.named("_Despesa.VALOR").first().item.text, QString("9.999.999,99"));
        QCOMPARE(r.named("_Abastecimento.DATA").first().item.text, QString("02/03/2026"));
        QCOMPARE(r.named("_Despesa.DATA").first().item.text, QString("03/03/2026"));

        // Every row of a list is as tall as its longest name, and the body ends above the
        // totals on every page.
        for (int p = 0; p < r.pageCount(); ++p) {
            // 1e9 stands for a page without footer items; body items must end at or above the
            // footer's top, within 1e-6.
            double footerTop = 1e9;
            double bodyBottom = 0;
            for (const report::Item& item : r.pages.at(p).items) {
                if (item.band == BandKind::PageFooter)
                    footerTop = std::min(footerTop, item.rect.top());
                else
                    bodyBottom = std::max(bodyBottom, item.rect.bottom());
            }
            QVERIFY2(bodyBottom <= footerTop + 1e-6, qPrintable(QString("page %1").arg(p + 1)));
        }
    }

    // A long statement: the heading, the totals and the signature on every page.
    void everyPageCarriesHeadingAndTotals()
    {
        test::TestDatabase t;
        addRegistries(t.db());
        addStatementTrip(t.db(), 7, 10.0, true);
        // Fuel 300 + 40 × 10 = 700 and expenses 50 + 40 × 5 = 250; the ticked ones (14 fuelings
        // where i % 3 == 0, 20 expenses where i is even) spend another 140 + 100 = 240 from the
        // advance.
        for (int i = 0; i < 40; ++i) {
            addFueling(t.db(), 7, 10, i % 3 == 0);
            addExpense(t.db(), 7, 5, i % 2 == 0);
        }
        const LaidOutReport r = layOutTrip(t.db(), 7);

        QVERIFY(r.pageCount() >= 2);
        for (int p = 0; p < r.pageCount(); ++p) {
            QCOMPARE(textOn(r, p, "Variable1"), QString("Viagem - 00000007"));
            // (900 - 90) - 700 - 250 + (150 - 120 - 240)
            QCOMPARE(textOn(r, p, "_Totais.SALDO"), QString("-R$ 350,00"));
            QCOMPARE(textOn(r, p, "assinatura"), QString("JOSE DA SILVA"));
            QVERIFY(r.texts(p).contains(QString("Pagina: %1 de %2").arg(p + 1).arg(r.pageCount())));
        }
        // 42 boxes each: the statement trip's 2 items plus the 40 added.
        QCOMPARE(r.named("CheckBox1").size(), 42);
        QCOMPARE(r.named("CheckBox2").size(), 42);
        // The consumption line appears once, not on every page.
        QCOMPARE(r.named("_Abastecimento.CONSUMO").size(), 1);

        // And it saves as a PDF of that many pages.
        QTemporaryDir dir;
        const QString path = dir.filePath("viagem.pdf");
        QString error;
        QVERIFY2(report::writePdf(r, path, &error), qPrintable(error));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // The trailing line break keeps /Type /Pages out of the count, so only page objects are
        // counted, and they must equal the page count.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), r.pageCount());
    }
};

QTEST_MAIN(TestTripStatementReport)
#include "tst_tripstatementreport.moc"
