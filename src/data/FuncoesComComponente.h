#pragma once

#include "data/Database.h"

class QComboBox;

namespace tramonel::data::FuncoesComComponente {

// Helpers of the transaction screens, run on the shared connection; no state, so
// they are called without an instance.
class TFuncoes {
public:
    // Empties the list, adds the field's text of every row and selects the first item
    // (none when there is no row). Does not run the list's change handlers. (Widget layer.)
    static void PreencheCombobox(
        const Database& db, const QString& sql, const Params& params, const QString& field, QComboBox* box);
    // The field's text of the first row; empty when there is no row.
    static QString RetornaCompoSql(const Database& db, const QString& sql, const Params& params, const QString& field);
};

} // namespace tramonel::data::FuncoesComComponente
