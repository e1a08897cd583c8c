#include "finance/TransacoesFinanceira.h"

namespace tramonel::finance {

Tf_TransacoesFinanceira::Tf_TransacoesFinanceira(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_TransacoesFinanceira");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(1000, 600);
}

} // namespace tramonel::finance
