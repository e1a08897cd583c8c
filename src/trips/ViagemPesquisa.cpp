#include "trips/ViagemPesquisa.h"

namespace tramonel::trips {

Tf_ViagemPesquisa::Tf_ViagemPesquisa(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_ViagemPesquisa");
    setWindowTitle("Viagem");
    resize(1000, 600);
}

} // namespace tramonel::trips
