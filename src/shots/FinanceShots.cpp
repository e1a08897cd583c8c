#include "app/Screens.h"
#include "data/SqlValues.h"
#include "finance/LancarTransacao.h"
#include "finance/TransacoesFinanceira.h"
#include "finance/TransactionReport.h"
#include "report/Paint.h"
#include "shots/ShotRegistry.h"
#include "ui/DateEdit.h"
#include "ui/Modality.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"

#include <QApplication>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace tramonel::shots {

using finance::Tf_LancarTransacao;
using finance::Tf_TransacoesFinanceira;

namespace {

// The last month that has bank transactions.
QDate lastMonth(app::Screens& screens)
{
    const QDate last = data::toDate(screens.db().scalar("SELECT MAX(data) FROM transacoes"));
    return last.isValid() ? QDate(last.year(), last.month(), 1) : QDate::currentDate();
}

QImage bookShot(app::Screens& screens)
{
    Tf_TransacoesFinanceira* s = screens.f_TransacoesFinanceira();
    s->resize(1250, 640);
    s->show();
    QApplication::processEvents();
    const QDate first = lastMonth(screens);
    s->findChild<ui::DateEdit*>("DateTimePicker1")->setDate(first);
    s->findChild<ui::DateEdit*>("DateTimePicker2")->setDate(first.addMonths(1).addDays(-1));
    s->findChild<QToolButton*>("SpeedButton1")->click();
    return grabWindow(s);
}

// A new transaction with a supplier chosen from the list, as a person leaves it before "Confirmar".
QImage entryShot(app::Screens& screens)
{
    Tf_LancarTransacao* f = screens.f_LancarTransacao();
    f->openNew();
    f->show();
    QApplication::processEvents();
    auto* name = f->findChild<ui::UpperLineEdit*>("Edit1");
    typeKeys(name, "POSTO");
    auto* grid = f->findChild<QTableView*>("DBGrid1");
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 1));
    auto* operacao = f->findChild<ui::UpperComboBox*>("ComboBox3");
    const int paga = operacao->findText("PAGAMENTO");
    if (paga >= 0)
        operacao->setCurrentIndex(paga);
    f->findChild<ui::UpperLineEdit*>("Edit3")->setText("1.234,56");
    f->findChild<ui::UpperLineEdit*>("Edit4")->setText("PAGAMENTO DE PEDAGIO");
    return grabWindow(f);
}

ShotList reportShots(app::Screens& screens)
{
    const QDate first = lastMonth(screens);
    auto pages = std::make_shared<report::LaidOutReport>(finance::buildTransactionsReport(
        screens.db(), finance::TransactionFilter::period(first, first.addMonths(1).addDays(-1))));
    ShotList shots;
    for (int page = 0; page < pages->pageCount(); ++page)
        shots.push_back({ QString("transacoes-bancarias-pagina%1").arg(page + 1),
            [pages, page](app::Screens&) { return report::renderPage(*pages, page, 110); } });
    return shots;
}

const ScreenShots book("f_TransacoesFinanceira", [](app::Screens&) {
    return ShotList { { "f_TransacoesFinanceira", bookShot } };
});
const ScreenShots entry("f_LancarTransacao", [](app::Screens&) {
    return ShotList { { "f_LancarTransacao", entryShot } };
});
const ExtraShots reportPages(reportShots);

} // namespace

} // namespace tramonel::shots
