#include "trips/CadastrodeViagemShot.h"

#include "app/Screens.h"
#include "app/Shots.h"
#include "trips/CadastrodeViagem.h"

namespace tramonel::trips {

QImage tripScreenShot(app::Screens& screens)
{
    const QVariant id = screens.db().scalar(
        "SELECT MAX(v.idviagem) FROM viagem v"
        " WHERE EXISTS (SELECT 1 FROM abastecimento a WHERE a.idviagem = v.idviagem)"
        " AND EXISTS (SELECT 1 FROM despesa d WHERE d.idviagem = v.idviagem)"
        " AND EXISTS (SELECT 1 FROM movimentaportaria m WHERE m.idviagem = v.idviagem)"
        " AND EXISTS (SELECT 1 FROM adiantamento ad WHERE ad.idviagem = v.idviagem AND ad.valoradiantamento > 0)");
    Tf_CadastrodeViagem* screen = screens.f_CadastrodeViagem();
    if (!id.isNull())
        screen->abreViagem(QString::number(id.toLongLong()));
    return app::grabWindow(screen);
}

} // namespace tramonel::trips
