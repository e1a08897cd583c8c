/*
 * Carries a statement and its named values to the shared Database. setSql resets the values, and
 * setParam adds a leading colon to a name and overwrites a name given before, so "id" and ":id"
 * are one key. open and execSql hand both to Rows::fetch or Database::exec.
 */
#include "data/Conexao.h"

#include <algorithm>

namespace tramonel::data {

Query& Query::setSql(const QString& sql)
{
    sql_ = sql;
    params_.clear();
    return *this;
}

Query& Query::setParam(const QString& name, const QVariant& value)
{
    const QString key = name.startsWith(':') ? name : ':' + name;
    const auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& p) { return p.first == key; });
    if (it != params_.end())
        it->second = value;
    else
        params_.emplace_back(key, value);
    return *this;
}

Rows Query::open() const
{
    return Rows::fetch(db_, sql_, params_);
}

int Query::execSql() const
{
    return db_.exec(sql_, params_);
}

Database TConexao::ConfigurarConexao(const ConnectionSettings& settings)
{
    return Database::open(settings);
}

} // namespace tramonel::data
