#include "trips/CadastrodeViagem.h"

namespace tramonel::trips {

Tf_CadastrodeViagem::Tf_CadastrodeViagem(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_CadastrodeViagem");
    setWindowTitle("Viagem");
    resize(1100, 700);
}

} // namespace tramonel::trips
