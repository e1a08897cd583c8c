#include "trips/CadastrodeViagem.h"

#include "app/Screens.h"
#include "data/BrLocale.h"
#include "data/Funcoes.h"
#include "data/Rows.h"
#include "fueling/Abastecimento.h"
#include "trips/TripSearch.h"
#include "trips/ViagemPesquisa.h"
#include "ui/DateEdit.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"
#include "ui/Zebra.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWindow>

#include <algorithm>

namespace tramonel::trips {

using ui::guarded;
using ui::Messages;

namespace {

const QString advanceWarning
    = QStringLiteral("Para registra o adiantamento informe os campos Data Adiantamento e Valor Adiantamento !");

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

ui::UpperLineEdit* lineEdit(const char* name, bool enabled = true)
{
    auto* e = named(new ui::UpperLineEdit, name);
    e->setEnabled(enabled);
    return e;
}

ui::UpperComboBox* comboBox(const char* name)
{
    return named(new ui::UpperComboBox, name);
}

ui::DateEdit* dateEdit(const char* name)
{
    return named(new ui::DateEdit, name);
}

// A number box: empty reads as `empty`; anything else must be a number, or the user is
// told which field is wrong and nothing is written.
bool readNumber(QWidget* parent, const QLineEdit* box, const QString& field, std::optional<double>& out)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        out.reset();
        return true;
    }
    out = data::parseNumber(text);
    if (!out)
        Messages::warning(QString("O campo %1 não contém um número válido !").arg(field), parent);
    return out.has_value();
}

bool readNumber(QWidget* parent, const QLineEdit* box, const QString& field, double& out)
{
    std::optional<double> v;
    if (!readNumber(parent, box, field, v))
        return false;
    out = v.value_or(0);
    return true;
}

// A date box: empty reads as no date; a partial or impossible date is refused by name.
bool readDate(QWidget* parent, const ui::DateEdit* box, const QString& field, QDate& out)
{
    out = box->date();
    if (box->text().isEmpty() || out.isValid())
        return true;
    Messages::warning(QString("O campo %1 não contém uma data válida !").arg(field), parent);
    return false;
}

QStandardItemModel* listModel(QObject* parent, const char* name, const QStringList& titles)
{
    auto* m = new QStandardItemModel(0, int(titles.size()), parent);
    m->setObjectName(QLatin1String(name));
    m->setHorizontalHeaderLabels(titles);
    return m;
}

QTableView* grid(const char* name, QStandardItemModel* model, const QList<int>& widths)
{
    auto* g = named(new QTableView, name);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setShowGrid(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    // The given widths, widened where a title would be cut.
    for (int c = 0; c < widths.size(); ++c)
        g->setColumnWidth(c, std::max(widths[c], g->horizontalHeader()->sectionSizeHint(c)));
    return g;
}

QStandardItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    auto* i = new QStandardItem(text);
    i->setTextAlignment(align | Qt::AlignVCenter);
    return i;
}

QStandardItem* numberCell(double v, int decimals = 2)
{
    return cell(data::formatNumber(v, decimals), Qt::AlignRight);
}

} // namespace

Tf_CadastrodeViagem::Tf_CadastrodeViagem(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
    , db_(screens.db())
{
    setObjectName("f_CadastrodeViagem");
    setWindowTitle("Viagem");
    resize(1100, 720);
    auto* page = new QVBoxLayout(this);
    buildHeader(page);
    auto* middle = new QHBoxLayout;
    page->addLayout(middle);
    buildAdvance(middle);
    buildMovement(middle);
    buildFuelings(page);
    buildExpenses(page);

    cxButton3 = named(new QPushButton("Excluir Viagem"), "cxButton3");
    btnSalvar = named(new QPushButton("Salva"), "btnSalvar");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cxButton3);
    bottom->addWidget(btnSalvar);
    page->addLayout(bottom);

    // Enter moves between fields; it must never press a button of this dialog.
    for (QPushButton* b : { cxButton1, cxButton2, cxButton3, btnSalvar })
        b->setAutoDefault(false);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnSalvarClick(); }); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton3Click(); }); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton2Click(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { guarded(this, [this] { DBGrid1DblClick(); }); });
    connect(DBGrid2, &QTableView::clicked, this, [this] { guarded(this, [this] { DBGrid2CellClick(); }); });
    for (QObject* o : { static_cast<QObject*>(edtFilial), static_cast<QObject*>(edtPlaca),
             static_cast<QObject*>(DBGrid1), static_cast<QObject*>(DBGrid2) })
        o->installEventFilter(this);
}

