/*
 * Typed accessors for the widgets of two finance screens, the transaction entry and the bank book,
 * for tests to drive. Each struct pairs a `screen_` pointer with one `TEST_CONTROL` line per
 * widget, giving its class and object name. The harness points `screen_` at its screen in its
 * constructor, before any test touches a control.
 */
#pragma once

#include "finance/LancarTransacao.h"
#include "finance/TransacoesFinanceira.h"
#include "support/Child.h"
#include "ui/DateEdit.h"
#include "ui/FooterGridView.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace tramonel::test {

// The entry screen's controls, by object name.
struct EntryControls {
    // Not owned; the harness sets it to the entry screen it builds.
    const QWidget* screen_ = nullptr;

    // Label13 is declared as a `QToolButton`, not a `QLabel`, so it is clicked like the speed
    // buttons.
    TEST_CONTROL(QLabel, Label16)
    TEST_CONTROL(QLabel, Label3)
    TEST_CONTROL(QLabel, Label8)
    TEST_CONTROL(QToolButton, Label13)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, Edit1)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, Edit2)
    TEST_CONTROL(QTableView, DBGrid1)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, Edit4)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, ComboBox1)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, ComboBox2)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, ComboBox3)
    TEST_CONTROL(::tramonel::ui::NumberEdit, Edit3)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, ComboBox5)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, ComboBox6)
    TEST_CONTROL(QToolButton, SpeedButton1)
    TEST_CONTROL(QToolButton, SpeedButton2)
};

// The bank book's controls, by object name.
struct BookControls {
    // Not owned; the harness sets it to the bank book screen.
    const QWidget* screen_ = nullptr;

    // The two date pickers bound the listed period; `listPeriod` in the harness sets both and then
    // clicks SpeedButton1.
    TEST_CONTROL(::tramonel::ui::DateEdit, DateTimePicker1)
    TEST_CONTROL(::tramonel::ui::DateEdit, DateTimePicker2)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, Edit1)
    TEST_CONTROL(::tramonel::ui::UpperLineEdit, Edit2)
    TEST_CONTROL(::tramonel::ui::UpperComboBox, ComboBox1)
    TEST_CONTROL(QToolButton, SpeedButton1)
    TEST_CONTROL(QToolButton, SpeedButton2)
    TEST_CONTROL(QToolButton, SpeedButton4)
    TEST_CONTROL(QToolButton, SpeedButton5)
    TEST_CONTROL(QToolButton, SpeedButton6)
    TEST_CONTROL(QToolButton, Label6)
    TEST_CONTROL(::tramonel::ui::FooterGridView, DBCtrlGrid1)
    TEST_CONTROL(QLabel, lblCredito)
    TEST_CONTROL(QLabel, lblDebito)
    TEST_CONTROL(QLabel, lblSaldo)
};

} // namespace tramonel::test
