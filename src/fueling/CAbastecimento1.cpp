#include "fueling/CAbastecimento1.h"

namespace tramonel::fueling {

Tf_CAbastecimento1::Tf_CAbastecimento1(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_CAbastecimento1");
    setWindowTitle("Abastecimento");
    resize(1000, 600);
}

} // namespace tramonel::fueling