void Tf_CadastrodeViagem::buildHeader(QBoxLayout* page)
{
    edtFilial = lineEdit("edtFilial");
    edtFantasia = lineEdit("edtFantasia", false);
    edtPlaca = lineEdit("edtPlaca");
    edtVeiculo = lineEdit("edtVeiculo", false);
    cbMotorista = comboBox("cbMotorista");
    edtRota = lineEdit("edtRota");
    cbSituacao = comboBox("cbSituacao");
    cbSituacao->setItems({ situacaoAberto, situacaoFechado });
    cbSituacao->setEditText(situacaoAberto);
    edtValorFrete = lineEdit("edtValorFrete");
    edtObserveViagem = lineEdit("edtObserveViagem");
    edtFilial->setMaximumWidth(70);
    edtPlaca->setMaximumWidth(110);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Filial:"), 0, 0);
    g->addWidget(edtFilial, 0, 1);
    g->addWidget(edtFantasia, 0, 2, 1, 2);
    g->addWidget(new QLabel("Placa:"), 0, 4);
    g->addWidget(edtPlaca, 0, 5);
    g->addWidget(edtVeiculo, 0, 6, 1, 2);
    g->addWidget(new QLabel("Motorista:"), 1, 0);
    g->addWidget(cbMotorista, 1, 1, 1, 3);
    g->addWidget(new QLabel("Rota:"), 1, 4);
    g->addWidget(edtRota, 1, 5, 1, 3);
    g->addWidget(new QLabel("Situação:"), 2, 0);
    g->addWidget(cbSituacao, 2, 1, 1, 2);
    g->addWidget(new QLabel("Valor do Frete:"), 2, 3);
    g->addWidget(edtValorFrete, 2, 4, 1, 2);
    g->addWidget(new QLabel("Obs:"), 2, 6);
    g->addWidget(edtObserveViagem, 2, 7);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(7, 2);
    page->addLayout(g);
}

void Tf_CadastrodeViagem::buildAdvance(QBoxLayout* page)
{
    dtAdiantamento = dateEdit("dtAdiantamento");
    edtValorAdiantamento = lineEdit("edtValorAdiantamento");
    edtValorGasto = lineEdit("edtValorGasto", false);
    edtValorRestante = lineEdit("edtValorRestante", false);
    edtObservacaoAdiantamento = lineEdit("edtObservacaoAdiantamento");
    edtDataAcerto = dateEdit("edtDataAcerto");

    for (QLineEdit* e : { static_cast<QLineEdit*>(edtValorAdiantamento), static_cast<QLineEdit*>(edtValorGasto),
             static_cast<QLineEdit*>(edtValorRestante) })
        e->setMinimumWidth(100);
    auto* box = new QGroupBox("Adiantamento");
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel("Data Adiantamento:"), 0, 0);
    g->addWidget(dtAdiantamento, 0, 1);
    g->addWidget(new QLabel("Valor Adiantado:"), 0, 2);
    g->addWidget(edtValorAdiantamento, 0, 3);
    g->addWidget(new QLabel("Valor Gasto:"), 1, 0);
    g->addWidget(edtValorGasto, 1, 1);
    g->addWidget(new QLabel("Valor Restante:"), 1, 2);
    g->addWidget(edtValorRestante, 1, 3);
    g->addWidget(new QLabel("Observação:"), 2, 0);
    g->addWidget(edtObservacaoAdiantamento, 2, 1, 1, 3);
    g->addWidget(new QLabel("Data do Acerto:"), 3, 0);
    g->addWidget(edtDataAcerto, 3, 1);
    page->addWidget(box, 1);
}

