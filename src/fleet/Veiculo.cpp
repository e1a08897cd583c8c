#include "fleet/Veiculo.h"

namespace tramonel::fleet {

Tf_Veiculo::Tf_Veiculo(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_Veiculo");
    setWindowTitle("Cadastro de Veiculo");
    resize(860, 600);
}

} // namespace tramonel::fleet
