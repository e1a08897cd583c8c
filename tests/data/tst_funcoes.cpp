/*
 * Tests the string, number and lookup helpers of TFuncoes, TFormatacao and the component TFuncoes,
 * as well as QueryModel. Pure text helpers are table-driven, with each row naming its helper
 * through helperByName. Money and number formats are checked under non-Brazilian default locales.
 * retornaMessagemBanco is checked against many error texts. Lookups and QueryModel run on a
 * scratch table that makeScratch creates on each engine.
 */
#include "data/Formatacao.h"
#include "data/Funcoes.h"
#include "data/FuncoesComComponente.h"
#include "data/QueryModel.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

using namespace tramonel;
using data::DbError;
using data::Engine;
using data::TFormatacao;
using data::uFuncoes::TFuncoes;
using ComFuncoes = data::FuncoesComComponente::TFuncoes;

namespace {

// Row 1 has an apostrophe in its name, a fractional value, a numeric code and a full timestamp.
// Row 2 has a null value, a non-numeric code and a date without a time; the lookup and model tests
// rely on each of these.
void makeScratch(const data::Database& db)
{
    db.exec("CREATE TABLE scratch (id INTEGER PRIMARY KEY, nome VARCHAR(40), valor NUMERIC(10,2), codigo VARCHAR(10), "
            "quando TIMESTAMP)");
    db.exec("INSERT INTO scratch (id, nome, valor, codigo, quando) VALUES (:id, :nome, :valor, :codigo, :quando)",
        { { ":id", 1 }, { ":nome", QString("D'AVILA") }, { ":valor", 10.5 }, { ":codigo", QString("12") },
            { ":quando", QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)) } });
    db.exec("INSERT INTO scratch (id, nome, valor, codigo, quando) VALUES (:id, :nome, :valor, :codigo, :quando)",
        { { ":id", 2 }, { ":nome", QString("NULO") }, { ":valor", QVariant() }, { ":codigo", QString("X1") },
            { ":quando", QDate(2026, 3, 6) } });
}

// Built once on first use; all six helpers share the signature QString(const QString&). at()
// throws std::out_of_range, so a misspelled helper name in the data table fails that row.
const std::map<QString, std::function<QString(const QString&)>>& helperByName()
{
    static const std::map<QString, std::function<QString(const QString&)>> helpers {
        { "retornaDataOuNull", &TFuncoes::retornaDataOuNull },
        { "retornaBrancoSeZero", &TFuncoes::retornaBrancoSeZero },
        { "retornaZeroSeNullo", &TFuncoes::retornaZeroSeNullo },
        { "trocavirgPPto", &TFuncoes::trocavirgPPto },
        { "trocaPontoPorVirgula", &TFormatacao::trocaPontoPorVirgula },
        { "trocaVirgulaPorPonto", &TFormatacao::trocaVirgulaPorPonto },
    };
    return helpers;
}

} // namespace