void Tf_CadastrodeViagem::buildMovement(QBoxLayout* page)
{
    dataSaida = dateEdit("dataSaida");
    edtKmSaida = lineEdit("edtKmSaida");
    cbPortariaSaida = comboBox("cbPortariaSaida");
    dataEntrada = dateEdit("dataEntrada");
    edtKmEntrada = lineEdit("edtKmEntrada");
    cbPortariaEntrada = comboBox("cbPortariaEntrada");

    edtKmSaida->setMinimumWidth(100);
    edtKmEntrada->setMinimumWidth(100);
    auto* box = new QGroupBox("Movimento de Portaria");
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel("Data Saida:"), 0, 0);
    g->addWidget(dataSaida, 0, 1);
    g->addWidget(new QLabel("Km Saida:"), 0, 2);
    g->addWidget(edtKmSaida, 0, 3);
    g->addWidget(new QLabel("Portaria de Saida:"), 1, 0);
    g->addWidget(cbPortariaSaida, 1, 1, 1, 3);
    g->addWidget(new QLabel("Data Entrada:"), 2, 0);
    g->addWidget(dataEntrada, 2, 1);
    g->addWidget(new QLabel("Km Entrada:"), 2, 2);
    g->addWidget(edtKmEntrada, 2, 3);
    g->addWidget(new QLabel("Portaria de Entrada:"), 3, 0);
    g->addWidget(cbPortariaEntrada, 3, 1, 1, 3);
    page->addWidget(box, 1);
}

void Tf_CadastrodeViagem::buildFuelings(QBoxLayout* page)
{
    cxButton1 = named(new QPushButton("Adicionar"), "cxButton1");
    FD_MemAbastecimento = nullptr;
    formataGrid();
    auto* box = new QGroupBox("   Controle de Abastecimento");
    auto* v = new QVBoxLayout(box);
    auto* top = new QHBoxLayout;
    top->addWidget(cxButton1);
    top->addStretch();
    v->addLayout(top);
    v->addWidget(DBGrid1);
    page->addWidget(box, 1);
}

void Tf_CadastrodeViagem::buildExpenses(QBoxLayout* page)
{
    dataDespesa = dateEdit("dataDespesa");
    cbItem = comboBox("cbItem");
    edtQtdeDespesas = lineEdit("edtQtdeDespesas");
    edtValorDespesas = lineEdit("edtValorDespesas");
    cbFornecedor = comboBox("cbFornecedor");
    ckAdiantamentoDespesa = named(new QCheckBox("Pag. Adiantamento"), "ckAdiantamentoDespesa");
    cxButton2 = named(new QPushButton("Salvar"), "cxButton2");
    formataGrid2();

    auto* box = new QGroupBox("Controle de Despesas");
    auto* v = new QVBoxLayout(box);
    auto* editor = new QGridLayout;
    const QList<QPair<QString, QWidget*>> fields { { "Data", dataDespesa }, { "Item", cbItem },
        { "Qtde", edtQtdeDespesas }, { "Valor Total", edtValorDespesas }, { "Fornecedor", cbFornecedor } };
    for (int c = 0; c < fields.size(); ++c) {
        editor->addWidget(new QLabel(fields[c].first), 0, c);
        editor->addWidget(fields[c].second, 1, c);
    }
    editor->addWidget(ckAdiantamentoDespesa, 1, int(fields.size()));
    editor->addWidget(cxButton2, 1, int(fields.size()) + 1);
    editor->setColumnStretch(1, 2);
    editor->setColumnStretch(4, 2);
    v->addLayout(editor);
    v->addWidget(DBGrid2);
    page->addWidget(box, 1);
}

void Tf_CadastrodeViagem::formataGrid()
{
    FD_MemAbastecimento = listModel(this, "FD_MemAbastecimento",
        { "Codigo", "Filial", "Hodômetro", "Data", "Combustivel", "Qtde", "Valor Total", "Fornecedor",
            "Pgo Adiantamento" });
    DBGrid1 = grid("DBGrid1", FD_MemAbastecimento, { 50, 200, 100, 80, 150, 60, 100, 200, 100 });
    ui::ZebrarGrid(DBGrid1);
}

