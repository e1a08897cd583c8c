#include "people/CPortaria.h"

namespace tramonel::people {

Tf_CPortaria::Tf_CPortaria(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_CPortaria");
    setWindowTitle("Cadastro de Portaria");
    resize(640, 440);
}

} // namespace tramonel::people
