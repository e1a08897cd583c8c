/*
 * Runs the bank transaction entry dialog. The constructor builds a header, a clock label, a payee
 * search block and the transaction fields, then starts a one-second clock. openNew or openEdit
 * sets the mode and the shown number and refills the combos through carregaComboBox. Typing a
 * payee name or document reopens Q_Destino with a statement from TransactionStore, and picking a
 * row sets chosen_. Confirm passes through readTransaction, which checks the amount, then the
 * payee, then the lookups, before the insert or update; saved is emitted, and the dialog closed,
 * only after a write succeeds.
 */
#include "finance/LancarTransacao.h"

#include "data/QueryModel.h"
#include "finance/TitledModel.h"
#include "ui/Borderless.h"
#include "ui/ButtonKeys.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Lookups.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tramonel::finance {

using ui::guarded;
using ui::Messages;

namespace {

// A null name leaves the label unnamed, as for the static captions.
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(name);
    return l;
}

// Text-only, auto-raised button with a 90-pixel minimum width; callers that need a narrow button,
// as the close "X", reset that minimum afterwards.
QToolButton* flatButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(90);
    return b;
}

// Information box with a single Ok button, titled with the program name; used for the success
// notices.
void plain(const QString& text, QWidget* parent)
{
    Messages::show(QStringLiteral("Tramonel"), text, ui::Icon::Information, ui::Buttons::Ok, parent);
}

// What each payee type shows: caption of the name box and its hint.
struct PayeeLabels {
    const char* label;
    const char* hint;
};
// Indexed by int(PayeeKind) in ComboBox1Change, so the rows must stay in the enum's order and
// cover each of its values.
const PayeeLabels payeeLabels[] = { { "Fornecedor", "Nome do Fornecedor" }, { "Cliente", "Nome do Cliente" },
    { "Funcionario", "Nome do Funcionario" } };

} // namespace

// Q_Destino is created with an empty statement; the payee searches open it later through
// showPayees.
Tf_LancarTransacao::Tf_LancarTransacao(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , store_(db)
    , branches_(db)
    , accounts_(db)
    , Q_Destino(new data::QueryModel(db, {}, this))
    , Timer1(new QTimer(this))
{
    setObjectName("f_LancarTransacao");
    Q_Destino->setObjectName("Q_Destino");

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    QWidget* header = buildHeader();
    column->addWidget(header);
    Label8 = label(frame, {}, "Label8");
    Label8->setAlignment(Qt::AlignRight);
    column->addWidget(Label8);
    column->addWidget(buildPayee(), 1);
    column->addWidget(buildFields());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    new ui::BorderlessHandling(this);
    // After the borderless handling, so it is asked first when Esc would close.
    unsaved_ = new ui::UnsavedChanges(this);
    resize(780, 560);

    // Timer1Timer is also called once directly, so the clock shows at once instead of after the
    // first second.
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    Timer1Timer();
}

QWidget* Tf_LancarTransacao::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName("header");
    // Without auto fill, the Window colour set below would not be painted behind the header's
    // labels.
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, QColor(28, 78, 138));
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    header->setPalette(pal);
    auto* g = new QGridLayout(header);
    auto* title = label(header, "Lançamento", "Label1");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    g->addWidget(title, 0, 0);
    g->addWidget(label(header, "Transações Financeira Bancarias", "Label2"), 1, 0);
    g->addWidget(label(header, "Tramonel > Transações > Deposito", "Label4"), 2, 0);
    g->addWidget(label(header, "ID Transação:", "Label15"), 2, 1, Qt::AlignRight);
    // Holds the transaction number text that openNew and openEdit write.
    Label16 = label(header, {}, "Label16");
    QFont bold = Label16->font();
    bold.setBold(true);
    Label16->setFont(bold);
    g->addWidget(Label16, 2, 2);
    // The close "X" resets the 90-pixel minimum to stay narrow and goes through leave(), so it
    // asks about typed work as Esc does.
    Label13 = flatButton(header, "Label13", "X");
    Label13->setMinimumWidth(0);
    Label13->setToolTip("Fechar");
    Label13->setFont(bold);
    Label13->setCursor(Qt::PointingHandCursor);
    connect(Label13, &QToolButton::clicked, this, &Tf_LancarTransacao::leave);
    g->addWidget(Label13, 0, 2, Qt::AlignRight | Qt::AlignTop);
    g->setColumnStretch(0, 1);
    return header;
}