void Tf_CadastrodeViagem::formataGrid2()
{
    FD_MemDespesa
        = listModel(this, "FD_MemDespesa", { "Data", "Item", "Qtde", "Valor", "Fornecedor", "Pago Com Adiantamento" });
    DBGrid2 = grid("DBGrid2", FD_MemDespesa, { 80, 300, 80, 100, 300, 180 });
    ui::ZebrarGrid(DBGrid2);
}

bool Tf_CadastrodeViagem::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        guarded(this, [this] { FormActivate(); });
    return QDialog::event(e);
}

bool Tf_CadastrodeViagem::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Hide && watched == screens_.f_Abastecimento()) {
        auto* janela = static_cast<QWidget*>(watched);
        janela->removeEventFilter(this);
        if (QWindow* w = janela->windowHandle())
            w->setTransientParent(nullptr);
    }
    if (e->type() == QEvent::FocusOut && watched == edtFilial)
        guarded(this, [this] { edtFilialExit(); });
    else if (e->type() == QEvent::FocusOut && watched == edtPlaca)
        guarded(this, [this] { edtPlacaExit(); });
    else if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete
        && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
        if (watched == DBGrid1)
            guarded(this, [this] { DBGrid1KeyUp(); });
        else if (watched == DBGrid2)
            guarded(this, [this] { DBGrid2KeyUp(); });
    }
    return QDialog::eventFilter(watched, e);
}

void Tf_CadastrodeViagem::FormActivate()
{
    edtFilial->setFocus();
}

void Tf_CadastrodeViagem::edtFilialExit()
{
    edtFantasia->setText(branchName(db_, edtFilial->text()));
}

void Tf_CadastrodeViagem::edtPlacaExit()
{
    edtVeiculo->setText(vehicleName(db_, edtPlaca->text()));
}

QString Tf_CadastrodeViagem::retornacodviagem() const
{
    return QString::number(nextTripNumber(db_));
}

void Tf_CadastrodeViagem::carregacomboBox()
{
    const QStringList portarias = gatehouseNames(db_);
    cbPortariaEntrada->setItems(portarias);
    cbMotorista->setItems(driverNames(db_));
    cbPortariaSaida->setItems(portarias);
    cbItem->setItems(itemNames(db_));
    cbFornecedor->setItems(activeSupplierNames(db_));
}

void Tf_CadastrodeViagem::limpatela()
{
    for (QLineEdit* e : { static_cast<QLineEdit*>(edtPlaca), static_cast<QLineEdit*>(edtVeiculo),
             static_cast<QLineEdit*>(edtFantasia), static_cast<QLineEdit*>(edtFilial),
             static_cast<QLineEdit*>(edtObserveViagem), static_cast<QLineEdit*>(edtRota) })
        e->clear();
    cbMotorista->setEditText(QString());
    dtAdiantamento->clear();
    edtValorGasto->clear();
    edtObservacaoAdiantamento->clear();
    edtKmSaida->clear();
    dataSaida->clear();
    cbPortariaSaida->setEditText(QString());
    dataDespesa->clear();
    cbItem->setEditText(QString());
    edtQtdeDespesas->clear();
    edtValorDespesas->clear();
    cbFornecedor->setEditText(QString());
    for (QLineEdit* e : { static_cast<QLineEdit*>(edtValorAdiantamento), static_cast<QLineEdit*>(edtValorFrete),
             static_cast<QLineEdit*>(edtValorRestante) })
        e->clear();
    dataEntrada->clear();
    edtKmEntrada->clear();
    edtDataAcerto->clear();
    abastecimentos_.clear();
    FD_MemAbastecimento->removeRows(0, FD_MemAbastecimento->rowCount());
    despesas_.clear();
    FD_MemDespesa->removeRows(0, FD_MemDespesa->rowCount());
    operacaoDespesa = 0;
}

