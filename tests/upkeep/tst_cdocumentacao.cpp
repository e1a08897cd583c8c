/*
 * Runs the vehicle documents screen against its own test database the way a user would: keys,
 * clicks, double-clicks on the grid and the file dialog. Harness builds the application's screens
 * on a TestDatabase, seeds a branch, a vehicle model and two vehicles, sets Modality to
 * non-blocking and records every message, so answers to questions can be queued ahead. Each test
 * opens the screen, types into controls found by object name, then checks the store, the grid's
 * rows and the form's fields. chooseInNextDialog answers the next file dialog, and setFileOpener
 * captures the file the screen hands to the viewer.
 */
#include "app/Screens.h"
#include "people/LicenceExpiry.h"
#include "support/Child.h"
#include "support/Fixture.h"
#include "support/GridClicks.h"
#include "support/TestDatabase.h"
#include "ui/ButtonKeys.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/Zebra.h"
#include "upkeep/CDocumentacao.h"
#include "upkeep/DocumentStore.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tramonel;
using test::child;
using ui::Answer;
using upkeep::DocumentStore;
using upkeep::ScannedFile;
using upkeep::Tf_CDocumentacao;
using upkeep::VehicleDocument;

namespace {

// The message expected after every successful save.
const QString gravado = "Documento gravado com sucesso !";

// Starts with the PNG signature and adds `extra` filler bytes, so the screen sees a PNG by its
// content whatever the file's name.
QByteArray png(int extra = 64)
{
    QByteArray bytes("\x89PNG\r\n\x1A\n", 8);
    for (int i = 0; i < extra; ++i)
        bytes.append(char(i));
    return bytes;
}

// Pads a PDF header with 'x' to exactly `size` bytes, which lets the 10 MB boundary be hit on both
// sides; `size` must be at least the header's length.
QByteArray pdf(qint64 size)
{
    QByteArray bytes("%PDF-1.7\n");
    bytes.append(QByteArray(size - bytes.size(), 'x'));
    return bytes;
}

// Answers the next file dialog with this file once it shows, as a person types its name.
void chooseInNextDialog(const QString& path)
{
    // Queued with a zero timer because the dialog opens inside the click that follows; if no modal
    // file dialog is up yet, it queues itself again.
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            chooseInNextDialog(path);
            return;
        }
        // Finds the dialog's file-name box by object name and submits the path with Return, as a
        // person would.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) // refused: fail instead of waiting forever
            dialog->reject();
    });
}

// The caret is in the field, or in a box of its own (a drop-down's, a date's).
bool hasCaret(const QWidget* field)
{
    // focusWidget is null when nothing has focus, so that case reads as no caret.
    QWidget* f = QApplication::focusWidget();
    return f && (f == field || field->isAncestorOf(f));
}

// The documents screen of a whole application on its own database, with two vehicles.
struct Harness {
    // Members are built in declaration order, so t must stay declared before screens and store,
    // which both take its database.
    Harness()
        : screens(t.db())
        , screen(*screens.f_CDocumentacao())
        , store(t.db())
    {
        // Set before any screen is shown or any question asked.
        ui::Modality::setNonBlocking(true);
        const test::Fixture f(t.db());
        f.branch(1).name("MATRIZ");
        f.model(5).name("FH 540");
        f.vehicle(1).plate("ABC1D23").name("CAVALO 01").set("codmodelo", 5);
        // Both vehicles share model 5; vehicle 1 holds most documents in the tests.
        f.vehicle(2).plate("XYZ9A87").name("CARRETA 02").set("codmodelo", 5);
    }
    // Closes the screen before the members it depends on are destroyed.
    ~Harness() { screen.close(); }

