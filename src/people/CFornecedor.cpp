#include "people/CFornecedor.h"

namespace tramonel::people {

Tf_CFornecedor::Tf_CFornecedor(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_CFornecedor");
    setWindowTitle("Cadastro de Fornecedor");
    resize(760, 520);
}

} // namespace tramonel::people
