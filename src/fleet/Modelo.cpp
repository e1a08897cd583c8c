#include "fleet/Modelo.h"

namespace tramonel::fleet {

Tf_Modelo::Tf_Modelo(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_Modelo");
    setWindowTitle("Modelo");
    resize(820, 520);
}

} // namespace tramonel::fleet