    void open(const QString& placa = {})
    {
        // With an empty plate the screen opens blank.
        screen.openNew(placa);
        ui::Modality::showModeless(&screen);
        // QVERIFY returns from this function on failure, and the test then fails.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }

    template <class W> W* control(const char* name) { return child<W>(&screen, name); }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    ui::DateEdit* date(const char* name) { return control<ui::DateEdit>(name); }
    QTableView* grid() { return control<QTableView>("cxGrid1"); }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // selectAll makes typed text replace the old; for empty text Delete clears the selection,
    // since keyClicks with nothing to send would leave the old text.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void type(const char* name, const QString& text) { type(box(name), text); }
    // Digits only: "10012026" is expected to show as "10/01/2026".
    void typeDate(const char* name, const QString& digits) { type(date(name)->lineEdit(), digits); }
    // The document type is typed into the drop-down's own line edit.
    void typeType(const QString& text) { type(control<ui::UpperComboBox>("cbDocumento")->lineEdit(), text); }

    // Every field of a document, typed.
    void fill(const QString& placa, const QString& tipo, const QString& numero, const QString& emissao,
        const QString& vencimento, const QString& valor, const QString& obs)
    {
        type("edtPlaca", placa);
        typeType(tipo);
        type("edtNumero", numero);
        typeDate("dtEmissao", emissao);
        typeDate("dtVencimento", vencimento);
        type("edtValor", valor);
        type("edtObservacao", obs);
    }

    // value() throws std::bad_optional_access if the type name is not in the database.
    qint64 typeId(const char* name) const { return store.typeByName(name).value(); }
    int documents() { return t.db().scalar("SELECT COUNT(*) FROM documentoveiculo").toInt(); }
    // What the grid shows: type, number and expiry of each row.
    QStringList shown()
    {
        QStringList out;
        const QAbstractItemModel* m = grid()->model();
        for (int row = 0; row < m->rowCount(); ++row)
            out << QStringList { m->index(row, 1).data().toString(), m->index(row, 2).data().toString(),
                m->index(row, 4).data().toString() }
                       .join('|');
        return out;
    }
    // Finds the row by the document id shown in it.
    int rowOf(qint64 iddocumento) { return test::rowShowing(grid(), QString::number(iddocumento)); }
    // The screen's fields, as the user reads them.
    QStringList fields()
    {
        return { box("edtPlaca")->text(), control<ui::UpperComboBox>("cbDocumento")->currentText(),
            box("edtNumero")->text(), date("dtEmissao")->text(), date("dtVencimento")->text(), box("edtValor")->text(),
            box("edtObservacao")->text(), box("edtArquivo")->text() };
    }

    test::TestDatabase t;
    ui::Messages::Recorder messages;
    app::Screens screens;
    Tf_CDocumentacao& screen;
    DocumentStore store;
};

} // namespace

class TestCDocumentacao : public QObject {
    Q_OBJECT
private slots:
    // Installed once, before any test, so Enter on a focused button presses it; the save by Enter
    // relies on it.
    void initTestCase() { ui::installButtonKeys(); }

