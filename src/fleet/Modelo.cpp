/*
 * Shows vehicle models in a fixed-size dialog with two tabs: a filterable list, and the picture of
 * the current model's axle layout. The model name sits above and the layout description below.
 * Choosing a row, by click or with the keys, fills both captions and the picture. A double-click
 * sends the model name out and closes the dialog. Excluir asks the store to delete, and names the
 * vehicles that still block it. The list is read at construction and again on each showing, with
 * the cursor placed on the first row the filter shows.
 */
#include "fleet/Modelo.h"

#include "data/QueryModel.h"
#include "fleet/LayoutPicture.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/ListFilter.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::fleet {

using ui::guarded;
using ui::Messages;

namespace {

// Column positions follow the SELECT behind the list: code, model, layout description.
enum Column { CODMODELO, MODELO, DESCRICAO };

// A centred caption in a strip of its own.
QLabel* strip(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(26);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

Tf_Modelo::Tf_Modelo(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , store_(db)
    , DataSource1(new data::QueryModel(db, ModelStore::listStatement(), this))
{
    setObjectName("f_Modelo");
    setWindowTitle("Modelo");
    DataSource1->setObjectName("DataSource1");

    Label1 = strip(this, "Label1");
    Label2 = strip(this, "Label2");
    pages_ = new QTabWidget(this);
    pages_->setObjectName("cxPageControl1");

    auto* lista = new QWidget(pages_);
    auto* v = new QVBoxLayout(lista);
    auto* buttons = new QHBoxLayout;
    cxButton1 = ui::kit::button(lista, "cxButton1", "Excluir");
    cxButton2 = ui::kit::button(lista, "cxButton2", "Novo Modelo");
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    buttons->addStretch();
    v->addLayout(buttons);
    DBGrid1 = new QTableView(lista);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(DataSource1);
    filter_ = new ui::ListFilter(DBGrid1, lista);
    v->addWidget(filter_->box());
    v->addWidget(DBGrid1, 1);
    pages_->addTab(lista, "Modelo");

    Image1 = new LayoutPicture(pages_);
    Image1->setObjectName("Image1");
    pages_->addTab(Image1, "Layout");

    auto* page = new QVBoxLayout(this);
    page->addWidget(Label1);
    page->addWidget(pages_, 1);
    page->addWidget(Label2);
    // The dialog cannot be resized; the layout picture fits itself into the tab it is given.
    setFixedSize(560, 480);

    // Must follow setModel: the selection model it connects to is the one created for that model.
    formataDbgri();
    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton2Click(); }); });
    connect(DBGrid1, &QTableView::clicked, this,
        [this](const QModelIndex& i) { guarded(this, [this, i] { DBGrid1CellClick(i); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this,
        [this](const QModelIndex& i) { guarded(this, [this, i] { DBGrid1DblClick(i); }); });
    // The first read happens here too, so the list is filled even before the first showing.
    guarded(this, [this] { consulta(); });
}

void Tf_Modelo::formataDbgri()
{
    using F = ui::CellFormat;
    ui::setupGrid(DBGrid1,
        { { CODMODELO, "Codigo", F::Text, 60, false, false }, { MODELO, "Modelo", F::Text, 200, false, false },
            { DESCRICAO, "Layout do Modelo", F::Text, 200, false, false } });
    // Moving through the list with the keys shows each model as a click does.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& i) { guarded(this, [this, i] { DBGrid1CellClick(i); }); });
}

void Tf_Modelo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Models saved or deleted elsewhere since the last showing are seen.
    guarded(this, [this] { consulta(); });
    // Centred on the window that opened it.
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
}

void Tf_Modelo::consulta()
{
    DataSource1->open();
    // The first model the filter lets through, so "Excluir" never acts on a hidden one.
    if (const int first = filter_->firstShownRow(); first >= 0)
        DBGrid1->selectionModel()->setCurrentIndex(
            DataSource1->index(first, CODMODELO), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

qint64 Tf_Modelo::currentModel() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // Zero means no model; excluir refuses it.
    if (!current.isValid())
        return 0;
    return DataSource1->value(current.row(), "codmodelo").toLongLong();
}

// Handlers.

void Tf_Modelo::DBGrid1CellClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString descricao = DataSource1->value(index.row(), "descricao").toString();
    Label1->setText(DataSource1->value(index.row(), "modelo").toString());
    Label2->setText(descricao);
    // Uses the default AxlePictures, so the picture is looked up by the layout description alone.
    Image1->showLayout(descricao);
}

void Tf_Modelo::DBGrid1DblClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit modelChosen(DataSource1->value(index.row(), "modelo").toString());
    // Emitted before closing, so receivers act while the dialog is still open.
    close();
}

void Tf_Modelo::cxButton1Click()
{
    excluir();
}

void Tf_Modelo::cxButton2Click()
{
    emit newModelRequested();
}

void Tf_Modelo::excluir()
{
    const qint64 codmodelo = currentModel();
    if (codmodelo == 0) {
        Messages::warning("Nenhum modelo selecionado para excluir.", this);
        return;
    }
    // The deletion runs inside try because a database error here gets its own message and skips
    // the refresh below.
    QStringList users;
    try {
        users = store_.remove(codmodelo);
    } catch (const data::DbError& e) {
        Messages::error("Não foi possível excluir o modelo: " + e.text(), this);
        return;
    }
    if (!users.isEmpty()) {
        // At most five names are shown. For example, seven vehicles give the first five, joined by
        // commas, followed by " e mais 2".
        const int shown = 5;
        QString list = QStringList(users.mid(0, shown)).join(", ");
        if (users.size() > shown)
            list += QString(" e mais %1").arg(users.size() - shown);
        Messages::warning(QString("O modelo não pode ser excluído: ainda é usado pelos veículos %1.").arg(list), this);
        return;
    }
    Messages::confirmation("Modelo Excluido com sucesso !", this);
    // Reads again, so the deleted model disappears and the cursor moves to the first shown row.
    consulta();
}

} // namespace tramonel::fleet
