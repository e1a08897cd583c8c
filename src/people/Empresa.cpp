#include "people/Empresa.h"

namespace tramonel::people {

Tf_Empresa::Tf_Empresa(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_Empresa");
    setWindowTitle("Cadastro de Empresa");
    resize(900, 560);
}

void Tf_Empresa::prepareFromMenu() { }

} // namespace tramonel::people
