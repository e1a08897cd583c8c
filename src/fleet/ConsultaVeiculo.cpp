#include "fleet/ConsultaVeiculo.h"

namespace tramonel::fleet {

TF_ConsultaVeiculo::TF_ConsultaVeiculo(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("F_ConsultaVeiculo");
    setWindowTitle("Veiculo");
    resize(1000, 600);
}

} // namespace tramonel::fleet
