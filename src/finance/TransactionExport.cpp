#include "finance/TransactionExport.h"

#include "data/QueryModel.h"
#include "finance/BankBookColumns.h"
#include "finance/TitledModel.h"

#include <QTableView>

#include <memory>

namespace tramonel::finance {

namespace {

using namespace bankbook;

} // namespace

QList<ui::GridColumn> transactionsReportColumns()
{
    using F = ui::CellFormat;
    QList<ui::GridColumn> columns;
    for (int c = 0; c < ColumnCount; ++c)
        columns << ui::GridColumn { c, {}, F::Text, 0, true, false };
    columns[IDTRANSACOES] = { IDTRANSACOES, "ID", F::Text };
    columns[DATA] = { DATA, "Data", F::DateTime };
    columns[DESCRICAO] = { DESCRICAO, "Historico", F::Text };
    columns[DESTINATARIO] = { DESTINATARIO, "Destinatario", F::Text };
    columns[TIPOOPERACAO] = { TIPOOPERACAO, "Operação", F::Text };
    columns[BANCO] = { BANCO, "Banco", F::Text };
    columns[CONTA] = { CONTA, "Conta", F::Text };
    columns[CREDITO] = { CREDITO, "Credito", F::Number };
    columns[DEBITO] = { DEBITO, "Debito", F::Number };
    columns[VALOR] = { VALOR, "Cred/Deb", F::Number };
    return columns;
}

QString writeTransactionsRows(
    const data::Database& db, const TransactionFilter& filter, const QString& path, ui::ExportFormat format)
{
    const std::unique_ptr<QTableView> view(new QTableView);
    view->hide();
    auto* rows = new data::QueryModel(db, {}, view.get());
    // Every row read at once: a failed read throws instead of leaving a file cut short.
    const ListStatement s = TransactionStore::reportStatement(filter);
    rows->open(s.sql, s.params);
    auto* titled = new TitledModel(view.get());
    titled->setSourceModel(rows);
    view->setModel(titled);
    ui::setupGrid(view.get(), transactionsReportColumns());
    return ui::writeGrid(view.get(), path, format);
}

} // namespace tramonel::finance