    // Typed with Enter from field to field, saved with Enter on "Gravar"; then chosen in
    // the list, changed and saved again under its number; then removed after the question.
    void addEditRemoveByKeys()
    {
        Harness h;
        h.open();
        QSignalSpy saved(&h.screen, &Tf_CDocumentacao::saved);
        // The caret starts in the plate field; the plate is typed in lower case and is expected to
        // match "ABC1D23".
        QTest::keyClicks(QApplication::focusWidget(), "abc1d23");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(h.control<QLabel>("lblVeiculo")->text(), QString("CAVALO 01"));
        QVERIFY(hasCaret(h.control<QWidget>("cbDocumento")));
        // Each Enter moves on: type, number, issue date, expiry date, amount and note, ending on
        // Gravar.
        for (const char* text : { "IPVA", "2026/123", "10012026", "31032026", "1.234,56", "cota unica" }) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), h.control<QWidget>("btnGravar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(h.messages.texts(), QStringList { gravado });
        QCOMPARE(saved.count(), 1);
        // The saved signal carries the document id as its first argument.
        const qint64 id = saved.first().first().toLongLong();
        // The note is stored upper-cased and "1.234,56" as 1234.56; no file is attached.
        const VehicleDocument ipva { 1, h.typeId("IPVA"), "2026/123", QDate(2026, 1, 10), QDate(2026, 3, 31), 1234.56,
            "COTA UNICA", std::nullopt };
        QCOMPARE(h.store.get(id), std::optional(ipva));
        // Ready for the vehicle's next document; the saved one is listed.
        QCOMPARE(h.fields(), (QStringList { "ABC1D23", "", "", "", "", "", "", "" }));
        QCOMPARE(h.shown(), QStringList { "IPVA|2026/123|31/03/2026" });

        // Double-click loads it; what is changed is saved over it.
        test::doubleClickRow(h.grid(), h.rowOf(id));
        QCOMPARE(h.fields(),
            (QStringList { "ABC1D23", "IPVA", "2026/123", "10/01/2026", "31/03/2026", "1.234,56", "COTA UNICA", "" }));
        h.typeType("CRLV");
        h.type("edtNumero", "998877");
        // An emptied amount is saved as no value, not zero.
        h.type("edtValor", "");
        // Ctrl+S saves from any field.
        QTest::keyClick(h.box("edtValor"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(saved.count(), 2);
        // The same id comes back, so the save updates the row instead of adding one; the count
        // stays one.
        QCOMPARE(saved.last().first().toLongLong(), id);
        VehicleDocument crlv = ipva;
        crlv.codtipodocumento = h.typeId("CRLV");
        crlv.numero = "998877";
        crlv.valor.reset();
        QCOMPARE(h.store.get(id), std::optional(crlv));
        QCOMPARE(h.documents(), 1);

        // Enter on a row loads it too; Excluir asks, and Não keeps it.
        h.grid()->setFocus();
        h.grid()->setCurrentIndex(h.grid()->model()->index(h.rowOf(id), 1));
        QTest::keyClick(h.grid(), Qt::Key_Return);
        QCOMPARE(h.box("edtNumero")->text(), QString("998877"));
        h.messages.clear();
        // Queued before the click, since the question is asked inside it.
        h.messages.answerNext(Answer::No);
        h.click("btnExcluir");
        QCOMPARE(h.messages.texts(), QStringList { "Deseja realmente excluir o documento ?" });
        QCOMPARE(h.documents(), 1);
        h.messages.answerNext(Answer::Yes);
        h.click("btnExcluir");
        QCOMPARE(h.documents(), 0);
        QCOMPARE(h.shown(), QStringList());
        // With nothing loaded there is nothing to remove.
        QVERIFY(!h.control<QPushButton>("btnExcluir")->isEnabled());
    }

    // The list is the vehicle's own; openEdit fills the form from the document alone.
    void openersListTheVehiclesDocuments()
    {
        // Two documents belong to vehicle 1 and one to vehicle 2; opening on vehicle 2's plate
        // lists only its own.
        Harness h;
        const qint64 own = h.store.insert(
            { 1, h.typeId("SEGURO"), "AP-1", QDate(2025, 5, 1), QDate(2026, 5, 1), 9800, "", std::nullopt });
        h.store.insert({ 1, h.typeId("AET"), "AET-7", {}, QDate(2027, 1, 31), std::nullopt, "", std::nullopt });
        const qint64 other = h.store.insert(
            { 2, h.typeId("RNTRC-ANTT"), "RN-2", {}, QDate(2026, 8, 1), std::nullopt, "", std::nullopt });
        h.open("XYZ9A87");
        QCOMPARE(h.shown(), QStringList { "RNTRC-ANTT|RN-2|01/08/2026" });
        QVERIFY(hasCaret(h.control<QWidget>("cbDocumento")));

        // openEdit switches the form and the list to the document's vehicle and selects its row.
        QVERIFY(h.screen.openEdit(own));
        QCOMPARE(
            h.fields(), (QStringList { "ABC1D23", "SEGURO", "AP-1", "01/05/2025", "01/05/2026", "9.800,00", "", "" }));
        // Latest expiry first: AET (2027) above SEGURO (2026).
        QCOMPARE(h.shown(), (QStringList { "AET|AET-7|31/01/2027", "SEGURO|AP-1|01/05/2026" }));
        QCOMPARE(h.grid()->currentIndex().row(), h.rowOf(own));
        // An id with no document makes openEdit return false.
        QVERIFY(!h.screen.openEdit(other + 100));
    }

    // Red marks what still needs renewing: an expired document, unless a later one of its
    // type replaced it.
    void onlyUnrenewedExpiredDocumentsAreRed()
    {
        // The old CRLV expired 400 days ago but a later CRLV replaces it, so it is not red; the
        // SEGURO expired 10 days ago with nothing newer, so it is red. The expected order is
        // latest expiry first.
        Harness h;
        const QDate today = QDate::currentDate();
        h.store.insert({ 1, h.typeId("CRLV"), "C-OLD", {}, today.addDays(-400), std::nullopt, "", std::nullopt });
        h.store.insert({ 1, h.typeId("CRLV"), "C-NEW", {}, today.addDays(300), std::nullopt, "", std::nullopt });
        h.store.insert({ 1, h.typeId("SEGURO"), "S-1", {}, today.addDays(-10), std::nullopt, "", std::nullopt });
        h.open("ABC1D23");
        QStringList marks;
        for (int r = 0; r < h.grid()->model()->rowCount(); ++r) {
            const QModelIndex i = h.grid()->model()->index(r, 2);
            // A row is red when its mark role holds people::expiredColour.
            const bool red = i.data(ui::RowMarkRole).value<QColor>() == people::expiredColour;
            marks << i.data().toString() + (red ? " red" : "");
        }
        QCOMPARE(marks, (QStringList { "C-NEW", "S-1 red", "C-OLD" }));
    }

    // Whatever is refused, nothing is written, the user is told why and the caret is in
    // the field at fault; what was typed stays.
    void refusedInputKeepsTheForm_data()
    {
        // Each row breaks one field and leaves the rest acceptable; field names the control
        // expected to hold the caret afterwards.
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("unknown plate") << "ZZZ0Z00"
                                       << "CRLV"
                                       << ""
                                       << ""
                                       << ""
                                       << "Nenhum veículo cadastrado com a placa \"ZZZ0Z00\"."
                                       << "edtPlaca";
        QTest::newRow("no plate") << ""
                                  << "CRLV"
                                  << ""
                                  << ""
                                  << ""
                                  << "Informe a placa do veículo."
                                  << "edtPlaca";
        QTest::newRow("type not listed") << "ABC1D23"
                                         << "LICENÇA"
                                         << ""
                                         << ""
                                         << ""
                                         << "Escolha o tipo de documento da lista."
                                         << "cbDocumento";
        QTest::newRow("expiry before issue") << "ABC1D23"
                                             << "CRLV"
                                             << "10032026"
                                             << "09032026"
                                             << ""
                                             << "A data de vencimento não pode ser anterior à data de emissão."
                                             << "dtVencimento";
        // 31/02/2026 does not exist, so the date field, not the form, refuses it.
        QTest::newRow("impossible date") << "ABC1D23"
                                         << "CRLV"
                                         << "31022026"
                                         << ""
                                         << ""
                                         << "O campo Emissão não contém uma data válida !"
                                         << "dtEmissao";
        QTest::newRow("amount not a number") << "ABC1D23"
                                             << "CRLV"
                                             << ""
                                             << ""
                                             << "12A"
                                             << "O campo Valor não contém um número válido !"
                                             << "edtValor";
        // transacoes-style limit: documents' amount is bounded at 99.999.999,99.
        QTest::newRow("amount beyond its column") << "ABC1D23"
                                                  << "CRLV"
                                                  << ""
                                                  << ""
                                                  << "123.456.789,00"
                                                  << "O campo Valor é grande demais (máximo 99.999.999,99) !"
                                                  << "edtValor";
    }
    void refusedInputKeepsTheForm()
    {
        QFETCH(QString, placa);
        QFETCH(QString, tipo);
        QFETCH(QString, emissao);
        QFETCH(QString, vencimento);
        QFETCH(QString, valor);
        QFETCH(QString, message);
        QFETCH(QString, field);
        Harness h;
        h.open();
        // The number and note are the same in every row, so the comparison below covers them as
        // well.
        h.fill(placa, tipo, "NUM-1", emissao, vencimento, valor, "NÃO PERDER");
        // Snapshot taken before saving, so a refused save must leave all eight fields exactly as
        // typed.
        const QStringList typed = h.fields();
        h.click("btnGravar");
        QCOMPARE(h.messages.texts(), QStringList { message });
        QCOMPARE(h.documents(), 0);
        QCOMPARE(h.fields(), typed);
        // control takes a char pointer, hence qPrintable.
        QVERIFY(hasCaret(h.control<QWidget>(qPrintable(field))));
    }

    // Enter on an unknown plate says so at once and keeps the caret there.
    void unknownPlateOnEnter()
    {
        Harness h;
        h.open();
        h.type("edtPlaca", "QQQ1Q11");
        QTest::keyClick(h.box("edtPlaca"), Qt::Key_Return);
        QCOMPARE(h.messages.texts(), QStringList { "Nenhum veículo cadastrado com a placa \"QQQ1Q11\"." });
        QCOMPARE(QApplication::focusWidget(), h.box("edtPlaca"));
        QCOMPARE(h.box("edtPlaca")->text(), QString("QQQ1Q11"));
        // The label under the plate says the plate is unknown instead of showing a vehicle name.
        QCOMPARE(h.control<QLabel>("lblVeiculo")->text(), QString("Placa não cadastrada"));
    }

    // A file of another type or over 10 MB is refused by name and the form keeps what
    // was typed; an accepted one is saved with the document, byte for byte.
    void attachedFileRule_data()
    {
        // The type is judged by content, so a PNG named .pdf is refused; exactly maxFileBytes is
        // accepted and one byte more is refused.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("text") << "notas.txt" << QByteArray("texto") << "\"notas.txt\" não é um PDF, JPEG ou PNG";
        QTest::newRow("png named pdf") << "crlv.pdf" << png() << "\"crlv.pdf\" não é um PDF, JPEG ou PNG";
        QTest::newRow("pdf over 10 MB") << "grande.pdf" << pdf(DocumentStore::maxFileBytes + 1)
                                        << "\"grande.pdf\" passa de 10 MB";
        QTest::newRow("png") << "crlv.png" << png(300) << "";
        QTest::newRow("pdf of 10 MB") << "apolice.pdf" << pdf(DocumentStore::maxFileBytes) << "";
    }
    void attachedFileRule()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        // The temporary directory and its file are removed when the test ends.
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        Harness h;
        h.open();
        h.fill("ABC1D23", "CRLV", "NUM-1", "01012026", "31122026", "180,35", "PAGO");
        const QStringList typed = h.fields();
        // Scheduled before the click because the dialog opens inside it.
        chooseInNextDialog(file.fileName());
        h.click("btnAnexar");
        if (!refusal.isEmpty()) {
            QCOMPARE(h.messages.records().size(), 1);
            QVERIFY2(h.messages.records().first().text.contains(refusal), qPrintable(h.messages.texts().join('\n')));
            QCOMPARE(h.fields(), typed);
            // With no file attached there is nothing to open.
            QVERIFY(!h.control<QPushButton>("btnAbrir")->isEnabled());
            return;
        }
        QVERIFY(h.messages.records().isEmpty());
        QCOMPARE(h.box("edtArquivo")->text(), name);
        h.click("btnGravar");
        QCOMPARE(h.messages.texts(), QStringList { gravado });
        // The first document in a fresh database is expected to get id 1.
        const std::optional<VehicleDocument> d = h.store.get(1);
        QVERIFY(d && d->arquivo);
        QCOMPARE(*d->arquivo, (ScannedFile { name, bytes }));
    }

    // "Abrir" hands the viewer a file holding the stored bytes, named for its type;
    // "Remover Arquivo" then saves the document without it.
    void openAndRemoveTheFile()
    {
        Harness h;
        const QByteArray scan = png(500);
        // The name is stored with an upper-case extension.
        const qint64 id = h.store.insert({ 1, h.typeId("CRLV"), "1", {}, QDate(2026, 9, 1), std::nullopt, "",
            ScannedFile { "crlv 2026.PNG", scan } });
        QStringList opened;
        QByteArray given;
        // setFileOpener returns the opener it replaces; the test restores it right after the click
        // so later tests use the real one.
        const auto previous = Tf_CDocumentacao::setFileOpener([&](const QString& path) {
            opened << QFileInfo(path).fileName();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                given = f.readAll();
            return true;
        });
        h.open();
        QVERIFY(h.screen.openEdit(id));
        QCOMPARE(h.box("edtArquivo")->text(), QString("crlv 2026.PNG"));
        h.click("btnAbrir");
        Tf_CDocumentacao::setFileOpener(previous);
        // The viewer's file is named with the extension lower-cased.
        QCOMPARE(opened, QStringList { "crlv 2026.png" });
        QCOMPARE(given, scan);
        QVERIFY(h.messages.records().isEmpty());

        h.click("btnRemoverArquivo");
        QCOMPARE(h.box("edtArquivo")->text(), QString());
        QVERIFY(!h.control<QPushButton>("btnAbrir")->isEnabled());
        h.click("btnGravar");
        QCOMPARE(h.store.get(id)->arquivo, std::nullopt);
        // Without a file the name column is stored as NULL.
        QCOMPARE(h.t.db().scalar("SELECT COUNT(*) FROM documentoveiculo WHERE nomearquivo IS NULL").toInt(), 1);
    }

    // Leaving a changed document for another row or a new one asks first.
    void typedWorkIsNotDroppedSilently()
    {
        // Three questions are answered: No on the double-click, No on Novo, then Yes on Novo,
        // which clears the form down to the plate.
        Harness h;
        const qint64 id
            = h.store.insert({ 1, h.typeId("AET"), "AET-1", {}, QDate(2026, 6, 1), std::nullopt, "", std::nullopt });
        h.open("ABC1D23");
        h.typeType("IPVA");
        h.type("edtNumero", "DIGITADO");
        h.messages.answerNext(Answer::No);
        test::doubleClickRow(h.grid(), h.rowOf(id));
        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.box("edtNumero")->text(), QString("DIGITADO"));
        h.messages.answerNext(Answer::No);
        h.click("btnNovo");
        QCOMPARE(h.box("edtNumero")->text(), QString("DIGITADO"));
        h.messages.answerNext(Answer::Yes);
        h.click("btnNovo");
        QCOMPARE(h.fields(), (QStringList { "ABC1D23", "", "", "", "", "", "", "" }));
        QCOMPARE(h.messages.records().size(), 3);
    }
};

// Builds a QApplication, since the screen needs widgets, focus and dialogs.
QTEST_MAIN(TestCDocumentacao)
#include "tst_cdocumentacao.moc"
