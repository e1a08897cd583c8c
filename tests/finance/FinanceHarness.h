#pragma once

#include "FinanceControls.h"
#include "FinanceFixture.h"
#include "app/Screens.h"
#include "data/QueryModel.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QApplication>
#include <QTest>

namespace tramonel::test {

// A whole application on its own database with the bank registry, the bank book shown
// as the menu shows it, and every message recorded.
struct FinanceHarness {
    explicit FinanceHarness(data::Engine engine = data::Engine::Sqlite)
        : t(engine)
        , screens(t.db())
        , lista(*screens.f_TransacoesFinanceira())
        , lancamento(*screens.f_LancarTransacao())
    {
        seedFinance(t.db());
        ui::Modality::setNonBlocking(true);
        book.screen_ = &lista;
        entry.screen_ = &lancamento;
    }
    ~FinanceHarness()
    {
        lancamento.close();
        lista.close();
    }

    const data::Database& db() { return t.db(); }
    int count() { return db().scalar("SELECT COUNT(*) FROM transacoes").toInt(); }

    void showBook() { ui::Modality::showModal(&lista); }
    // The book over a period, as typed in its date boxes and listed with "Todos".
    void listPeriod(const QDate& from, const QDate& to)
    {
        book.DateTimePicker1()->setDate(from);
        book.DateTimePicker2()->setDate(to);
        QTest::mouseClick(book.SpeedButton1(), Qt::LeftButton);
    }
    // "Novo" on the book.
    void openNew()
    {
        QTest::mouseClick(book.SpeedButton5(), Qt::LeftButton);
        QVERIFY(lancamento.isVisible());
    }
    void confirm() { QTest::mouseClick(entry.SpeedButton1(), Qt::LeftButton); }

    QList<qint64> listedIds()
    {
        QList<qint64> ids;
        const data::QueryModel* m = lista.transactionList();
        for (int r = 0; r < m->rowCount(); ++r)
            ids << m->value(r, "idtransacao").toLongLong();
        return ids;
    }

    TestDatabase t;
    ui::Messages::Recorder messages;
    app::Screens screens;
    finance::Tf_TransacoesFinanceira& lista;
    finance::Tf_LancarTransacao& lancamento;
    BookControls book;
    EntryControls entry;
};

inline void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void typeInto(QComboBox* box, const QString& text)
{
    type(box->lineEdit(), text);
}

// Picks an item of the list, as with the mouse; an empty text empties the box.
inline void choose(QComboBox* box, const QString& text)
{
    if (text.isEmpty()) {
        typeInto(box, QString());
        return;
    }
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

inline void clickRow(QTableView* grid, int row)
{
    const QRect r = grid->visualRect(grid->model()->index(row, 1));
    QVERIFY(r.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace tramonel::test
