/*
 * Builds the trip screen's screenshot image: it picks one stored trip whose data fills every
 * panel, opens the screen on that trip and grabs the window. Among the matching trips, closed ones
 * come first, then the highest trip number.
 */
#include "trips/CadastrodeViagemShot.h"

#include "app/Screens.h"
#include "app/Shots.h"
#include "trips/CadastrodeViagem.h"

namespace tramonel::trips {

QImage tripScreenShot(app::Screens& screens)
{
    // A closed trip shows both movements and the settlement; two rows make a list.
    const QVariant id = screens.db().scalar(
        "SELECT v.idviagem FROM viagem v"
        " WHERE (SELECT COUNT(*) FROM abastecimento a WHERE a.idviagem = v.idviagem) >= 2"
        " AND (SELECT COUNT(*) FROM despesa d WHERE d.idviagem = v.idviagem) >= 2"
        " AND EXISTS (SELECT 1 FROM movimentaportaria m WHERE m.idviagem = v.idviagem)"
        " AND EXISTS (SELECT 1 FROM adiantamento ad WHERE ad.idviagem = v.idviagem AND ad.valoradiantamento > 0)"
        " ORDER BY CASE WHEN v.situacao = 'FECHADO' THEN 0 ELSE 1 END, v.idviagem DESC LIMIT 1");
    Tf_CadastrodeViagem* screen = screens.f_CadastrodeViagem();
    // When no trip matches, the result is invalid or null, and the screen is grabbed as Screens
    // hands it over, without openEdit.
    if (id.isValid() && !id.isNull())
        screen->openEdit(id.toLongLong());
    return app::grabWindow(screen);
}

} // namespace tramonel::trips
