#include "FuelingFixture.h"
#include "app/Screens.h"
#include "data/BrLocale.h"
#include "data/SqlValues.h"
#include "fueling/Abastecimento.h"
#include "fueling/FuelingStore.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace tramonel;
using data::Engine;
using fueling::Tf_Abastecimento;
using ui::Messages;
using N = test::FuelingNames;

namespace {

const QString cadastrado = "Abastecimento cadastrado com Sucesso !";
const QString alterado = "Abastecimento alterado com Sucesso !";

// A database, the fueling entry on it, and what the trip screen would hold.
struct Harness {
    explicit Harness(Engine engine)
        : t(engine)
        , screens(t.db())
        , screen(*screens.f_Abastecimento())
    {
        test::seedFuelingRegistry(t.db());
        ui::Modality::setNonBlocking(true);
        screen.setTripLink({ [this] { return tripNumber; }, [this] { return tripBranch; },
            [this](const QString& codviagem) { refreshed << codviagem; } });
    }
    ~Harness() { screen.close(); }

    const data::Database& db() { return t.db(); }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    QVariantMap fueling(int idabs = 1)
    {
        return test::rowOf(db(), "SELECT * FROM abastecimento WHERE idabs = :id", { { ":id", idabs } });
    }
    QVariantMap transaction() { return test::rowOf(db(), "SELECT * FROM transacoes WHERE idabs = 1"); }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    Tf_Abastecimento& screen;
    QString tripNumber = QString::number(test::idViagem);
    QString tripBranch = QString::number(test::idFilial);
    QStringList refreshed;
};

void fillLists(Tf_Abastecimento& s)
{
    s.carregaFilial();
    s.carregaCombustivel();
    s.carregaFunc();
    s.carregaFornec();
    s.carregaConta();
    s.carregaOperacao();
}

// As the fueling list's "Novo Abastecimento" prepares the screen.
void openWithoutTrip(Harness& h)
{
    Tf_Abastecimento& s = h.screen;
    s.codoperacao = 0;
    s.limpacampos();
    fillLists(s);
    s.ckPago->setChecked(false);
    s.ckPago->setEnabled(false);
    s.cbFilial->setEnabled(true);
    s.edtPlaca->setEnabled(true);
    ui::Modality::showModal(&s);
}

// As the trip screen prepares it: the header comes from the trip and cannot be changed.
void prepareFromTrip(Tf_Abastecimento& s)
{
    fillLists(s);
    s.ckPago->setEnabled(true);
    s.ckPago->setChecked(false);
    s.cbFilial->setCurrentText(N::filial);
    s.cbFilial->setEnabled(false);
    s.edtPlaca->setText(N::placa);
    s.edtPlaca->setEnabled(false);
    s.edtVeiculo->setText(N::veiculo);
    s.edtVeiculo->setEnabled(false);
}

void openForTrip(Harness& h)
{
    Tf_Abastecimento& s = h.screen;
    s.codoperacao = 1;
    prepareFromTrip(s);
    for (QLineEdit* e : { static_cast<QLineEdit*>(s.edtQt), static_cast<QLineEdit*>(s.kmAbs),
             static_cast<QLineEdit*>(s.edtValor), static_cast<QLineEdit*>(s.edtDocumento) })
        e->clear();
    s.data->clear();
    for (QComboBox* c : { static_cast<QComboBox*>(s.cbCombustivel), static_cast<QComboBox*>(s.cbFornecedor),
             static_cast<QComboBox*>(s.cbFunc) })
        c->setCurrentText(QString());
    ui::Modality::showModeless(&s);
}

QString shown(double v)
{
    return v == 0 ? QString() : data::brLocale().toString(v);
}

// As a double click on the trip's fueling list opens a stored fueling.
void openStored(Harness& h, int idabs)
{
    Tf_Abastecimento& s = h.screen;
    const QVariantMap row = h.fueling(idabs);
    const fueling::FuelingStore store(h.db());
    s.codoperacao = 2;
    s.numabastecimento = QString::number(idabs);
    prepareFromTrip(s);
    s.cbConta->setCurrentText(store.accountOf(idabs));
    s.cbOperacao->setCurrentText(store.operationOf(idabs));
    s.data->setDate(data::toDate(row["data"]));
    s.kmAbs->setText(data::brLocale().toString(data::toNumber(row["hodometro"])));
    s.cbCombustivel->setCurrentText(N::combustivel);
    s.edtQt->setText(shown(data::toNumber(row["qtde"])));
    s.edtValor->setText(shown(data::toNumber(row["valortotal"])));
    s.cbFornecedor->setCurrentText(N::fornecedor);
    s.cbFunc->setCurrentText(N::funcionario);
    s.edtDocumento->setText(shown(data::toNumber(row["numdoc"])));
    s.ckPago->setChecked(row["pagoadiantamento"].toString() != "N");
    ui::Modality::showModal(&s);
}

void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void typeInto(QComboBox* box, const QString& text)
{
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}

// Picks an entry of the list, as with the mouse; an empty text empties the box.
void choose(QComboBox* box, const QString& text)
{
    if (text.isEmpty()) {
        typeInto(box, QString());
        return;
    }
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

struct Typed {
    QString km = "12.345,6";
    QString qt = "100,5";
    QString valor = "612,50";
    QString doc = "4711";
    QString conta = N::conta;
    QString operacao = N::debito;
};

void fill(Tf_Abastecimento& s, const Typed& in)
{
    s.data->setDate(QDate(2026, 3, 5));
    type(s.kmAbs, in.km);
    choose(s.cbCombustivel, N::combustivel);
    type(s.edtQt, in.qt);
    type(s.edtValor, in.valor);
    choose(s.cbFornecedor, N::fornecedor);
    choose(s.cbFunc, N::funcionario);
    type(s.edtDocumento, in.doc);
    choose(s.cbConta, in.conta);
    choose(s.cbOperacao, in.operacao);
}

void save(Tf_Abastecimento& s)
{
    QTest::mouseClick(s.cxButton1, Qt::LeftButton);
}

// Differences between a stored row and the expected values; numbers compare as numbers,
// an invalid QVariant stands for null.
QStringList differences(const QVariantMap& row, const QVariantMap& expected)
{
    QStringList out;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant a = row.value(it.key());
        const QVariant& e = it.value();
        bool same = false;
        if (!e.isValid())
            same = a.isNull();
        else if (e.typeId() == QMetaType::QDate)
            same = data::toDate(a) == e.toDate();
        else if (e.typeId() == QMetaType::QString)
            same = a.toString() == e.toString();
        else
            same = !a.isNull() && std::abs(data::toNumber(a) - e.toDouble()) < 1e-6;
        if (!same)
            out << QString("%1: %2, expected %3").arg(it.key(), a.toString(), e.toString());
    }
    return out;
}

#define COMPARE_ROW(row, ...)                                                                                          \
    do {                                                                                                               \
        const QStringList diff = differences(row, __VA_ARGS__);                                                        \
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join("; ")));                                                         \
    } while (false)

