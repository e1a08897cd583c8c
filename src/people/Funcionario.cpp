#include "people/Funcionario.h"

namespace tramonel::people {

Tf_Funcionario::Tf_Funcionario(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_Funcionario");
    setWindowTitle("Cadastro de Funcionario");
    resize(860, 600);
}

} // namespace tramonel::people
