/*
 * Shows the summary after login. DueNotice gets the already read list and fills one row per
 * DueKind with its overdue and near counts. It makes current the first kind that has any and sizes
 * the grid to fit its rows. "Ver lista" or a double click emits listRequested with the current
 * row's kind and closes. dueNoticeFilter gives the filter the list should be read with, and
 * showDueNotice opens the dialog only when the list has items.
 */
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

#include <algorithm>

namespace tramonel::upkeep {

namespace {

// Row r of the grid is kinds[r], both when filling the rows and when open maps the current row
// back to a kind.
constexpr DueKind kinds[] = { DueKind::Licence, DueKind::Document, DueKind::Service, DueKind::Fine };

// Read-only cells. Counts are stored as numbers and aligned right.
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
    int first = -1; // the first kind with something to show is the one "Ver lista" opens
    for (DueKind kind : kinds) {
        // Counts the whole list for this kind and state. For example, two overdue licences and
        // none near give the row "Habilitação 2 0".
        const auto count = [&](DueState s) {
            return int(std::count_if(
                items.cbegin(), items.cend(), [&](const DueItem& i) { return i.kind == kind && i.state == s; }));
        };
        grdResumo->setItem(row, 0, cell(kindName(kind), false));
        grdResumo->setItem(row, 1, cell(count(DueState::Overdue), true));
        grdResumo->setItem(row, 2, cell(count(DueState::Near), true));
        // Only the first kind with any item is kept, so "Ver lista" opens on it by default.
        if (first < 0 && count(DueState::Overdue) + count(DueState::Near) > 0)
            first = row;
        ++row;
    }
    grdResumo->resizeColumnsToContents();
    grdResumo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // With no kind counted, row 0 is made current, so "Ver lista" still has a row.
    grdResumo->setCurrentCell(std::max(first, 0), 0);
    // As tall as its rows: a handful of lines, no empty box under them.
    int height = grdResumo->horizontalHeader()->sizeHint().height() + 2 * grdResumo->frameWidth();
    for (int r = 0; r < grdResumo->rowCount(); ++r)
        height += grdResumo->rowHeight(r);
    grdResumo->setFixedHeight(height);

    auto* ver = new QPushButton("Ver &lista");
    ver->setObjectName("btnVerLista");
    ver->setDefault(true);
    auto* fechar = new QPushButton("Fechar");
    fechar->setObjectName("btnFechar");
    fechar->setAutoDefault(false);
    const auto open = [this] {
        const int r = grdResumo->currentRow();
        // No current row (−1) asks for every kind.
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
    column->addWidget(grdResumo);
    column->addLayout(buttons);
    // 440 wide and as tall as the layout needs.
    resize(440, sizeHint().height());
}

DueFilter dueNoticeFilter(const QDate& today)
{
    // No branch or kind is set, so the notice covers everything. The licence and other alert days
    // come from the same settings the window uses.
    DueFilter filter;
    filter.today = today;
    filter.licenceDays = people::licenceAlertDays();
    filter.days = dueAlertDays();
    return filter;
}

DueNotice* showDueNotice(const std::vector<DueItem>& items, QWidget* parent)
{
    // An empty list shows nothing and returns nullptr, so callers must check before connecting to
    // the notice.
    if (items.empty())
        return nullptr;
    auto* notice = new DueNotice(items, parent);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    ui::Modality::showModeless(notice);
    return notice;
}

} // namespace tramonel::upkeep
