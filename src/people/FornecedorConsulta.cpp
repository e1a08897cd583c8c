#include "people/FornecedorConsulta.h"

namespace tramonel::people {

Tf_FornecedorConsulta::Tf_FornecedorConsulta(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_FornecedorConsulta");
    setWindowTitle("Fornecedor");
    resize(900, 560);
}

} // namespace tramonel::people