QVariant null()
{
    return {};
}

} // namespace

class TestAbastecimento : public QObject {
    Q_OBJECT
private slots:
    void savesNewFueling_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("valorTyped");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("books");
        QTest::addColumn<double>("signedValor");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            const auto row
                = [&](const char* name, int mode) { return &(QTest::newRow(qPrintable(en + name)) << int(e) << mode); };
            *row("without trip, debit", 0) << N::conta << N::debito << "1.234,56" << 1234.56 << true << -1234.56;
            *row("without trip, credit", 0) << N::conta << N::credito << "150.5" << 150.5 << true << 150.5;
            *row("without trip, no account", 0) << "" << N::debito << "150,5" << 150.5 << false << 0.0;
            *row("without trip, no operation", 0) << N::conta << ""
                                                  << "150,5" << 150.5 << false << 0.0;
            *row("of a trip, debit", 1) << N::conta << N::debito << "612,50" << 612.5 << true << -612.5;
            *row("of a trip, no account", 1) << ""
                                             << ""
                                             << "612" << 612.0 << false << 0.0;
        }
    }
    void savesNewFueling()
    {
        QFETCH(int, engine);
        QFETCH(int, mode);
        QFETCH(QString, conta);
        QFETCH(QString, operacao);
        QFETCH(QString, valorTyped);
        QFETCH(double, valor);
        QFETCH(bool, books);
        QFETCH(double, signedValor);
        Harness h { Engine(engine) };
        if (mode == 0) {
            openWithoutTrip(h);
            choose(h.screen.cbFilial, N::filial);
            type(h.screen.edtPlaca, N::placa);
        } else {
            openForTrip(h);
            h.screen.ckPago->setChecked(true);
            // The trip screen moved on to another trip while this one stayed open.
            h.tripNumber = "41";
            h.tripBranch = QString::number(test::idOutraFilial);
        }
        Typed in;
        in.valor = valorTyped;
        in.conta = conta;
        in.operacao = operacao;
        fill(h.screen, in);
        save(h.screen);

        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        QVERIFY(!h.screen.isVisible());
        QVERIFY(h.screen.edtValor->text().isEmpty());
        QCOMPARE(h.refreshed, mode == 1 ? QStringList { "41" } : QStringList {});
        const QVariant trip = mode == 1 ? QVariant(41) : null();
        COMPARE_ROW(h.fueling(),
            { { "idabs", 1 }, { "idviagem", trip }, { "codfilial", mode == 1 ? test::idOutraFilial : test::idFilial },
                { "codveiculo", test::idVeiculo }, { "data", QDate(2026, 3, 5) }, { "hodometro", 12345.6 },
                { "combustivel", test::idCombustivel }, { "qtde", 100.5 }, { "codfornec", test::idFornecedor },
                { "codfunc", test::idFuncionario }, { "numdoc", 4711 }, { "pagoadiantamento", mode == 1 ? "S" : "N" },
                { "valortotal", valor }, { "idconta", conta.isEmpty() ? 0 : test::idConta },
                { "idoperacao",
                    operacao.isEmpty() ? 0 : (operacao == N::debito ? test::idDebito : test::idCredito) } });
        QCOMPARE(h.count("transacoes"), books ? 1 : 0);
        if (!books)
            return;
        QCOMPARE(
            differences(h.transaction(),
                { { "idtransacoes", 1 }, { "filial", test::idFilial }, { "banco", test::idBanco },
                    { "conta", test::idConta }, { "iddestinatario", test::idFornecedor }, { "tipodestinatario", 1 },
                    { "valor", signedValor }, { "data", QDate(2026, 3, 5) }, { "descricao", "ABASTECIMENTO" },
                    { "tipooperacao", operacao == N::debito ? test::idDebito : test::idCredito }, { "idabs", 1 },
                    { "idviagem", trip } }),
            QStringList {});
    }

    // Nothing but the supplier and the value: every empty number is 0, unknown codes 0.
    void emptyFieldsAreStoredAsZero_data() { test::addEngineRows(); }
    void emptyFieldsAreStoredAsZero()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        openWithoutTrip(h);
        choose(h.screen.cbFornecedor, N::fornecedor);
        type(h.screen.edtValor, "10");
        save(h.screen);
        QCOMPARE(h.messages.texts(), QStringList { cadastrado });
        COMPARE_ROW(h.fueling(),
            { { "idviagem", null() }, { "codfilial", null() }, { "codveiculo", 0 }, { "data", null() },
                { "hodometro", 0 }, { "combustivel", 0 }, { "qtde", 0 }, { "codfunc", 0 }, { "numdoc", 0 },
                { "idconta", 0 }, { "idoperacao", 0 }, { "valortotal", 10 } });
        QCOMPARE(h.count("transacoes"), 0);
    }

    void updateKeepsTransactionInStep_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("bookedBefore");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QVariantMap>("fuelingAfter");
        QTest::addColumn<QVariantMap>("transactionAfter"); // empty: none
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            const QVariantMap booked { { "idtransacoes", 1 }, { "idabs", 1 }, { "idviagem", test::idViagem },
                { "filial", test::idFilial }, { "iddestinatario", test::idFornecedor }, { "tipodestinatario", 1 },
                { "data", QDate(2026, 4, 1) }, { "descricao", "ABASTECIMENTO" } };
            const auto with = [](QVariantMap m, const QVariantMap& more) {
                m.insert(more);
                return m;
            };
            QTest::newRow(qPrintable(en + "operation changed"))
                << int(e) << true << N::conta << N::credito
                << QVariantMap { { "idconta", test::idConta }, { "idoperacao", test::idCredito } }
                << with(booked,
                       { { "valor", 200.0 }, { "tipooperacao", test::idCredito }, { "conta", test::idConta },
                           { "banco", test::idBanco } });
            QTest::newRow(qPrintable(en + "account and operation added"))
                << int(e) << false << N::conta << N::debito
                << QVariantMap { { "idconta", test::idConta }, { "idoperacao", test::idDebito } }
                << with(booked,
                       { { "valor", -200.0 }, { "tipooperacao", test::idDebito }, { "conta", test::idConta },
                           { "banco", test::idBanco } });
            QTest::newRow(qPrintable(en + "operation removed"))
                << int(e) << true << N::conta << "" << QVariantMap { { "idconta", test::idConta }, { "idoperacao", 0 } }
                << QVariantMap {};
            QTest::newRow(qPrintable(en + "unknown account"))
                << int(e) << true << "AG:9999 CONTA:0" << N::debito
                << QVariantMap { { "idconta", 0 }, { "idoperacao", test::idDebito } }
                << with(booked,
                       { { "valor", -200.0 }, { "tipooperacao", test::idDebito }, { "conta", null() },
                           { "banco", null() } });
            QTest::newRow(qPrintable(en + "unknown operation"))
                << int(e) << true << N::conta << "OPERACAO INEXISTENTE"
                << QVariantMap { { "idconta", test::idConta }, { "idoperacao", 0 } }
                << with(booked,
                       { { "valor", 200.0 }, { "tipooperacao", null() }, { "conta", test::idConta },
                           { "banco", test::idBanco } });
        }
    }
    void updateKeepsTransactionInStep()
    {
        QFETCH(int, engine);
        QFETCH(bool, bookedBefore);
        QFETCH(QString, conta);
        QFETCH(QString, operacao);
        QFETCH(QVariantMap, fuelingAfter);
        QFETCH(QVariantMap, transactionAfter);
        Harness h { Engine(engine) };
        openForTrip(h);
        Typed first;
        if (!bookedBefore)
            first.conta = first.operacao = QString();
        fill(h.screen, first);
        save(h.screen);
        QCOMPARE(h.count("transacoes"), bookedBefore ? 1 : 0);
        h.messages.clear();
        h.refreshed.clear();

        openStored(h, 1);
        QCOMPARE(h.screen.cbConta->currentText(), bookedBefore ? N::conta : QString());
        h.screen.data->setDate(QDate(2026, 4, 1));
        type(h.screen.edtValor, "200,00");
        type(h.screen.edtQt, "80");
        h.screen.ckPago->setChecked(false);
        if (conta.isEmpty() || h.screen.cbConta->findText(conta) >= 0)
            choose(h.screen.cbConta, conta);
        else
            typeInto(h.screen.cbConta, conta);
        if (operacao.isEmpty() || h.screen.cbOperacao->findText(operacao) >= 0)
            choose(h.screen.cbOperacao, operacao);
        else
            typeInto(h.screen.cbOperacao, operacao);
        save(h.screen);

        QCOMPARE(h.messages.texts(), QStringList { alterado });
        QCOMPARE(h.refreshed, QStringList { QString::number(test::idViagem) });
        QVERIFY(!h.screen.isVisible());
        fuelingAfter.insert({ { "idviagem", test::idViagem }, { "codfilial", test::idFilial }, { "valortotal", 200 },
            { "qtde", 80 }, { "data", QDate(2026, 4, 1) }, { "pagoadiantamento", "N" } });
        COMPARE_ROW(h.fueling(), fuelingAfter);
        QCOMPARE(h.count("transacoes"), transactionAfter.isEmpty() ? 0 : 1);
        if (!transactionAfter.isEmpty())
            COMPARE_ROW(h.transaction(), transactionAfter);
    }

    // The trip screen fills and locks the header; a missing supplier must not cost the user
    // what was typed or the header.
    void emptySupplierKeepsEverything_data() { test::addEngineRows(); }
    void emptySupplierKeepsEverything()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        openForTrip(h);
        Typed in;
        fill(h.screen, in);
        choose(h.screen.cbFornecedor, QString());
        save(h.screen);

        QCOMPARE(h.messages.records().size(), 1);
        const ui::MessageRecord m = h.messages.records().first();
        QCOMPARE(m.caption, QString("Atenção"));
        QCOMPARE(m.text, QString("Fornecedo Obrigatorio !"));
        QCOMPARE(int(m.icon), int(ui::Icon::Critical));
        QVERIFY(h.screen.isVisible());
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.screen.cbFilial->currentText(), N::filial);
        QCOMPARE(h.screen.edtPlaca->text(), N::placa);
        QCOMPARE(h.screen.edtVeiculo->text(), N::veiculo);
        QVERIFY(!h.screen.cbFilial->isEnabled());
        QVERIFY(!h.screen.edtPlaca->isEnabled());
        QCOMPARE(h.screen.edtValor->text(), in.valor);
        QCOMPARE(h.screen.cbConta->currentText(), N::conta);
        QVERIFY(h.refreshed.isEmpty());
    }

    void rejectsTextThatIsNoNumber_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (Engine e : test::engines()) {
            const QString en = test::engineName(e) + " ";
            QTest::newRow(qPrintable(en + "km")) << int(e) << "Hodômetro"
                                                 << "12a";
            QTest::newRow(qPrintable(en + "quantity")) << int(e) << "Quantidade"
                                                       << "1,2,3";
            QTest::newRow(qPrintable(en + "value")) << int(e) << "Valor Total"
                                                    << "R$ DEZ";
            QTest::newRow(qPrintable(en + "document")) << int(e) << "Nº Documento"
                                                       << "12,5";
        }
    }
    void rejectsTextThatIsNoNumber()
    {
        QFETCH(int, engine);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Harness h { Engine(engine) };
        openWithoutTrip(h);
        fill(h.screen, {});
        QLineEdit* box = field == "Hodômetro" ? h.screen.kmAbs
            : field == "Quantidade"           ? h.screen.edtQt
            : field == "Valor Total"          ? static_cast<QLineEdit*>(h.screen.edtValor)
                                              : h.screen.edtDocumento;
        type(box, text);
        save(h.screen);

        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
        QVERIFY2(h.messages.records().first().text.contains(field), qPrintable(h.messages.records().first().text));
        QCOMPARE(h.count("abastecimento"), 0);
        QCOMPARE(h.count("transacoes"), 0);
        QVERIFY(h.screen.isVisible());
        QCOMPARE(box->text(), text);
    }

    // A statement failing after the fueling was written leaves nothing of the save behind.
    void failureMidwayLeavesNothing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        for (Engine e : test::engines()) {
            QTest::newRow(qPrintable(test::engineName(e) + " new")) << int(e) << false;
            QTest::newRow(qPrintable(test::engineName(e) + " edit")) << int(e) << true;
        }
    }
    void failureMidwayLeavesNothing()
    {
        QFETCH(int, engine);
        QFETCH(bool, edit);
        Harness h { Engine(engine) };
        if (edit) {
            openForTrip(h);
            fill(h.screen, {});
            save(h.screen);
            h.messages.clear();
            h.refreshed.clear();
            openStored(h, 1);
        } else {
            openWithoutTrip(h);
            fill(h.screen, {});
        }
        type(h.screen.edtValor, "999,99");
        // The bank book cannot be written: its table is out of reach.
        h.db().exec("ALTER TABLE transacoes RENAME TO transacoes_fora");
        save(h.screen);

        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Erro"));
        QVERIFY(!h.messages.texts().contains(cadastrado));
        QVERIFY(!h.messages.texts().contains(alterado));
        QVERIFY(h.screen.isVisible());
        QCOMPARE(h.screen.edtValor->text(), QString("999,99"));
        QVERIFY(h.refreshed.isEmpty());
        QVERIFY(!h.db().inTransaction());
        if (edit)
            QCOMPARE(data::toNumber(h.fueling()["valortotal"]), 612.5);
        else
            QCOMPARE(h.count("abastecimento"), 0);
    }

    void leavingThePlateShowsTheVehicle()
    {
        Harness h { Engine::Sqlite };
        openWithoutTrip(h);
        const auto leave = [&] {
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(h.screen.edtPlaca, &out);
        };
        type(h.screen.edtPlaca, "abc1d23");
        leave();
        QCOMPARE(h.screen.edtVeiculo->text(), N::veiculo);
        type(h.screen.edtPlaca, "ZZZ9Z99");
        leave();
        QVERIFY(h.screen.edtVeiculo->text().isEmpty());
    }
};

QTEST_MAIN(TestAbastecimento)
#include "tst_abastecimento.moc"
