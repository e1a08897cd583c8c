#pragma once

#include <QString>

namespace tramonel::data {

// Amount texts of the bank-transaction screens; no state, used without an instance.
class TFormatacao {
public:
    // Only the first point becomes a comma.
    static QString trocaPontoPorVirgula(const QString& text);
    // Only the first comma becomes a point.
    static QString trocaVirgulaPorPonto(const QString& text);
};

} // namespace tramonel::data
