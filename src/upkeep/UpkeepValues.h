#pragma once

#include <QVariant>

#include <optional>

namespace tramonel::upkeep {

// An optional reference or number as bound: none is NULL.
template <class T> QVariant orNull(const std::optional<T>& v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}

} // namespace tramonel::upkeep
