/*
 * Runs the statement with its values bound and returns the display text of the named field in the
 * first row.
 */
#include "data/FuncoesComComponente.h"

#include "data/Rows.h"

namespace tramonel::data::FuncoesComComponente {

QString TFuncoes::RetornaCompoSql(const Database& db, const QString& sql, const Params& params, const QString& field)
{
    return Rows::fetch(db, sql, params).firstText(field);
}

} // namespace tramonel::data::FuncoesComComponente
