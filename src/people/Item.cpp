#include "people/Item.h"

namespace tramonel::people {

Tf_Item::Tf_Item(app::Screens& screens, QWidget* parent)
    : QDialog(parent)
    , screens_(screens)
{
    setObjectName("f_Item");
    setWindowTitle("Cadastro De Item");
    resize(560, 360);
}

} // namespace tramonel::people
