/*
 * Swaps the decimal separator of amount text in either direction, changing only the first
 * occurrence: "1.234.5" becomes "1,234.5".
 */
#include "data/Formatacao.h"

namespace tramonel::data {

namespace {

QString replaceFirst(const QString& text, QChar from, QChar to)
{
    QString s = text;
    const qsizetype i = s.indexOf(from);
    if (i >= 0)
        s[i] = to;
    return s;
}

} // namespace

QString TFormatacao::trocaPontoPorVirgula(const QString& text)
{
    return replaceFirst(text, '.', ',');
}

QString TFormatacao::trocaVirgulaPorPonto(const QString& text)
{
    return replaceFirst(text, ',', '.');
}

} // namespace tramonel::data
