/*
 * Reads and writes driving licences in the habilitacao table and judges how close each one is to
 * expiry. Rows are converted to Licence values in one place, and one set of bound values serves
 * both writes. The alert window comes from the user's settings file, and expiryState and
 * expiringStatement draw the same line: a licence is Soon up to and including today plus that many
 * days.
 */
#include "people/LicenceStore.h"

#include "data/ConnectionSettings.h"
#include "data/Rows.h"
#include "data/SqlValues.h"

#include <QSettings>

namespace tramonel::people {

using data::Params;
using data::Rows;

namespace {

// Same column set for every single-licence read, so licenceAt always finds the names it asks for.
const QString licenceColumns = "codhabilitacao, codfuncionario, categoria, datavencimento, oe, habilitacao";

// Numbers go through toNumber before the cast, so a key read back as text or as a decimal still
// becomes a qint64.
Licence licenceAt(const Rows& r, int row)
{
    Licence l;
    l.codhabilitacao = qint64(data::toNumber(r.value(row, "codhabilitacao")));
    l.codfuncionario = qint64(data::toNumber(r.value(row, "codfuncionario")));
    l.categoria = r.value(row, "categoria").toString();
    l.datavencimento = data::toDate(r.value(row, "datavencimento"));
    l.oe = r.value(row, "oe").toString();
    l.habilitacao = r.value(row, "habilitacao").toString();
    return l;
}

// Leaves out codhabilitacao, so insert prepends the new id and update binds its own :id.
Params licenceValues(const Licence& l)
{
    return { { ":codfuncionario", l.codfuncionario }, { ":categoria", l.categoria },
        { ":datavencimento", l.datavencimento }, { ":oe", l.oe }, { ":habilitacao", l.habilitacao } };
}

} // namespace

ExpiryState expiryState(const QDate& expiry, const QDate& today, int days)
{
    // A licence without a date is never flagged.
    if (!expiry.isValid())
        return ExpiryState::Valid;
    if (expiry < today)
        return ExpiryState::Expired;
    // For today 10 March and days 30, an expiry of 9 March is Expired, 10 March gives 0 days and
    // so is Soon, 9 April gives 30 and is Soon, and 10 April gives 31 and is Valid.
    return today.daysTo(expiry) <= days ? ExpiryState::Soon : ExpiryState::Valid;
}

int licenceAlertDays()
{
    constexpr int fallback = 30;
    const QSettings settings(data::ConnectionSettings::userSettingsFile(), QSettings::IniFormat);
    bool ok = false;
    const int days = settings.value("alertas/dias_cnh", fallback).toInt(&ok);
    // toInt fails on text that is not a number, so both that and a negative value such as -5 give
    // 30.
    return ok && days >= 0 ? days : fallback;
}

LicenceStore::LicenceStore(const data::Database& db)
    : db_(db)
{
}

data::ListStatement LicenceStore::listStatement(qint64 codfuncionario)
{
    using F = data::CellFormat;
    // Equal expiry dates fall back to the licence number, so the order is stable. The selected
    // column order matches the captions, whose first two carry the trailing flag.
    return { "SELECT codhabilitacao, codfuncionario, habilitacao, categoria, datavencimento, oe FROM habilitacao "
             "WHERE codfuncionario = :codfuncionario ORDER BY datavencimento, codhabilitacao",
        { { ":codfuncionario", codfuncionario } },
        { { "CODHABILITACAO", F::Text, true }, { "CODFUNCIONARIO", F::Text, true }, { "Habilitação", F::Text },
            { "Categoria", F::Text }, { "Data Vencimento", F::Date }, { "Orgão Emisor", F::Text } } };
}

std::optional<Licence> LicenceStore::get(qint64 codhabilitacao) const
{
    const Rows r
        = Rows::fetch(db_, QString("SELECT %1 FROM habilitacao WHERE codhabilitacao = :id").arg(licenceColumns),
            { { ":id", codhabilitacao } });
    if (r.isEmpty())
        return std::nullopt;
    return licenceAt(r, 0);
}

qint64 LicenceStore::insert(const Licence& l) const
{
    return data::insertWithNewId(db_, "habilitacao", "codhabilitacao", [&](qint64 id) {
        // The new id goes first, followed by the shared values, to fill every placeholder of the
        // statement.
        Params params { { ":codhabilitacao", id } };
        const Params values = licenceValues(l);
        params.insert(params.end(), values.begin(), values.end());
        db_.exec("INSERT INTO habilitacao (codhabilitacao, codfuncionario, categoria, datavencimento, oe, habilitacao) "
                 "VALUES (:codhabilitacao, :codfuncionario, :categoria, :datavencimento, :oe, :habilitacao)",
            params);
    });
}

void LicenceStore::update(qint64 codhabilitacao, const Licence& l) const
{
    // codfuncionario is not bound, so an update never moves a licence to another employee.
    const int changed = db_.exec("UPDATE habilitacao SET categoria = :categoria, datavencimento = :datavencimento, "
                                 "oe = :oe, habilitacao = :habilitacao WHERE codhabilitacao = :id",
        { { ":categoria", l.categoria }, { ":datavencimento", l.datavencimento }, { ":oe", l.oe },
            { ":habilitacao", l.habilitacao }, { ":id", codhabilitacao } });
    // Zero rows changed means the licence was deleted meanwhile.
    if (changed == 0)
        throw data::DbError(QString("A habilitação %1 não existe mais.").arg(codhabilitacao));
}

data::ListStatement LicenceStore::expiringStatement(const QDate& today, int days)
{
    using F = data::CellFormat;
    // Both filters run on the (codfuncionario, datavencimento) and (datavencimento) indexes.
    return { "SELECT f.nome, h.habilitacao, h.categoria, h.datavencimento, h.datavencimento AS situacao,"
             " h.codhabilitacao, h.codfuncionario, f.codfilial"
             " FROM habilitacao h JOIN funcionario f ON f.matricula = h.codfuncionario"
             " WHERE h.datavencimento < :limite"
             " AND NOT EXISTS (SELECT 1 FROM habilitacao n WHERE n.codfuncionario = h.codfuncionario"
             " AND n.datavencimento > h.datavencimento)"
             " ORDER BY h.datavencimento, f.nome",
        { { ":limite", today.addDays(qint64(days) + 1) } },
        { { "Nome", F::Text }, { "Habilitação", F::Text }, { "Categoria", F::Text }, { "Data Vencimento", F::Date },
            { "Situação", F::Text }, { "CODHABILITACAO", F::Text, true }, { "CODFUNCIONARIO", F::Text, true },
            { "CODFILIAL", F::Text, true } } };
}

} // namespace tramonel::people
