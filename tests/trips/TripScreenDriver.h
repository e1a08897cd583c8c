#pragma once

#include "TripControls.h"
#include "TripFixture.h"
#include "app/Screens.h"
#include "support/TestDatabase.h"
#include "trips/CadastrodeViagem.h"
#include "ui/CellFormat.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tramonel::test {

// What the trip screen told its opener: the trips it saved or deleted, in order.
struct SearchRecorder {
    QStringList calls;
};

// A whole application on its own database with the trip screen in reach, driven the
// way a person does: typing, picking, leaving boxes, clicking, pressing keys.
class TripScreenDriver : public TripControls {
public:
    explicit TripScreenDriver(data::Engine engine = data::Engine::Sqlite)
        : t(engine)
        , screens(t.db())
    {
        seedTripRegistry(t.db());
        s = screens.f_CadastrodeViagem();
        screen_ = s;
        const auto record = [this](qint64 id) { search.calls << QString::number(id); };
        QObject::connect(s, &trips::Tf_CadastrodeViagem::saved, s, record);
        QObject::connect(s, &trips::Tf_CadastrodeViagem::deleted, s, record);
        ui::Modality::setNonBlocking(true);
    }

    const data::Database& db() { return t.db(); }
    trips::TripStore store() { return trips::TripStore(t.db()); }

    // What the search screen's "Nova Viagem" does.
    void novaViagem()
    {
        s->openNew();
        ui::Modality::showModal(s);
    }

    // What the search screen does when it opens a stored trip.
    void abreViagem(qint64 id)
    {
        QVERIFY(s->openEdit(id));
        ui::Modality::showModal(s);
    }

    static void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    static void type(ui::UpperComboBox* box, const QString& text)
    {
        box->setEditText(QString());
        QTest::keyClicks(box->lineEdit(), text);
    }
    // Digits only: the box's mask puts the slashes in.
    static void type(ui::DateEdit* box, const QString& text)
    {
        box->clear();
        box->lineEdit()->home(false);
        QTest::keyClicks(box->lineEdit(), QString(text).remove('/'));
    }
    static void pick(ui::UpperComboBox* box, const QString& item)
    {
        const int i = box->findText(item);
        QVERIFY2(i >= 0, qPrintable(item + " is not in " + box->objectName()));
        box->setCurrentIndex(i);
    }
    static void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    // What the window system sends when the screen becomes the active window again.
    static void activate(QWidget* screen)
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(screen, &e);
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void clickRow(QTableView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void doubleClickRow(QTableView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The name of the screen's field that holds the caret ("" when none does).
    QString focused() const
    {
        for (QWidget* w = s->focusWidget(); w && w != s; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                return w->objectName();
        return {};
    }
    // A cell's text as the grid shows it.
    static QString shown(QTableView* grid, int row, int column)
    {
        const auto* format = qobject_cast<ui::FormatDelegate*>(grid->itemDelegate());
        const QModelIndex i = grid->model()->index(row, column);
        return format ? format->cellText(i) : i.data().toString();
    }
    static void pressDelete(QTableView* grid) { QTest::keyClick(grid, Qt::Key_Delete); }

    // Header and exit movement of a valid open trip, typed and picked.
    void showTrip()
    {
        using R = TripRegistry;
        type(edtFilial(), "1");
        leave(edtFilial());
        type(edtPlaca(), R::placa);
        leave(edtPlaca());
        pick(cbMotorista(), R::motorista);
        type(edtRota(), "SAO PAULO - CAMPINA D'OESTE");
        type(edtValorFrete(), "1.234,56");
        type(edtObserveViagem(), "CARGA D'AGUA");
        type(dataSaida(), "01/03/2026");
        type(edtKmSaida(), "10500,5");
        pick(cbPortariaSaida(), R::portariaAreia);
    }

    TestDatabase t;
    app::Screens screens;
    trips::Tf_CadastrodeViagem* s = nullptr;
    SearchRecorder search;
    ui::Messages::Recorder messages;
};

} // namespace tramonel::test
