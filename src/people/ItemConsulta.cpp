#include "people/ItemConsulta.h"

namespace tramonel::people {

Tf_itemConsulta::Tf_itemConsulta(app::Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , screens_(screens)
{
    setObjectName("f_itemConsulta");
    setWindowTitle("Item");
    resize(760, 520);
}

} // namespace tramonel::people
