#include "finance/CadastraBanco.h"

namespace tramonel::finance {

Tf_CadastraBanco::Tf_CadastraBanco(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_CadastraBanco");
    setWindowTitle("Cadastro de Banco");
    resize(600, 440);
}

} // namespace tramonel::finance