void Tf_CadastrodeViagem::preencheViagem(const TripEditTexts& t)
{
    edtFilial->setText(t.edtFilial);
    edtFantasia->setText(t.edtFantasia);
    edtPlaca->setText(t.edtPlaca);
    edtVeiculo->setText(t.edtVeiculo);
    cbSituacao->setEditText(t.cbSituacao);
    cbMotorista->setEditText(t.cbMotorista);
    edtRota->setText(t.edtRota);
    edtObserveViagem->setText(t.edtObserveViagem);
    edtValorFrete->setText(t.edtValorFrete);
    dtAdiantamento->setText(t.dtAdiantamento);
    edtValorAdiantamento->setText(t.edtValorAdiantamento);
    edtValorGasto->setText(t.edtValorGasto);
    edtValorRestante->setText(t.edtValorRestante);
    edtObservacaoAdiantamento->setText(t.edtObservacaoAdiantamento);
    edtDataAcerto->setText(t.edtDataAcerto);
    dataSaida->setText(t.dataSaida);
    cbPortariaSaida->setEditText(t.cbPortariaSaida);
    cbPortariaEntrada->setEditText(t.cbPortariaEntrada);
    edtKmSaida->setText(t.edtKmSaida);
    edtKmEntrada->setText(t.edtKmEntrada);
    dataEntrada->setText(t.dataEntrada);
    atualizaAbastecimento(QString::number(t.idviagem));
    consultaDespesa(QString::number(t.idviagem));
}

bool Tf_CadastrodeViagem::abreViagem(const QString& codigo)
{
    const auto rows = listTrip(db_, codigo.toLongLong());
    if (rows.empty())
        return false;
    const TripEditTexts t = editaviagem(db_, rows.front());
    carregacomboBox();
    cbSituacao->setEnabled(true);
    preencheViagem(t);
    codviagem = codigo;
    operacao = 1;
    return true;
}

// --- Saving and deleting the trip -------------------------------------------------

bool Tf_CadastrodeViagem::camposValidos()
{
    if (edtFilial->text().isEmpty()) {
        Messages::warning("Campo Filial Obrigatorio !", this);
        return false;
    }
    if (edtPlaca->text().isEmpty()) {
        Messages::warning("Campo placa Obrigatorio !", this);
        return false;
    }
    if (cbMotorista->currentText().isEmpty()) {
        Messages::warning("Campo Motorista Obrigatorio !", this);
        return false;
    }
    if (dataSaida->text().isEmpty() || edtKmSaida->text().isEmpty() || cbPortariaSaida->currentText().isEmpty()) {
        Messages::warning("A movimentação de Saida e Obrigatorioa !", this);
        dataSaida->setFocus();
        return false;
    }
    const bool entradaIncompleta
        = dataEntrada->text().isEmpty() || edtKmEntrada->text().isEmpty() || cbPortariaEntrada->currentText().isEmpty();
    if (entradaIncompleta && cbSituacao->currentText() == situacaoFechado) {
        Messages::warning("A movimentação de Entrada e Obrigatorioa para fecha a viagem !", this);
        dataEntrada->setFocus();
        return false;
    }
    return true;
}

std::optional<TripValues> Tf_CadastrodeViagem::leValores()
{
    TripValues v;
    bool codigo = false;
    v.codfilial = edtFilial->text().trimmed().toLongLong(&codigo);
    if (!codigo) {
        Messages::warning("O campo Filial não contém um código válido !", this);
        return std::nullopt;
    }
    if (!readNumber(this, edtValorFrete, "Valor do Frete", v.vlfrete)
        || !readNumber(this, edtValorAdiantamento, "Valor Adiantado", v.valorAdiantamento)
        || !readNumber(this, edtValorGasto, "Valor Gasto", v.valorGasto)
        || !readNumber(this, edtKmSaida, "Km Saida", v.kmSaida)
        || !readNumber(this, edtKmEntrada, "Km Entrada", v.kmEntrada)
        || !readDate(this, dtAdiantamento, "Data Adiantamento", v.dataAdiantamento)
        || !readDate(this, edtDataAcerto, "Data do Acerto", v.dataAcerto)
        || !readDate(this, dataSaida, "Data Saida", v.dataSaida)
        || !readDate(this, dataEntrada, "Data Entrada", v.dataEntrada))
        return std::nullopt;
    v.placa = edtPlaca->text();
    v.motorista = cbMotorista->currentText();
    v.rota = edtRota->text();
    v.situacao = cbSituacao->currentText();
    v.obs = edtObserveViagem->text();
    v.obsAdiantamento = edtObservacaoAdiantamento->text();
    v.portariaSaida = cbPortariaSaida->currentText();
    v.portariaEntrada = cbPortariaEntrada->currentText();
    return v;
}

