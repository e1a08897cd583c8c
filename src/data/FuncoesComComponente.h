#pragma once

#include "data/Database.h"

namespace tramonel::data::FuncoesComComponente {

// Helpers of the transaction screens, run on the shared connection; no state, so
// they are called without an instance. Its list filler is in ui/Combos.h.
class TFuncoes {
public:
    // The field's text of the first row; empty when there is no row.
    static QString RetornaCompoSql(const Database& db, const QString& sql, const Params& params, const QString& field);
};

} // namespace tramonel::data::FuncoesComComponente
