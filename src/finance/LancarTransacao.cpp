#include "finance/LancarTransacao.h"

namespace tramonel::finance {

Tf_LancarTransacao::Tf_LancarTransacao(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_LancarTransacao");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(760, 480);
}

} // namespace tramonel::finance