void Tf_CadastrodeViagem::btnSalvarClick()
{
    if (!camposValidos())
        return;
    if (operacao == 0)
        insert();
    else
        updateViagem();
}

void Tf_CadastrodeViagem::insert()
{
    const auto v = leValores();
    if (!v)
        return;
    const AdvanceAction advance = advanceDecision(v->dataAdiantamento.isValid(), v->valorAdiantamento.has_value());
    if (advance == AdvanceAction::Warn)
        Messages::warning(advanceWarning, this);
    const qint64 numero = codviagem.isEmpty() ? nextTripNumber(db_) : codviagem.toLongLong();
    InsertResult r;
    try {
        r = insertTrip(db_, numero, *v, advance);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
        return;
    }
    codviagem = QString::number(r.idviagem);
    Messages::confirmation("Viagem cadastrado com Sucesso !", this);
    if (r.renumbered)
        Messages::attention(
            QString("O número %1 já estava em uso: a viagem foi gravada com o número %2.").arg(numero).arg(r.idviagem),
            this);
    limpatela();
    edtFilial->setFocus();
    fimDaGravacao();
}

void Tf_CadastrodeViagem::updateViagem()
{
    const auto v = leValores();
    if (!v)
        return;
    try {
        trips::updateTrip(db_, codviagem.toLongLong(), *v);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
        return;
    }
    if (auto* s = search())
        s->consuotaPorcodviagem(codviagem);
    Messages::attention("Viagem Alterada com Sucesso !", this);
    close();
}

void Tf_CadastrodeViagem::fimDaGravacao()
{
    if (auto* s = search())
        s->consuotaPorcodviagem(codviagem);
    close();
}

TripSearchLink* Tf_CadastrodeViagem::search() const
{
    return search_ ? search_ : dynamic_cast<TripSearchLink*>(screens_.f_ViagemPesquisa());
}

void Tf_CadastrodeViagem::cxButton3Click()
{
    if (!Messages::askOkCancel("Atenção !", "Deseja realmente excluir a viagem e todos os seus lançamentos ?", this))
        return;
    try {
        deleteTrip(db_, codviagem.toLongLong());
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
        return;
    }
    Messages::attention("Viagem Excluida com sucesso !", this);
    fimDaGravacao();
}

void Tf_CadastrodeViagem::mostraErroBanco(const data::DbError& e)
{
    Messages::error(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), this);
}

// --- Fuelings ---------------------------------------------------------------------

int Tf_CadastrodeViagem::linhaAtual(QTableView* g, std::size_t rows) const
{
    const int row = g->currentIndex().row();
    return row >= 0 && std::size_t(row) < rows ? row : -1;
}

void Tf_CadastrodeViagem::atualizaAbastecimento(const QString& codviagemA)
{
    abastecimentos_ = tripFuelings(db_, codviagemA.toLongLong());
    FD_MemAbastecimento->removeRows(0, FD_MemAbastecimento->rowCount());
    for (const FuelingRow& r : abastecimentos_)
        FD_MemAbastecimento->appendRow({ cell(r.codfilial.toString(), Qt::AlignRight), cell(r.fantasia),
            numberCell(r.hodometro), cell(data::formatDate(r.data)), cell(r.combustivel), numberCell(r.qtde),
            numberCell(r.valortotal), cell(r.fornecedor), cell(r.pagoadiantamento) });
}

