#include "fleet/TipoDeTransporte.h"

namespace tramonel::fleet {

Tf_TipoDeTransporte::Tf_TipoDeTransporte(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_TipoDeTransporte");
    setWindowTitle("Cadastro de Modelo");
    resize(760, 520);
}

} // namespace tramonel::fleet
