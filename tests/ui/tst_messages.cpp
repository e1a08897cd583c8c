/*
 * Tests for the message boxes, the error guard and the modality helpers. While a
 * Messages::Recorder is alive it captures each box with its caption, icon, buttons, text and
 * answer, replying from the answers queued with answerNext; in these tests a box with no answer
 * left gets Ok or Yes. The Portuguese-button cases open a real QMessageBox and close it from a
 * zero timer that runs inside the box's event loop. The modality cases switch a global
 * non-blocking flag, and the case that sets it restores it before returning.
 */
#include "data/DbError.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

using namespace tramonel::ui;
using tramonel::data::DbError;

// Lets Buttons and Answer be held in QVariants, as the data tables need.
Q_DECLARE_METATYPE(tramonel::ui::Buttons)
Q_DECLARE_METATYPE(tramonel::ui::Answer)

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    // The export's file dialog and the standard buttons speak Portuguese, from Qt's own
    // translations (installed by the set-up).
    void qtDialogsArePortuguese()
    {
        // Loads Qt's own catalogues into the application; the labels checked below come from them.
        QVERIFY(installQtTranslations(*qApp));
        QFileDialog d(nullptr, "Exportar");
        // The non-native dialog is built from Qt widgets, so its label and button box can be found
        // by object name.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        const auto* lookIn = d.findChild<QLabel*>("lookInLabel");
        QVERIFY(lookIn);
        const QDialogButtonBox* box = d.findChild<QDialogButtonBox*>("buttonBox");
        QVERIFY(box);
        QCOMPARE(lookIn->text(), QString("Procurar em:"));
        QCOMPARE(box->button(QDialogButtonBox::Save)->text(), QString("&Salvar"));
        QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QString("Cancelar"));
        const QMessageBox question(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text(), QString("&Sim"));
        QCOMPARE(question.button(QMessageBox::No)->text(), QString("&Não"));
    }
    void recorderLogsEveryBox();
    void scriptedAnswers_data();
    void scriptedAnswers();
    void recordersNest();
    void realBoxHasPortugueseButtons_data();
    void realBoxHasPortugueseButtons();
    void guardShowsOneErrorBox();
    void guardLetsNormalActionsRun();
    void nonBlockingModalReturnsAtOnce();
    void blockingModalWaitsUntilHidden();
    void blockingModalDialogReturnsAfterAccept();
    void modelessShowsAndActivates();
};

void MessagesTest::recorderLogsEveryBox()
{
    Messages::Recorder rec;
    Messages::warning("Informe a placa.");
    Messages::confirmation("Registro salvo.");
    Messages::attention("Nada encontrado.");
    Messages::error("falhou");
    QCOMPARE(rec.records().size(), 4);
    const auto& w = rec.records().at(0);
    // Warning and attention share the caption "Atenção !" and differ by icon.
    QCOMPARE(w.caption, QString("Atenção !"));
    QCOMPARE(w.icon, Icon::Warning);
    QCOMPARE(w.buttons, Buttons::Ok);
    QCOMPARE(rec.records().at(1).caption, QString("Confirmação"));
    QCOMPARE(rec.records().at(1).icon, Icon::Information);
    QCOMPARE(rec.records().at(2).caption, QString("Atenção !"));
    QCOMPARE(rec.records().at(2).icon, Icon::Information);
    QCOMPARE(rec.records().at(3).icon, Icon::Critical);
    QCOMPARE(rec.texts(), QStringList({ "Informe a placa.", "Registro salvo.", "Nada encontrado.", "falhou" }));
    rec.clear();
    QVERIFY(rec.records().isEmpty());
}

void MessagesTest::scriptedAnswers_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QList<Answer>>("script");
    QTest::addColumn<QList<Answer>>("expected");
    QTest::newRow("ok-cancel") << Buttons::OkCancel << QList<Answer> { Answer::Cancel, Answer::Ok }
                               << QList<Answer> { Answer::Cancel, Answer::Ok, Answer::Ok };
    QTest::newRow("yes-no") << Buttons::YesNo << QList<Answer> { Answer::No, Answer::Yes }
                            << QList<Answer> { Answer::No, Answer::Yes, Answer::Yes };
    // A queued No on an Ok/Cancel box counts as Cancel.
    QTest::newRow("yes/no script on ok-cancel box") << Buttons::OkCancel << QList<Answer> { Answer::No }
                                                    << QList<Answer> { Answer::Cancel, Answer::Ok, Answer::Ok };
}

void MessagesTest::scriptedAnswers()
{
    QFETCH(Buttons, buttons);
    QFETCH(QList<Answer>, script);
    QFETCH(QList<Answer>, expected);
    Messages::Recorder rec;
    for (Answer a : script)
        rec.answerNext(a);
    // A plain box in between must not eat a scripted answer.
    QList<Answer> got;
    got << Messages::show("Pergunta", "Excluir?", Icon::Question, buttons);
    Messages::warning("aviso");
    got << Messages::show("Pergunta", "Excluir?", Icon::Question, buttons);
    got << Messages::show("Pergunta", "Excluir?", Icon::Question, buttons);
    QCOMPARE(got, expected);
    // Four boxes were recorded, the warning among them; the warning was answered Ok without taking
    // the queued answer meant for the next question.
    QCOMPARE(rec.records().size(), 4);
    QCOMPARE(rec.records().at(0).answer, expected.at(0));
    QCOMPARE(rec.records().at(0).buttons, buttons);
    QCOMPARE(rec.records().at(1).answer, Answer::Ok);
}

