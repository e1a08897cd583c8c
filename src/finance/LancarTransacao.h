/*
 * Declares the transaction entry dialog: three stores built on the same database, the mode and
 * number fields that openNew and openEdit set, the picked payee that destinatario compares with
 * the name box, and the widget pointers that the build methods fill during construction.
 */
#pragma once

#include "data/Database.h"
#include "finance/AccountStore.h"
#include "finance/TransactionStore.h"
#include "people/BranchStore.h"

#include <QDialog>

#include <optional>

class QLabel;
class QTableView;
class QTimer;
class QToolButton;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class NumberEdit;
class UnsavedChanges;
class UpperComboBox;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::finance {

// Bank transaction entry: a new transaction (mode 0) or the rewrite of a listed one
// (mode 1). Its openers fill it; the caller shows it.
class Tf_LancarTransacao : public QDialog {
    Q_OBJECT
public:
    explicit Tf_LancarTransacao(const data::Database& db, QWidget* parent = nullptr);

    void openNew();
    // False when there is no such transaction.
    bool openEdit(qint64 idtransacoes);

    // After a new entry, idtrans() is the number shown on opening, which can differ from the id
    // passed to saved.
    int operacao() const { return operacao_; }
    const QString& idtrans() const { return idtrans_; }

signals:
    // A transaction was written.
    void saved(qint64 idtransacoes);

private:
    QWidget* buildHeader();
    QWidget* buildPayee();
    QWidget* buildFields();
    void carregaComboBox();
    void clearPayee();
    void showPayees(const std::optional<data::ListStatement>& statement);
    std::optional<qint64> destinatario();
    std::optional<Transaction> readTransaction();

    // Handlers.
    void ComboBox1Change();
    void ComboBox5Change();
    void Edit1KeyUp();
    void Edit2KeyUp();
    void DBGrid1CellClick(const QModelIndex& index);
    void SpeedButton1Click();
    void leave();
    void Timer1Timer();

    TransactionStore store_;
    people::BranchStore branches_;
    AccountStore accounts_;
    // 0 for a new entry and 1 for a rewrite; SpeedButton1Click writes nothing for any other value.
    int operacao_ = 0;
    // Identifier being rewritten in mode 1; 0 in mode 0.
    qint64 editing_ = 0;
    // Number text shown in Label16; in mode 0 it is the predicted next number.
    QString idtrans_;
    // Changed by ComboBox1Change only when the combo text maps to a kind; used by both payee
    // searches.
    PayeeKind tipoPessoa_ = PayeeKind::Supplier;
    struct Payee {
        qint64 id = 0;
        QString nome;
    };
    std::optional<Payee> chosen_; // the payee row clicked (or loaded), if any
    ui::UnsavedChanges* unsaved_ = nullptr;

    QLabel* Label16 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;
    QToolButton* Label13 = nullptr;
    ui::UpperLineEdit* Edit1 = nullptr;
    ui::UpperLineEdit* Edit2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    // Payee search results shown in DBGrid1; closed whenever the payee type changes or the payee
    // is cleared.
    data::QueryModel* Q_Destino = nullptr;
    ui::UpperLineEdit* Edit4 = nullptr;
    ui::UpperComboBox* ComboBox1 = nullptr;
    ui::UpperComboBox* ComboBox2 = nullptr;
    ui::UpperComboBox* ComboBox3 = nullptr;
    ui::NumberEdit* Edit3 = nullptr;
    ui::UpperComboBox* ComboBox5 = nullptr;
    ui::UpperComboBox* ComboBox6 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace tramonel::finance
