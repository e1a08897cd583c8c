#include "finance/CadastraConta.h"

namespace tramonel::finance {

Tf_CadastraConta::Tf_CadastraConta(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_CadastraConta");
    setWindowTitle("Cadastro de Conta / Banco");
    resize(760, 480);
}

} // namespace tramonel::finance