// While the inner recorder lives it takes the boxes; after it is gone the outer one gets them
// again.
void MessagesTest::recordersNest()
{
    Messages::Recorder outer;
    {
        Messages::Recorder inner;
        inner.answerNext(Answer::No);
        QVERIFY(!Messages::askYesNo("C", "inner"));
        QCOMPARE(inner.texts(), QStringList { "inner" });
    }
    outer.answerNext(Answer::Cancel);
    // The queued Cancel makes askOkCancel false; with nothing queued, the next one is accepted.
    QVERIFY(!Messages::askOkCancel("C", "outer"));
    QVERIFY(Messages::askOkCancel("C", "outer again"));
    QCOMPARE(outer.texts(), QStringList({ "outer", "outer again" }));
}

void MessagesTest::realBoxHasPortugueseButtons_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("click");
    QTest::addColumn<Answer>("expected");
    QTest::newRow("ok") << Buttons::Ok << QStringList { "OK" } << "OK" << Answer::Ok;
    QTest::newRow("ok-cancel") << Buttons::OkCancel << QStringList { "Cancelar", "OK" } << "Cancelar" << Answer::Cancel;
    QTest::newRow("ok-cancel ok") << Buttons::OkCancel << QStringList { "Cancelar", "OK" } << "OK" << Answer::Ok;
    QTest::newRow("yes-no") << Buttons::YesNo << QStringList { "Não", "Sim" } << "Não" << Answer::No;
    QTest::newRow("yes-no yes") << Buttons::YesNo << QStringList { "Não", "Sim" } << "Sim" << Answer::Yes;
}

void MessagesTest::realBoxHasPortugueseButtons()
{
    QFETCH(Buttons, buttons);
    QFETCH(QStringList, labels);
    QFETCH(QString, click);
    QFETCH(Answer, expected);

    QString caption, text;
    QStringList seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // A zero timer fires once the box's own event loop is running; it reads the active modal box
    // and clicks the button named click.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        QAbstractButton* target = nullptr;
        for (auto* b : box->buttons()) {
            seen << b->text();
            if (b->text() == click)
                target = b;
        }
        // Close the box whatever happens, so a failure cannot hang the test.
        (target ? target : box->buttons().first())->click();
    });
    const Answer got = Messages::show("Exclusão", "Deseja excluir?", Icon::Warning, buttons);
    // Sorted, because the order of buttons on screen follows the platform's layout.
    seen.sort();
    QCOMPARE(seen, labels);
    QCOMPARE(caption, QString("Exclusão"));
    QCOMPARE(text, QString("Deseja excluir?"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(got, expected);
}

void MessagesTest::guardShowsOneErrorBox()
{
    Messages::Recorder rec;
    bool after = false;
    // guarded catches what the action throws and shows one Critical box with the error's text.
    guarded(nullptr, [&] {
        throw DbError("Violação de restrição única (TRAMONEL.PK_VEICULOPLACA): placa", "PK_VEICULOPLACA");
        // Not reached, since the throw leaves the lambda, so after stays false.
        after = true;
    });
    QVERIFY(!after);
    QCOMPARE(rec.records().size(), 1);
    QCOMPARE(rec.records().at(0).text, QString("Violação de restrição única (TRAMONEL.PK_VEICULOPLACA): placa"));
    QCOMPARE(rec.records().at(0).icon, Icon::Critical);

    guarded(nullptr, [] { throw std::runtime_error("sem conexão"); });
    // A thrown int gets the generic text Erro inesperado.
    guarded(nullptr, [] { throw 42; });
    QCOMPARE(rec.texts().mid(1), QStringList({ "sem conexão", "Erro inesperado." }));
}

void MessagesTest::guardLetsNormalActionsRun()
{
    Messages::Recorder rec;
    int runs = 0;
    guarded(nullptr, [&] { ++runs; });
    QCOMPARE(runs, 1);
    QVERIFY(rec.records().isEmpty());
}

void MessagesTest::nonBlockingModalReturnsAtOnce()
{
    // In non-blocking mode showModal returns at once with the screen shown application-modal.
    Modality::setNonBlocking(true);
    QWidget screen;
    Modality::showModal(&screen);
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), &screen);
    screen.close();
    QVERIFY(!screen.isVisible());
    // Closing the screen sets its modality back to NonModal.
    QCOMPARE(screen.windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // A screen shown modal once can later be shown modeless.
    Modality::showModeless(&screen);
    QVERIFY(screen.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    screen.close();
    // Resets the global flag; blockingModalWaitsUntilHidden expects blocking mode.
    Modality::setNonBlocking(false);
}

void MessagesTest::blockingModalWaitsUntilHidden()
{
    QVERIFY(!Modality::nonBlocking());
    QWidget screen;
    bool wasModalWhileShown = false;
    // The timer fires inside the wait that showModal runs, records whether the screen was the
    // modal one, and closes it, which ends the wait.
    QTimer::singleShot(10, [&] {
        wasModalWhileShown = screen.isVisible() && QApplication::activeModalWidget() == &screen;
        screen.close();
    });
    Modality::showModal(&screen);
    QVERIFY(wasModalWhileShown);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.windowModality(), Qt::NonModal);
}

void MessagesTest::blockingModalDialogReturnsAfterAccept()
{
    QDialog dialog;
    bool shown = false;
    QTimer::singleShot(10, [&] {
        shown = dialog.isVisible();
        dialog.accept();
    });
    // For a QDialog, showModal returns once accept has hidden it, with the result kept.
    Modality::showModal(&dialog);
    QVERIFY(shown);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void MessagesTest::modelessShowsAndActivates()
{
    QWidget screen;
    // Minimized first, so showModeless must also restore the window.
    screen.showMinimized();
    Modality::showModeless(&screen);
    QVERIFY(screen.isVisible());
    QVERIFY(!(screen.windowState() & Qt::WindowMinimized));
    QCOMPARE(screen.windowModality(), Qt::NonModal);
}

// Creates the application object and runs every private slot of MessagesTest.
QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
