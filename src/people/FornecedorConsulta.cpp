/*
 * Supplier list window: a grid over SupplierStore's list statement with a filter box above it and
 * Excluir/Novo buttons below. Suppliers are not edited here. A double-click emits
 * supplierRequested with the row's idfornec, and Novo emits newSupplierRequested. Each activation
 * rereads the list, makes the supplier that was current before current again, and disables Excluir
 * until a row is chosen. Excluir calls SupplierStore::remove and rereads the list only when the
 * supplier was found unused and no error occurred.
 */
#include "people/FornecedorConsulta.h"

#include "data/QueryModel.h"
#include "people/SupplierStore.h"
#include "ui/Activation.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/ListFilter.h"
#include "ui/Messages.h"
#include "ui/RowChoice.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::people {

using ui::guarded;

Tf_FornecedorConsulta::Tf_FornecedorConsulta(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
    , Q_Fornecedor(new data::QueryModel(db, SupplierStore::listStatement(), this))
{
    setObjectName("f_FornecedorConsulta");
    setWindowTitle("Fornecedor");
    Q_Fornecedor->setObjectName("Q_Fornecedor");

    auto* cxGrid1 = new QFrame(this);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setModel(Q_Fornecedor);
    using F = ui::CellFormat;
    ui::setupGrid(cxGrid1DBTableView1,
        { { 0, "Codigo", F::Text, 60 }, { 1, "Fornecedor", F::Text, 270 }, { 2, "Razão Social", F::Text, 270 },
            { 3, "Cnpj/Cpf", F::Text, 130 }, { 4, "Situação", F::Text, 60 }, { 5, "Cep", F::Text, 80 },
            { 6, "Endereço", F::Text, 200 }, { 7, "Cidade", F::Text, 130 }, { 8, "Uf", F::Text, 40 },
            { 9, "Pais", F::Text, 90 } });

    btnExcluir = ui::kit::button(this, "btnExcluir", "Excluir");
    btnNovo = ui::kit::button(this, "btnNovo", "Novo");
    // Excluir waits for a chosen row. It is disabled again after every reread, because the current
    // row may then be a different one.
    btnExcluir->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExcluir);
    buttons->addWidget(btnNovo);
    auto* page = new QVBoxLayout(this);
    auto* gridBox = new QVBoxLayout(cxGrid1);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->addWidget(cxGrid1DBTableView1);
    // The filter works on this grid, and its box is placed above the grid.
    filter_ = new ui::ListFilter(cxGrid1DBTableView1, this);
    page->addWidget(filter_->box());
    page->addWidget(cxGrid1, 1);
    page->addLayout(buttons);
    resize(1280, 600);

    // Choosing a row enables Excluir only when the row carries an idfornec.
    ui::onRowChosen(cxGrid1DBTableView1, this, [this](const QModelIndex&) { cxGrid1DBTableView1CellClick(); });
    connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this,
        [this] { guarded(this, [this] { cxGrid1DBTableView1CellDblClick(); }); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnNovoClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnExcluirClick(); }); });
    ui::onActivation(this, [this] { FormActivate(); });
}

void Tf_FornecedorConsulta::FormActivate()
{
    // The row the user stood on stays current when the list is read again.
    const std::optional<qint64> current = currentId();
    Q_Fornecedor->open();
    btnExcluir->setEnabled(false);
    // Every row is checked, and the current index moves to each row whose idfornec equals the
    // remembered id. With no remembered id the loop does not run.
    for (int row = 0; current && row < Q_Fornecedor->rowCount(); ++row)
        if (Q_Fornecedor->value(row, "idfornec").toLongLong() == *current)
            cxGrid1DBTableView1->setCurrentIndex(Q_Fornecedor->index(row, 0));
}

std::optional<qint64> Tf_FornecedorConsulta::currentId() const
{
    const QModelIndex i = cxGrid1DBTableView1->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    const QVariant id = Q_Fornecedor->value(i.row(), "idfornec");
    // A row whose idfornec is NULL counts as no choice, so it can be neither deleted nor opened.
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

void Tf_FornecedorConsulta::cxGrid1DBTableView1CellClick()
{
    btnExcluir->setEnabled(currentId().has_value());
}

void Tf_FornecedorConsulta::cxGrid1DBTableView1CellDblClick()
{
    if (const auto id = currentId())
        emit supplierRequested(*id);
}

void Tf_FornecedorConsulta::btnNovoClick()
{
    emit newSupplierRequested();
}

void Tf_FornecedorConsulta::btnExcluirClick()
{
    // The list is reread only after a deletion. A refusal or an error leaves both the list and the
    // button as they were.
    if (!deleteCurrent())
        return;
    Q_Fornecedor->open();
    btnExcluir->setEnabled(false);
}

// False when nothing was deleted.
bool Tf_FornecedorConsulta::deleteCurrent()
{
    const auto id = currentId();
    if (!id)
        return false;
    // use is only read after remove has returned. If remove throws, the catch returns before use
    // is looked at.
    data::InUse use;
    try {
        use = SupplierStore(db_).remove(*id);
    } catch (const data::DbError&) {
        // The database's own words are in the error log.
        ui::Messages::error("Erro na exclussão do Fornecedor", this);
        return false;
    }
    // When remove reports any use, the warning names where the supplier still appears, and the
    // deletion counts as not done.
    if (use.any()) {
        ui::Messages::warning(QString("O fornecedor não pode ser excluído: ele consta em %1.").arg(use.listed()), this);
        return false;
    }
    ui::Messages::confirmation("Fornecedor excluirdo com sucesso !", this);
    return true;
}

} // namespace tramonel::people