void Tf_CadastrodeViagem::preparaAbastecimento(int codoperacao)
{
    fueling::Tf_Abastecimento* f = screens_.f_Abastecimento();
    f->codoperacao = codoperacao;
    f->setTripLink({ [this] { return codviagem; }, [this] { return edtFilial->text(); },
        [this](const QString& numero) { atualizaAbastecimento(numero); } });
    f->carregaFilial();
    f->carregaCombustivel();
    f->carregaFunc();
    f->carregaFornec();
    f->carregaConta();
    f->carregaOperacao();
    f->ckPago->setEnabled(true);
    f->ckPago->setChecked(false);
    f->cbFilial->setEditText(edtFantasia->text());
    f->cbFilial->setEnabled(false);
    f->edtPlaca->setText(edtPlaca->text());
    f->edtPlaca->setEnabled(false);
    f->edtVeiculo->setText(edtVeiculo->text());
    f->edtVeiculo->setEnabled(false);
}

// This screen is modal; a window it opens modeless would be blocked by it unless it
// belongs to it. The entry belongs to it while shown, and to no one after.
void Tf_CadastrodeViagem::mostraSobreEsta(QWidget* janela)
{
    janela->winId();
    if (QWindow* w = janela->windowHandle())
        w->setTransientParent(windowHandle());
    janela->installEventFilter(this);
    ui::Modality::showModeless(janela);
}

void Tf_CadastrodeViagem::cxButton1Click()
{
    if (edtFantasia->text().isEmpty() || edtVeiculo->text().isEmpty()) {
        Messages::warning("Informe Filial e Placa validos !", this);
        return;
    }
    preparaAbastecimento(1);
    fueling::Tf_Abastecimento* f = screens_.f_Abastecimento();
    for (QLineEdit* e : { static_cast<QLineEdit*>(f->edtQt), static_cast<QLineEdit*>(f->kmAbs),
             static_cast<QLineEdit*>(f->edtValor), static_cast<QLineEdit*>(f->edtDocumento) })
        e->clear();
    f->data->clear();
    f->cbCombustivel->setEditText(QString());
    f->cbFornecedor->setEditText(QString());
    f->cbFunc->setEditText(QString());
    mostraSobreEsta(f);
}

void Tf_CadastrodeViagem::DBGrid1DblClick()
{
    const int row = linhaAtual(DBGrid1, abastecimentos_.size());
    if (row < 0)
        return;
    const FuelingRow& r = abastecimentos_[std::size_t(row)];
    using data::uFuncoes::TFuncoes;
    fueling::Tf_Abastecimento* f = screens_.f_Abastecimento();
    f->numabastecimento = QString::number(r.idabs);
    preparaAbastecimento(2);
    const fueling::FuelingStore store(db_);
    f->cbConta->setEditText(store.accountOf(r.idabs));
    f->cbOperacao->setEditText(store.operationOf(r.idabs));
    f->data->setDate(r.data);
    f->kmAbs->setText(data::displayText(r.hodometro));
    f->cbCombustivel->setEditText(r.combustivel);
    f->edtQt->setText(TFuncoes::retornaBrancoSeZero(data::displayText(r.qtde)));
    f->edtValor->setText(TFuncoes::retornaBrancoSeZero(data::displayText(r.valortotal)));
    f->cbFornecedor->setEditText(r.fornecedor2);
    f->cbFunc->setEditText(r.funcionario);
    f->edtDocumento->setText(TFuncoes::retornaBrancoSeZero(data::displayText(r.numdoc)));
    f->ckPago->setChecked(r.pagoadiantamento != "N");
    ui::Modality::showModal(f);
}

void Tf_CadastrodeViagem::DBGrid1KeyUp()
{
    const int row = linhaAtual(DBGrid1, abastecimentos_.size());
    if (row < 0)
        return;
    if (Messages::show("Confimação !", "Deseja realmente deleta o registro de Abastecimento ?", ui::Icon::Information,
            ui::Buttons::OkCancel, this)
        != ui::Answer::Ok)
        return;
    try {
        deleteFueling(db_, abastecimentos_[std::size_t(row)].idabs);
        Messages::confirmation("Abastecimento excluido com Sucesso !", this);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
    }
    atualizaAbastecimento(codviagem);
}

// --- Expenses ---------------------------------------------------------------------

