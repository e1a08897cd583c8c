#include "people/EditaFuncionario.h"

namespace tramonel::people {

Tf_EditaFuncionario::Tf_EditaFuncionario(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_EditaFuncionario");
    setWindowTitle("Funcionario");
    resize(900, 560);
}

void Tf_EditaFuncionario::prepareFromMenu() { }

} // namespace tramonel::people
