#pragma once

#include <QString>

namespace tramonel::test {

// What saving asks when the drop-down `field` holds `text` that names none of its items.
inline QString lookupQuestion(const QString& text, const QString& field)
{
    return QString("O valor '%1' de %2 não está cadastrado. Salvar sem ele?").arg(text, field);
}

} // namespace tramonel::test