QWidget* Tf_LancarTransacao::buildPayee()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    Label3 = label(box, "Fornecedor", "Label3");
    Edit1 = ui::kit::edit(box, "Edit1", 260);
    Edit1->setPlaceholderText("Nome do Fornecedor");
    Edit2 = ui::kit::edit(box, "Edit2", 160);
    Edit2->setPlaceholderText("CPF ou CNPJ");
    g->addWidget(Label3, 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Edit2, 0, 2);
    g->addWidget(label(box, "Lista de (Fornecedor / Cliente / Funcionario):", "Label5"), 1, 0, 1, 3);
    DBGrid1 = new QTableView(box);
    DBGrid1->setObjectName("DBGrid1");
    // DBGrid1CellClick reads Q_Destino by the view's row number, so the rows the grid shows must
    // stay in Q_Destino's order.
    auto* titled = new TitledModel(this);
    titled->setSourceModel(Q_Destino);
    DBGrid1->setModel(titled);
    ui::setupGrid(DBGrid1,
        { { 0, "ID", ui::CellFormat::Text, 70 }, { 1, "NOME", ui::CellFormat::Text, 330 },
            { 2, "CGC", ui::CellFormat::Text, 160 } });
    DBGrid1->setMinimumHeight(150);
    g->addWidget(DBGrid1, 2, 0, 1, 3);
    g->setColumnStretch(1, 1);

    // textEdited fires only on user typing, not on setText, so filling Edit1 and Edit2 from a
    // clicked row or from openEdit starts no new search.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { guarded(this, [this] { Edit1KeyUp(); }); });
    connect(Edit2, &QLineEdit::textEdited, this, [this] { guarded(this, [this] { Edit2KeyUp(); }); });
    connect(DBGrid1, &QTableView::clicked, this,
        [this](const QModelIndex& i) { guarded(this, [this, i] { DBGrid1CellClick(i); }); });
    // Moving the current row with the keyboard picks the payee just as a click does.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& i) { guarded(this, [this, i] { DBGrid1CellClick(i); }); });
    return box;
}

