/*
 * Maps an expiry state to its row colour, returning a default, invalid QColor for Valid so the
 * grid keeps its own colour.
 */
#include "people/LicenceExpiry.h"

namespace tramonel::people {

QColor expiryColour(ExpiryState state)
{
    switch (state) {
    case ExpiryState::Expired:
        return expiredColour;
    case ExpiryState::Soon:
        return soonColour;
    case ExpiryState::Valid:
        break;
    }
    return {};
}

} // namespace tramonel::people
