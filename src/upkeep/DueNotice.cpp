#include "upkeep/DueNotice.h"

#include "people/LicenceStore.h"
#include "ui/Grid.h"
#include "ui/Modality.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tramonel::upkeep {

namespace {

constexpr DueKind kinds[] = { DueKind::Licence, DueKind::Document, DueKind::Service, DueKind::Fine };

QTableWidgetItem* cell(const QVariant& v, bool right)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, v);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

DueNotice::DueNotice(const std::vector<DueItem>& items, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("f_AvisoVencimentos");
    setWindowTitle("Vencimentos");

    auto* text = new QLabel("Há vencimentos que pedem atenção:");
    text->setObjectName("lblAviso");
    grdResumo = new QTableWidget(int(std::size(kinds)), 3);
    grdResumo->setObjectName("grdResumo");
    grdResumo->setHorizontalHeaderLabels({ "Tipo", "Vencidos", "A vencer" });
    grdResumo->verticalHeader()->hide();
    grdResumo->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResumo->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int row = 0;
    for (DueKind kind : kinds) {
        const auto count = [&](DueState s) {
            return int(std::count_if(
                items.cbegin(), items.cend(), [&](const DueItem& i) { return i.kind == kind && i.state == s; }));
        };
        grdResumo->setItem(row, 0, cell(kindName(kind), false));
        grdResumo->setItem(row, 1, cell(count(DueState::Overdue), true));
        grdResumo->setItem(row, 2, cell(count(DueState::Near), true));
        ++row;
    }
    grdResumo->resizeColumnsToContents();
    grdResumo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdResumo->setCurrentCell(0, 0);

    auto* ver = new QPushButton("Ver &lista");
    ver->setObjectName("btnVerLista");
    ver->setDefault(true);
    auto* fechar = new QPushButton("Fechar");
    fechar->setObjectName("btnFechar");
    fechar->setAutoDefault(false);
    const auto open = [this] {
        const int r = grdResumo->currentRow();
        emit listRequested(r >= 0 ? std::optional<DueKind>(kinds[r]) : std::nullopt);
        close();
    };
    connect(ver, &QPushButton::clicked, this, open);
    connect(grdResumo, &QTableWidget::doubleClicked, this, open);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ver);
    buttons->addWidget(fechar);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addWidget(grdResumo, 1);
    column->addLayout(buttons);
    resize(440, 260);
}

DueNotice* showDueNotice(const data::Database& db, QWidget* parent, const QDate& today)
{
    DueFilter filter;
    filter.today = today;
    filter.licenceDays = people::licenceAlertDays();
    filter.days = dueAlertDays();
    const std::vector<DueItem> items = DueList(db).items(filter);
    if (items.empty())
        return nullptr;
    auto* notice = new DueNotice(items, parent);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    ui::Modality::showModeless(notice);
    return notice;
}

} // namespace tramonel::upkeep