void Tf_CadastrodeViagem::consultaDespesa(const QString& codviagemD)
{
    despesas_ = tripExpenses(db_, codviagemD.toLongLong());
    // The editor never goes on to update an expense that is gone or of another trip.
    const bool listed = std::any_of(
        despesas_.begin(), despesas_.end(), [this](const ExpenseRow& r) { return r.iddespesa == despesaEmEdicao_; });
    if (!listed)
        operacaoDespesa = 0;
    FD_MemDespesa->removeRows(0, FD_MemDespesa->rowCount());
    for (const ExpenseRow& r : despesas_)
        FD_MemDespesa->appendRow({ cell(data::formatDate(r.data)), cell(r.item), numberCell(r.qtde),
            numberCell(r.valor), cell(r.fantasia), cell(r.pagoadiantamento) });
}

std::optional<ExpenseValues> Tf_CadastrodeViagem::leDespesa()
{
    if (dataDespesa->text().isEmpty()) {
        Messages::warning("Data Campo Obrigatorio !", this);
        return std::nullopt;
    }
    if (cbItem->currentText().isEmpty()) {
        Messages::warning("Item Campo Obrigatorio !", this);
        return std::nullopt;
    }
    if (edtQtdeDespesas->text().isEmpty()) {
        Messages::warning("Qtde Campo Obrigatorio !", this);
        return std::nullopt;
    }
    if (edtValorDespesas->text().isEmpty()) {
        Messages::warning("Valor Campo Obrigatorio !", this);
        return std::nullopt;
    }
    ExpenseValues v;
    if (!readDate(this, dataDespesa, "Data", v.data) || !readNumber(this, edtQtdeDespesas, "Qtde", v.qtde)
        || !readNumber(this, edtValorDespesas, "Valor Total", v.valor))
        return std::nullopt;
    v.item = cbItem->currentText();
    v.fornecedor = cbFornecedor->currentText();
    v.pagoAdiantamento = ckAdiantamentoDespesa->isChecked();
    return v;
}

void Tf_CadastrodeViagem::cxButton2Click()
{
    // A failed check keeps the mode: once corrected, the clicked expense is updated.
    const auto v = leDespesa();
    if (!v)
        return;
    try {
        if (operacaoDespesa == 1)
            updateExpense(db_, despesaEmEdicao_, *v);
        else
            insertExpense(db_, codviagem.toLongLong(), *v);
    } catch (const data::DbError&) {
        Messages::error("Erro ao Grava Despesa", this);
        return;
    }
    consultaDespesa(codviagem);
    limpaDespesa();
    operacaoDespesa = 0;
    despesaEmEdicao_ = 0;
}

void Tf_CadastrodeViagem::limpaDespesa()
{
    dataDespesa->clear();
    cbItem->setEditText(QString());
    edtQtdeDespesas->clear();
    edtValorDespesas->clear();
    cbFornecedor->setEditText(QString());
    ckAdiantamentoDespesa->setChecked(false);
}

void Tf_CadastrodeViagem::DBGrid2CellClick()
{
    const int row = linhaAtual(DBGrid2, despesas_.size());
    if (row < 0)
        return;
    const ExpenseRow& r = despesas_[std::size_t(row)];
    operacaoDespesa = 1;
    despesaEmEdicao_ = r.iddespesa;
    dataDespesa->setDate(r.data);
    cbItem->setEditText(r.item);
    edtQtdeDespesas->setText(data::displayText(r.qtde));
    edtValorDespesas->setText(data::displayText(r.valor));
    cbFornecedor->setEditText(r.fantasia);
    ckAdiantamentoDespesa->setChecked(r.pagoadiantamento != "N");
}

void Tf_CadastrodeViagem::DBGrid2KeyUp()
{
    const int row = linhaAtual(DBGrid2, despesas_.size());
    if (row < 0)
        return;
    if (Messages::show("Confimação !", "Deseja realmente deleta o registro de Despesa ?", ui::Icon::Information,
            ui::Buttons::OkCancel, this)
        != ui::Answer::Ok)
        return;
    const qint64 id = despesas_[std::size_t(row)].iddespesa;
    try {
        deleteExpense(db_, id);
        Messages::confirmation("Despesa excluido com Sucesso !", this);
    } catch (const data::DbError& e) {
        mostraErroBanco(e);
    }
    consultaDespesa(codviagem);
}

} // namespace tramonel::trips
