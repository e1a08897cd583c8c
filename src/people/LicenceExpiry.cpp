#include "people/LicenceExpiry.h"

#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "people/PeopleForm.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Modality.h"
#include "ui/Zebra.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::people {

using form::named;

QColor expiryColour(ExpiryState state)
{
    switch (state) {
    case ExpiryState::Expired:
        return expiredColour;
    case ExpiryState::Soon:
        return soonColour;
    case ExpiryState::Valid:
        break;
    }
    return {};
}

QString daysText(const QDate& expiry, const QDate& today)
{
    const qint64 days = today.daysTo(expiry);
    if (days == 0)
        return QStringLiteral("vence hoje");
    const qint64 n = days < 0 ? -days : days;
    const QString count = n == 1 ? QStringLiteral("1 dia") : QStringLiteral("%1 dias").arg(n);
    return days < 0 ? QStringLiteral("vencida há %1").arg(count) : QStringLiteral("vence em %1").arg(count);
}

LicenceExpiryNotice::LicenceExpiryNotice(const data::Database& db, const QDate& today, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("f_AvisoHabilitacao");
    setWindowTitle("Habilitações vencidas ou a vencer");
    auto* text = named(new QLabel(QStringLiteral("Funcionarios com habilitação vencida ou a vencer:")), "lblAviso");

    model_ = new data::QueryModel(db, LicenceStore::expiringStatement(today, licenceAlertDays()), this);
    constexpr int situacao = 4;
    // Every row is expired or about to be: its colour and its "Situação" follow its date.
    model_->setCellData([today](const data::Rows& rows, int row, int column, int role) -> QVariant {
        const QDate expiry = data::toDate(rows.value(row, "datavencimento"));
        if (role == ui::RowMarkRole)
            return expiryColour(expiry < today ? ExpiryState::Expired : ExpiryState::Soon);
        if (column == situacao && (role == Qt::DisplayRole || role == Qt::EditRole))
            return daysText(expiry, today);
        return {};
    });
    model_->open();
    grid_ = named(new QTableView, "grdHabilitacoes");
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    using F = ui::CellFormat;
    ui::setupGrid(grid_,
        { { 0, "Nome", F::Text, 260 }, { 1, "Habilitação", F::Text, 130 }, { 2, "Categoria" },
            { 3, "Data Vencimento", F::Date }, { 4, "Situação", F::Text, 140 } });

    auto* exportar = named(new QPushButton("Exportar"), "btnExportar");
    auto* fechar = named(new QPushButton("Fechar"), "btnFechar");
    exportar->setAutoDefault(false);
    fechar->setDefault(true);
    connect(exportar, &QPushButton::clicked, this, [this] { ui::exportGrid(grid_); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportar);
    buttons->addWidget(fechar);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addWidget(grid_, 1);
    column->addLayout(buttons);
    resize(760, 380);
}

bool LicenceExpiryNotice::isEmpty() const
{
    return model_->rowCount() == 0;
}

LicenceExpiryNotice* showLicenceExpiryNotice(const data::Database& db, QWidget* parent, const QDate& today)
{
    auto* notice = new LicenceExpiryNotice(db, today, parent);
    if (notice->isEmpty()) {
        delete notice;
        return nullptr;
    }
    notice->setAttribute(Qt::WA_DeleteOnClose);
    ui::Modality::showModeless(notice);
    return notice;
}

} // namespace tramonel::people
