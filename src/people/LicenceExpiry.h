#pragma once

#include "people/LicenceStore.h"

#include <QColor>

namespace tramonel::people {

// Row colours of licences: red past the expiry date, amber close to it.
inline const QColor expiredColour { 0xF2, 0x9B, 0x9B };
inline const QColor soonColour { 0xFF, 0xD5, 0x80 };
// The colour of a licence row; invalid (the grid's own) for a valid licence.
QColor expiryColour(ExpiryState state);

} // namespace tramonel::people
