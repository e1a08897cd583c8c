#include "fueling/Abastecimento.h"

namespace tramonel::fueling {

Tf_Abastecimento::Tf_Abastecimento(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_Abastecimento");
    setWindowTitle("Abastecimento");
    resize(760, 520);
}

} // namespace tramonel::fueling
