#include "reports/Relatorio.h"

namespace tramonel::reports {

Tf_Relatorio::Tf_Relatorio(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_Relatorio");
    setWindowTitle("Relatório");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(700, 420);
}

} // namespace tramonel::reports