class TestFuncoes : public QObject {
    Q_OBJECT
private slots:
    void textHelpers_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* helper, const QString& in, const QString& out) {
            QTest::newRow(name) << QString(helper) << in << out;
        };
        // Blank or empty input gives the word null; any other text is wrapped in a to_date call
        // exactly as given, trailing blank included.
        row("date empty", "retornaDataOuNull", "", "null");
        row("date blanks", "retornaDataOuNull", "   ", "null");
        row("date", "retornaDataOuNull", "05/03/2026", " to_date('05/03/2026','dd/mm/yyyy') ");
        row("date trailing blank kept", "retornaDataOuNull", "05/03/2026 ", " to_date('05/03/2026 ','dd/mm/yyyy') ");
        // Only the exact texts "0" and "0,00" are blanked; "0.00", "00", " 0" and "0,0" come back
        // unchanged.
        row("blank if 0", "retornaBrancoSeZero", "0", "");
        row("blank if 0,00", "retornaBrancoSeZero", "0,00", "");
        row("0.00 kept", "retornaBrancoSeZero", "0.00", "0.00");
        row("00 kept", "retornaBrancoSeZero", "00", "00");
        row("blanked zero kept", "retornaBrancoSeZero", " 0", " 0");
        row("0,0 kept", "retornaBrancoSeZero", "0,0", "0,0");
        row("number kept", "retornaBrancoSeZero", "10", "10");
        // Only the empty string becomes "0"; a single blank is kept.
        row("zero if empty", "retornaZeroSeNullo", "", "0");
        row("blank kept", "retornaZeroSeNullo", " ", " ");
        row("value kept", "retornaZeroSeNullo", "5", "5");
        // trocavirgPPto replaces every comma, so "1,2,3" becomes "1.2.3".
        row("every comma", "trocavirgPPto", "1.234,56", "1.234.56");
        row("two commas", "trocavirgPPto", "1,2,3", "1.2.3");
        row("no comma", "trocavirgPPto", "12", "12");
        // The TFormatacao swaps touch only the first match, so "1.234.56" becomes "1,234.56".
        row("first point only", "trocaPontoPorVirgula", "1.234.56", "1,234.56");
        row("negative amount", "trocaPontoPorVirgula", "-150.5", "-150,5");
        row("no point", "trocaPontoPorVirgula", "150", "150");
        row("first comma only", "trocaVirgulaPorPonto", "1,2,3", "1.2,3");
        row("no comma either", "trocaVirgulaPorPonto", "", "");
    }
    void textHelpers()
    {
        QFETCH(QString, helper);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // Looks up the helper named in the row and applies it to the input.
        QCOMPARE(helperByName().at(helper)(input), expected);
    }

    void brazilianFormatsWhateverTheLocale_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("number");
        QTest::newRow("thousands") << 1234.5 << "R$ 1.234,50"
                                   << "1.234,50";
        QTest::newRow("zero") << 0.0 << "R$ 0,00"
                              << "0,00";
        // Two decimals, with 0.075 expected as 0,08.
        QTest::newRow("small") << 0.075 << "R$ 0,08"
                               << "0,08";
        QTest::newRow("negative") << -1234.5 << "-R$ 1.234,50"
                                  << "-1.234,50";
        // Thousand groups continue for a ten-digit integer part.
        QTest::newRow("beyond the pattern") << 1234567890.0 << "R$ 1.234.567.890,00"
                                            << "1.234.567.890,00";
    }
    void brazilianFormatsWhateverTheLocale()
    {
        QFETCH(double, value);
        QFETCH(QString, money);
        QFETCH(QString, number);
        // Saves the default locale so it can be restored after the loop, since setDefault changes
        // it for the whole process.
        const QLocale before;
        // One locale uses a comma for grouping and a point for decimals, and the C locale has no
        // grouping; the output must be Brazilian under both.
        for (const QLocale& machine : { QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c() }) {
            QLocale::setDefault(machine);
            QCOMPARE(TFuncoes::FormataMoeda(value), money);
            QCOMPARE(TFuncoes::FormataNumeros(value), number);
        }
        QLocale::setDefault(before);
    }

    void retornaMessagemBanco_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const QString plate = "A PLACA INFORMADO JA ESTA CADASTRADA !";
        const QString chassis = "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
        const QString renavam = "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
        auto same = [](const char* name, const QString& m) { QTest::newRow(name) << m << m; };
        // A message is replaced only when the text after its first point, up to the next closing
        // parenthesis, trimmed and in any case, equals one of the three vehicle constraints;
        // otherwise it is returned as is.
        QTest::newRow("driver form, plate")
            << "ORA-00001: restrição exclusiva (SYSTEM.PK_VEICULOPLACA) violada" << plate;
        QTest::newRow("our form, chassis")
            << "Violação de restrição única (TRAMONEL.PK_VEICULOCHASSI): duplicate key value" << chassis;
        QTest::newRow("renavam") << "(TRAMONEL.PK_VEICULORENAVAM)" << renavam;
        QTest::newRow("lower case, blanks") << "falhou (tramonel. pk_veiculoplaca ) agora" << plate;
        // With no point at all, the text before the parenthesis is taken instead.
        QTest::newRow("no point: text before the parenthesis") << "pk_veiculoRenavam) violada" << renavam;
        same("no closing parenthesis", "Violação de restrição única (TRAMONEL.PK_VEICULOPLACA: duplicada");
        same("fixed text", "Erro na Inclusão");
        same("empty", "");
        // The closing parenthesis comes before the point, so there is no name between them and the
        // text is kept.
        same("parenthesis before the point", "Erro (PK_VEICULOPLACA) em TRAMONEL.PK");
        same("another constraint", "Violação de restrição única (TRAMONEL.PK_FILIAL): duplicate key");
        same("longer name", "(TRAMONEL.PK_VEICULOPLACA2)");
        // The first point follows "banco", so the text taken is "Restrição
        // (TRAMONEL.PK_VEICULOPLACA", which matches nothing.
        same("first point elsewhere", "Erro no banco. Restrição (TRAMONEL.PK_VEICULOPLACA)");
    }
    void retornaMessagemBanco()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(TFuncoes::retornaMessagemBanco(message), expected);
    }

    void lookups_data() { test::addEngineRows(); }
    // Checks single-value lookups: field names in any case, display formats, null and missing
    // rows, and errors.
    void lookups()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        const TFuncoes f(t.db());
        const QString byName = "SELECT id, nome, valor, codigo, quando FROM scratch WHERE nome = :nome";
        // The name with an apostrophe is bound as a parameter, so the quote needs no escaping.
        const data::Params tricky { { ":nome", QString("D'AVILA") } };
        const data::Params nulo { { ":nome", QString("NULO") } };
        const data::Params nobody { { ":nome", QString("NINGUEM") } };

        QCOMPARE(f.retornaCampos(byName, tricky, "nome"), QString("D'AVILA"));
        // The field name matches in any case, and the decimal is shown with a comma.
        QCOMPARE(f.retornaCampos(byName, tricky, "VALOR"), QString("10,5"));
        QCOMPARE(f.retornaCampos(byName, tricky, "id"), QString("1"));
        // A timestamp shows date and time with seconds; row 2's date-only value shows the date
        // alone.
        QCOMPARE(f.retornaCampos(byName, tricky, "quando"), QString("05/03/2026 14:30:00"));
        QCOMPARE(f.retornaCampos(byName, nulo, "quando"), QString("06/03/2026"));
        // A null field and a query with no rows both give an empty string.
        QCOMPARE(f.retornaCampos(byName, nulo, "valor"), QString());
        QCOMPARE(f.retornaCampos(byName, nobody, "nome"), QString());
        QCOMPARE(f.retornaIdCombobox(byName, tricky, "id"), 1);
        // Text holding a whole number converts, so code "12" gives 12; a null field or no row
        // gives 0.
        QCOMPARE(f.retornaIdCombobox(byName, tricky, "codigo"), 12);
        QCOMPARE(f.retornaIdCombobox(byName, nulo, "valor"), 0);
        QCOMPARE(f.retornaIdCombobox(byName, nobody, "id"), 0);
        // Two rows exist, so MAX(id) + 1 is 3.
        QCOMPARE(f.retornaIdCombobox("SELECT COALESCE(MAX(id)+1,1) AS codigo FROM scratch", {}, "codigo"), 3);
        QCOMPARE(ComFuncoes::RetornaCompoSql(t.db(), byName, tricky, "nome"), QString("D'AVILA"));
        QCOMPARE(ComFuncoes::RetornaCompoSql(t.db(), byName, nobody, "nome"), QString());

        // A field the statement does not return is an error, also when no row came back.
        for (const data::Params& p : { tricky, nobody }) {
            QVERIFY_THROWS_EXCEPTION(DbError, f.retornaCampos(byName, p, "fantasia"));
            QVERIFY_THROWS_EXCEPTION(DbError, f.retornaIdCombobox(byName, p, "fantasia"));
            QVERIFY_THROWS_EXCEPTION(DbError, ComFuncoes::RetornaCompoSql(t.db(), byName, p, "fantasia"));
        }
        try {
            // The error text must name the missing field.
            f.retornaCampos(byName, tricky, "fantasia");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains("fantasia"), qPrintable(e.text()));
        }
        // Text that is no whole number cannot be an identifier.
        QVERIFY_THROWS_EXCEPTION(DbError, f.retornaIdCombobox(byName, nulo, "codigo"));
        // A statement that fails on the engine raises DbError as well.
        QVERIFY_THROWS_EXCEPTION(DbError, f.retornaCampos("SELECT nada FROM scratch", {}, "nada"));
    }

    void queryModel_data() { test::addEngineRows(); }
    // Checks QueryModel's open, display, grid format, refresh and failure behaviour on the scratch
    // table.
    void queryModel()
    {
        QFETCH(int, engine);
        test::TestDatabase t(Engine(engine), false);
        makeScratch(t.db());
        data::QueryModel m(t.db(), { "SELECT id, nome, valor FROM scratch WHERE id >= :de ORDER BY id" });
        // Keeps the same SQL and supplies the bound parameter.
        m.setStatement({ m.sql(), { { ":de", 1 } } });
        // Setting a statement does not run it; open does.
        QVERIFY(!m.isActive());
        m.open();
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.value(1, "NOME").toString(), QString("NULO"));
        // Default display uses a decimal comma with no fixed decimals, and null shows as empty.
        QCOMPARE(m.data(m.index(0, 2)).toString(), QString("10,5"));
        QCOMPARE(m.data(m.index(1, 2)).toString(), QString());

        // Gives the valor column two decimals with thousand groups, which changes 10,5 to 10,50.
        TFuncoes::FormataFieldGrid(m, "valor");
        QCOMPARE(m.data(m.index(0, 2)).toString(), QString("10,50"));
        QCOMPARE(m.data(m.index(1, 2)).toString(), QString());

        // Re-running sees new rows and keeps the display format.
        t.db().exec("INSERT INTO scratch (id, nome, valor) VALUES (:id, :nome, :valor)",
            { { ":id", 3 }, { ":nome", QString("NOVO") }, { ":valor", -1234.5 } });
        // The format set by FormataFieldGrid survives refresh, so the new -1234.5 shows as
        // -1.234,50.
        m.refresh();
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.data(m.index(2, 2)).toString(), QString("-1.234,50"));
        // value throws for an unknown field name instead of returning an empty QVariant.
        QVERIFY_THROWS_EXCEPTION(DbError, m.value(0, "fantasia"));

        // A statement that fails leaves the model closed and empty.
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        // This open overload replaces the statement before running it.
        QVERIFY_THROWS_EXCEPTION(DbError, m.open({ "SELECT nada FROM scratch" }));
        QVERIFY(!m.isActive());
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 0);
        QVERIFY(reset.count() >= 1);
    }
};

QTEST_GUILESS_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