QWidget* Tf_LancarTransacao::buildFields()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    Edit4 = ui::kit::edit(box, "Edit4", "transacoes", "descricao");
    Edit4->setPlaceholderText("Drescição da transações");
    g->addWidget(Edit4, 0, 0, 1, 4);

    ComboBox1 = ui::kit::combo(box, "ComboBox1");
    ComboBox2 = ui::kit::combo(box, "ComboBox2");
    ComboBox3 = ui::kit::combo(box, "ComboBox3");
    Edit3 = ui::kit::amount(box, "Edit3", "R$ Valor", "transacoes", "valor");
    Edit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit3->setPlaceholderText("R$ Valor");
    ComboBox5 = ui::kit::combo(box, "ComboBox5");
    ComboBox6 = ui::kit::combo(box, "ComboBox6");
    ui::kit::field(g, 1, 0, "Para:", ComboBox1);
    ui::kit::field(g, 1, 1, "Empresa Origem:", ComboBox2);
    ui::kit::field(g, 2, 0, "Operação:", ComboBox3);
    ui::kit::field(g, 2, 1, "R$ Valor", Edit3);
    ui::kit::field(g, 3, 0, "Banco:", ComboBox5);
    ui::kit::field(g, 3, 1, "Conta:", ComboBox6);
    // Gives each of the five combos a readable field name as a lookup; readTransaction calls
    // confirmLookups on the dialog before it builds a transaction.
    for (const auto& [box, field] :
        { std::pair<QComboBox*, QString> { ComboBox1, "Para" }, { ComboBox2, "Empresa Origem" },
            { ComboBox3, "Operação" }, { ComboBox5, "Banco" }, { ComboBox6, "Conta" } })
        ui::markLookup(box, field);
    for (ui::UpperComboBox* c : { ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox6 })
        c->setMinimumWidth(240);

    SpeedButton2 = flatButton(box, "SpeedButton2", "Voltar");
    SpeedButton1 = flatButton(box, "SpeedButton1", "Confirmar");
    ui::setSaveButton(SpeedButton1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    g->addLayout(buttons, 4, 0, 1, 4);

    // carregaComboBox blocks these two signals while it refills the combos and then calls both
    // handlers itself.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { guarded(this, [this] { ComboBox1Change(); }); });
    connect(ComboBox5, &QComboBox::currentTextChanged, this, [this] { guarded(this, [this] { ComboBox5Change(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, &Tf_LancarTransacao::leave);
    return box;
}

// "X" and "Voltar" leave as Esc does: typed work is asked about first.
void Tf_LancarTransacao::leave()
{
    // The dialog closes only when confirmLeave agrees; otherwise it stays open with its fields as
    // they were.
    if (unsaved_->confirmLeave())
        close();
}

// Openers.

void Tf_LancarTransacao::openNew()
{
    // The number shown is only predicted here; SpeedButton1Click reports when the insert had to
    // use another one. clearFields runs before carregaComboBox, so the combos are refilled after
    // being cleared.
    operacao_ = 0;
    editing_ = 0;
    idtrans_ = store_.nextIdText();
    Label16->setText(idtrans_);
    ui::kit::clearFields(this);
    carregaComboBox();
    clearPayee();
    // Called after all the filling above, as in openEdit.
    unsaved_->markClean();
    Edit4->setFocus();
}

bool Tf_LancarTransacao::openEdit(qint64 idtransacoes)
{
    // A missing transaction returns before anything is changed, so the dialog keeps its previous
    // state.
    const std::optional<StoredTransaction> t = store_.get(idtransacoes);
    if (!t)
        return false;
    operacao_ = 1;
    editing_ = idtransacoes;
    idtrans_ = TransactionStore::idText(idtransacoes);
    Label16->setText(idtrans_);
    carregaComboBox();
    // Bank is set before account, and the payee type before the payee fields, because each of
    // those changes refills or empties what follows it.
    ComboBox2->setEditText(t->filial);
    ComboBox5->setEditText(t->banco); // refills the accounts
    ComboBox6->setEditText(t->conta);
    ComboBox3->setEditText(t->operacao);
    ComboBox1->setEditText(t->tipoPessoa); // empties the payee list
    clearPayee();
    // A payee is loaded only with both a nonzero id and a name; otherwise the name box stays empty
    // and destinatario turns it into 0 on save.
    if (t->iddestinatario != 0 && !t->destinatario.isEmpty()) {
        Edit1->setText(t->destinatario);
        Edit2->setText(t->documento);
        // chosen_ gets the stored name, so an unchanged Edit1 still matches it and the stored
        // payee id is written back on save.
        chosen_ = Payee { t->iddestinatario, t->destinatario };
    }
    Edit3->setValue(t->valor);
    Edit4->setText(t->descricao);
    unsaved_->markClean();
    Edit4->setFocus();
    return true;
}

// ComboBox1 and ComboBox5 are filled with their signals blocked and then their handlers run once
// directly, for the first item, instead of from signals during the refill.
void Tf_LancarTransacao::carregaComboBox()
{
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setItems(store_.payeeKindNames(), ui::UpperComboBox::Selection::First);
    }
    // The payee type shown is the one in use.
    ComboBox1Change();
    ComboBox2->setItems(branches_.compactCodeNames(), ui::UpperComboBox::Selection::First);
    {
        const QSignalBlocker block(ComboBox5);
        ComboBox5->setItems(store_.bankNames(), ui::UpperComboBox::Selection::First);
    }
    ComboBox5Change();
    ComboBox3->setItems(store_.operationNames(), ui::UpperComboBox::Selection::First);
}

// Closing Q_Destino empties the grid, so no row from an earlier search can be picked.
void Tf_LancarTransacao::clearPayee()
{
    Edit1->clear();
    Edit2->clear();
    chosen_.reset();
    Q_Destino->close();
}

// Handlers.

void Tf_LancarTransacao::ComboBox1Change()
{
    // Text that maps to no payee kind leaves tipoPessoa_ and the captions as they were; chosen_
    // and the list are still reset below.
    if (const auto kind = TransactionStore::payeeKind(ComboBox1->currentText())) {
        tipoPessoa_ = *kind;
        const PayeeLabels& l = payeeLabels[int(*kind)];
        Label3->setText(l.label);
        Edit1->setPlaceholderText(l.hint);
    }
    // A payee picked under one type therefore cannot be saved under another.
    chosen_.reset();
    Q_Destino->close();
}

void Tf_LancarTransacao::ComboBox5Change()
{
    // Selects the first account of the chosen bank, replacing whatever ComboBox6 held.
    ComboBox6->setItems(accounts_.namesAtBank(ComboBox5->currentText()), ui::UpperComboBox::Selection::First);
}

void Tf_LancarTransacao::showPayees(const std::optional<data::ListStatement>& statement)
{
    // With no statement to run, the grid is emptied instead of showing the previous results.
    if (!statement) {
        Q_Destino->close();
        return;
    }
    Q_Destino->open(*statement);
}

void Tf_LancarTransacao::Edit1KeyUp()
{
    // The two search boxes differ only in the last argument: false for the name box here, true for
    // the CPF/CNPJ box below.
    showPayees(TransactionStore::payeeStatement(tipoPessoa_, Edit1->text(), false));
}

void Tf_LancarTransacao::Edit2KeyUp()
{
    showPayees(TransactionStore::payeeStatement(tipoPessoa_, Edit2->text(), true));
}

void Tf_LancarTransacao::DBGrid1CellClick(const QModelIndex& index)
{
    // Guards against a click or row change that refers to a row Q_Destino no longer has after
    // being closed or reloaded.
    if (!index.isValid() || index.row() >= Q_Destino->rowCount())
        return;
    const int row = index.row();
    // Reads the id, nome and cgc columns by name, so the search statements must return those
    // columns.
    chosen_ = Payee { Q_Destino->value(row, "id").toLongLong(), Q_Destino->value(row, "nome").toString() };
    Edit1->setText(chosen_->nome);
    Edit2->setText(Q_Destino->value(row, "cgc").toString());
}

// The payee to store: 0 without a name, the clicked row when the name is still its
// name, nothing (the user must choose) otherwise.
std::optional<qint64> Tf_LancarTransacao::destinatario()
{
    if (Edit1->text().trimmed().isEmpty())
        return 0;
    // Comparison is exact. Example: row 42 named ACME clicked, then the name edited to ACME X: the
    // texts differ, nothing is returned and readTransaction asks for a choice from the list; a
    // name of only spaces instead gives 0.
    if (chosen_ && chosen_->nome == Edit1->text())
        return chosen_->id;
    return std::nullopt;
}

std::optional<Transaction> Tf_LancarTransacao::readTransaction()
{
    // The checks stop at the first failure and put the focus on the field concerned.
    if (const QString problem = Edit3->check(); !problem.isEmpty()) {
        Messages::warning(problem, this);
        Edit3->setFocus();
        return std::nullopt;
    }
    const std::optional<qint64> payee = destinatario();
    if (!payee) {
        Messages::warning("Escolha o destinatário na lista (Fornecedor / Cliente / Funcionario) !", this);
        Edit1->setFocus();
        return std::nullopt;
    }
    if (!ui::confirmLookups(this))
        return std::nullopt;
    Transaction t;
    t.filial = ComboBox2->currentText();
    t.banco = ComboBox5->currentText();
    t.conta = ComboBox6->currentText();
    t.operacao = ComboBox3->currentText();
    t.tipoPessoa = ComboBox1->currentText();
    t.iddestinatario = *payee;
    // An empty amount that check() accepted is stored as 0.
    t.valor = Edit3->value().value_or(0);
    t.descricao = Edit4->text();
    return t;
}

void Tf_LancarTransacao::SpeedButton1Click()
{
    const std::optional<Transaction> t = readTransaction();
    if (!t)
        return;
    qint64 id = 0;
    if (operacao_ == 0) {
        id = store_.insert(*t);
        QString text = "Registro Salvo com Sucesso !";
        // Another insert may have taken the predicted number: shown 123 but stored 124 adds a
        // second line naming both numbers.
        if (TransactionStore::idText(id) != idtrans_)
            text += QString("\nO número %1 já estava em uso: a transação foi gravada com o número %2.")
                        .arg(idtrans_, TransactionStore::idText(id));
        plain(text, this);
    } else if (operacao_ == 1) {
        id = editing_;
        // False means the row was deleted meanwhile; the dialog stays open and saved is not
        // emitted.
        if (!store_.update(id, *t)) {
            Messages::warning(
                QString("A transação %1 não existe mais; nada foi gravado.").arg(TransactionStore::idText(id)), this);
            return;
        }
        plain("Registro Alterado com Sucesso !", this);
    } else {
        return;
    }
    emit saved(id);
    close();
}

void Tf_LancarTransacao::Timer1Timer()
{
    // Day/month/year clock with seconds, refreshed by Timer1 every second.
    Label8->setText(QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss"));
}

} // namespace tramonel::finance
